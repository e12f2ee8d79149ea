// Measures the web game as a phone meets it, one table per profile: no throttling, a 4G phone
// (9 Mbit/s, 150 ms, CPU 4x slower), slow 3G (DevTools' preset, CPU 4x slower), and a repeat
// visit on the 4G phone (the service worker's and the browser's copies). Run by hand after
// scripts/web-build.sh; the figures are a busy machine's, so compare them within one run.
//
//   node web/test/measure.mjs [PROFILE...]      (none 4g slow3g repeat lighthouse; default all)
// "lighthouse" runs lighthouse's mobile audit (web/package.json's devDependency: npm ci in web/);
// it cannot see into the WebGL canvas, so the game's own first-frame figure above is the one to
// trust.
// Columns: first frame and touches accepted (ms since navigation), bytes the server sent before
// the first frame and until the camp (compressed where the browser took it), wasm heap in the menu and
// the camp, the game's frame time and frames a second in the menu and the camp, and how long the
// first story's packages took after its figure was touched.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { serveSite } from '../serve.mjs';
import { findChromium, launchChromium } from './chromium.mjs';
import { PagePlayer } from './play.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const SITE = process.env.VEYRUN_WEB_SITE || path.join(root, 'build/web/public');
const PHONE = { width: 412, height: 915, deviceScaleFactor: 2.625, hasTouch: true, isMobile: true };
const PROFILES = {
  none: { network: null, cpu: 1 },
  '4g': { network: { latency: 150, downloadThroughput: 9e6 / 8, uploadThroughput: 9e6 / 8 }, cpu: 4 },
  // DevTools' "Slow 3G".
  slow3g: { network: { latency: 2000, downloadThroughput: 400e3 / 8, uploadThroughput: 400e3 / 8 }, cpu: 4 },
  repeat: { network: { latency: 150, downloadThroughput: 9e6 / 8, uploadThroughput: 9e6 / 8 }, cpu: 4, repeat: true },
};
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function quietly(cdp, expression) {
  const { result } = await cdp.send('Runtime.evaluate', { expression, returnByValue: true, userGesture: false });
  return result.value;
}
async function until(cdp, expression, seconds) {
  for (const end = Date.now() + seconds * 1000; Date.now() < end; await sleep(50)) {
    if (await quietly(cdp, expression)) return true;
  }
  throw new Error(`not within ${seconds} s: ${expression}`);
}
async function frameFigures(cdp, seconds) {
  await quietly(cdp, 'Module._veyrun_reset_frame_stats()');
  const start = Date.now();
  await sleep(seconds * 1000);
  const [frames, busy] = await quietly(cdp, '[Module._veyrun_frames(), Module._veyrun_busy_milliseconds()]');
  return `${(busy / frames).toFixed(1)} ms, ${(frames / ((Date.now() - start) / 1000)).toFixed(0)}/s`;
}
// Bytes the server has sent since `since` (wall clock) for answers it had begun by `until`.
const bytesSent = (server, since, until = Date.now()) => server.served
  .filter((entry) => entry.started >= since && entry.started <= until)
  .reduce((sum, entry) => sum + entry.bytes, 0);
const megabytes = (bytes) => `${(bytes / 1e6).toFixed(2)} MB`;

async function measure(name, browser, server) {
  const profile = PROFILES[name];
  const page = await browser.newPage();
  await page.setViewport(PHONE);
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  if (!profile.repeat) await cdp.send('Network.clearBrowserCache');
  // A first visit has no worker yet; one from an earlier profile would answer from its store
  // (and its own requests escape the page's throttling).
  await page.setBypassServiceWorker(!profile.repeat);
  if (profile.network) await cdp.send('Network.emulateNetworkConditions', { offline: false, ...profile.network });
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: profile.cpu });
  const navigated = Date.now();
  await page.goto(server.url, { waitUntil: 'domcontentloaded' });
  await until(cdp, 'Module.veyrunFirstFrameAt > 0', 900);
  // Asked for before the first frame (the poll may see it a moment late: the menu's music is
  // asked for only after it).
  const framedAt = await quietly(cdp, 'performance.timeOrigin + Module.veyrunFirstFrameAt');
  const bytesBeforeFrame = bytesSent(server, navigated, framedAt);
  const firstFrame = await quietly(cdp, 'Module.veyrunFirstFrameAt');
  await until(cdp, "Module._veyrun_accepting_touches() === 1 && Module.ccall('veyrun_shown', 'number', ['string'], ['newStory']) === 1", 900);
  const touches = await quietly(cdp, 'performance.now()');
  const row = {
    'first frame': `${firstFrame.toFixed(0)} ms`,
    'touches accepted': `${touches.toFixed(0)} ms`,
    'bytes before the first frame': megabytes(bytesBeforeFrame),
    'wasm heap, menu': megabytes(await quietly(cdp, 'Module.HEAP8.length')),
    'frame time, menu': await frameFigures(cdp, 4),
  };
  // Into the first story's camp, as restart-play.play goes, waiting as long as its packages take.
  const script = fs.readFileSync(path.join(root, 'tests/menus/scripts/restart-play.play'), 'utf8')
    .replace(/\nstate\n[\s\S]*$/, '\n');
  const [toStory, fromIntro] = script.split('\nscene intro 5\n');
  const player = new PagePlayer(page, os.tmpdir());
  await player.run(toStory.replace('waitfor newStory 15', 'waitfor newStory 60'), 'to the story');
  const tapped = await quietly(cdp, 'performance.now()');
  await until(cdp, "Module.ccall('veyrun_scene', 'string', [], []) === 'intro'", 1800);
  row['story wait after the touch'] = `${((await quietly(cdp, 'performance.now()')) - tapped).toFixed(0)} ms`;
  await player.run(fromIntro, 'into the camp');
  row['bytes until the camp'] = megabytes(bytesSent(server, navigated));
  row['wasm heap, camp'] = megabytes(await quietly(cdp, 'Module.HEAP8.length'));
  row['frame time, camp'] = await frameFigures(cdp, 4);
  await page.close();
  return row;
}

// Lighthouse's own mobile run (its simulated slow 4G and 4x CPU), in a browser of its own.
function lighthouse(url) {
  const tool = path.join(root, 'web/node_modules/.bin/lighthouse');
  if (!fs.existsSync(tool)) return { lighthouse: 'not installed (npm ci in web/)' };
  const flags = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])];
  const report = JSON.parse(execFileSync(tool, [url, '--output=json', '--quiet', '--form-factor=mobile',
    `--chrome-flags=${flags.join(' ')}`], { env: { ...process.env, CHROME_PATH: findChromium() },
    maxBuffer: 1 << 28 }).toString());
  const row = {};
  for (const [id, category] of Object.entries(report.categories)) row[id] = Math.round(category.score * 100);
  for (const audit of ['first-contentful-paint', 'largest-contentful-paint', 'total-blocking-time', 'speed-index']) {
    row[audit] = report.audits[audit]?.displayValue;
  }
  return row;
}

const names = process.argv.slice(2).length ? process.argv.slice(2) : [...Object.keys(PROFILES), 'lighthouse'];
const server = await serveSite(SITE);
const profileDir = fs.mkdtempSync(path.join(os.tmpdir(), 'veyrun-measure-'));
const browser = await launchChromium(profileDir);
try {
  for (const name of names) {
    if (name === 'lighthouse') {
      console.log('\n| lighthouse (mobile) | |\n|---|---|');
      for (const [key, value] of Object.entries(lighthouse(server.url))) console.log(`| ${key} | ${value} |`);
      continue;
    }
    if (!PROFILES[name]) throw new Error(`no profile ${name}: ${Object.keys(PROFILES).join(' ')}`);
    const row = await measure(name, browser, server);
    console.log(`\n| ${name} | |\n|---|---|`);
    for (const [key, value] of Object.entries(row)) console.log(`| ${key} | ${value} |`);
  }
} finally {
  await browser.close();
  server.close();
  fs.rmSync(profileDir, { recursive: true, force: true });
}
