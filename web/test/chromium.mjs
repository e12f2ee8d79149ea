// Starts the machine's Chromium headless for the browser test, with WebGL drawn in software
// (SwiftShader) and none of the browser's own network traffic; finds the browser on PATH or in
// $CHROMIUM.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import puppeteer from 'puppeteer-core';

export function findChromium() {
  if (process.env.CHROMIUM) {
    return process.env.CHROMIUM;
  }
  // Debian's /usr/bin/chromium is a wrapper script; the browser it starts takes the same flags.
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      const found = execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
      if (found) {
        const real = '/usr/lib/chromium/chromium';
        return found === '/usr/bin/chromium' && fs.existsSync(real) ? real : found;
      }
    } catch {
      // not this one
    }
  }
  throw new Error('No Chromium found: install it or set CHROMIUM');
}

export async function launchChromium(userDataDir) {
  const args = [
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--disable-default-apps',
    '--disable-features=Translate,MediaRouter',
    // A machine's /dev/shm may be small; the browser then keeps its shared memory in /tmp.
    '--disable-dev-shm-usage',
    // A phone's rule for sound, whatever a headless browser's default: the page may start it
    // only after the player's own gesture.
    '--autoplay-policy=document-user-activation-required',
  ];
  // Chromium refuses to start as root with its sandbox on; a player's browser keeps it.
  if (process.getuid?.() === 0) {
    args.push('--no-sandbox');
  }
  return puppeteer.launch({
    executablePath: findChromium(),
    headless: true,
    userDataDir,
    args,
  });
}
