// The web build in headless Chromium, as a player meets it on a phone: the menu's first frame
// after the first package alone, sound started by a finger's tap, a mouse click and a finger tap
// reaching the game (each once), a path from the menu into a camp over a connection that drops
// once, the saved game kept across a reload (also one right after an action), a browser restart
// and an offline reload; the page installable, a card for a phone on its side, one tab at a
// time. The paths are the desktop's own play scripts (tests/menus/scripts), played through the
// page's bridge.
//
//   node --test web/test/browser-test.mjs      (after scripts/web-build.sh)
// VEYRUN_WEB_SITE: the built site (build/web/public); VEYRUN_WEB_SHOTS: where screenshots go.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { launchChromium } from './chromium.mjs';
import { PagePlayer } from './play.mjs';
import { readPng } from './png.mjs';
import { serveSite } from '../serve.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const SITE = process.env.VEYRUN_WEB_SITE || path.join(root, 'build/web/public');
const SHOTS = process.env.VEYRUN_WEB_SHOTS || path.join(root, 'build/web/shots');
const scriptText = (name) => fs.readFileSync(path.join(root, 'tests/menus/scripts', name), 'utf8');

// A phone held upright: 1080x1920 device pixels, and a taller one of 1080x2340.
const PHONE = { width: 360, height: 640, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
const TALL_PHONE = { ...PHONE, height: 780 };
const NIGHT = [51, 43, 62];
// A story's packages, none of which the menu needs.
const STORY_PACKAGES = /^(camp|antecessor|neanderthal|huntmusic)/;
// The shared package's download is cut once, this far in: it must resume and the story start.
const DROP = { name: 'camp.', bytes: 3 * 1024 * 1024 };

let server, browser, profile;
const pageErrors = [];
const gameLog = [];

async function openGame(viewport = PHONE, url = server.url) {
  const page = await browser.newPage();
  page.on('pageerror', (error) => pageErrors.push(error.message));
  // The game's log lines, kept for a failure's report.
  page.on('console', (message) => {
    gameLog.push(message.text());
    if (gameLog.length > 40) gameLog.shift();
  });
  await page.setViewport(viewport);
  await page.goto(url);
  return page;
}

// The page's own view of an expression, asked as the browser's tools ask, never as a user's
// gesture (puppeteer's evaluate counts as one, and would unlock the page's sound by itself).
const sessions = new WeakMap();
async function session(page) {
  if (!sessions.has(page)) sessions.set(page, await page.createCDPSession());
  return sessions.get(page);
}
async function quietly(page, expression) {
  const { result, exceptionDetails } = await (await session(page)).send('Runtime.evaluate', {
    expression, userGesture: false, returnByValue: true, awaitPromise: true,
  });
  if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.exception?.description}`);
  return result.value;
}
async function quietlyUntil(page, expression, seconds) {
  for (const end = Date.now() + seconds * 1000; Date.now() < end;) {
    if (await quietly(page, expression)) return true;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  return false;
}

// A finger on the glass: the browser's own touch events, as a phone's screen sends them.
async function fingerTap(page, x, y) {
  const cdp = await session(page);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

// Resolves with the page's clock (ms since navigation) when the game has drawn its first frame.
async function firstFrame(page) {
  await page.waitForFunction(
    () => typeof Module !== 'undefined' && Module.calledRun && Module._veyrun_frames() > 0,
    { polling: 'raf', timeout: 120000 });
  return page.evaluate(() => performance.now());
}

// The canvas as the page shows it, its pixels, and how much of it is the menu's night sky and
// how much bright stars or figures.
async function canvasPicture(page, file) {
  const canvas = await page.$('#canvas');
  const png = await canvas.screenshot({ path: file });
  const { width, height, pixels } = readPng(Buffer.from(png));
  let night = 0, bright = 0;
  for (let i = 0; i < width * height; ++i) {
    const [r, g, b] = [pixels[i * 4], pixels[i * 4 + 1], pixels[i * 4 + 2]];
    if (Math.abs(r - NIGHT[0]) <= 16 && Math.abs(g - NIGHT[1]) <= 16 && Math.abs(b - NIGHT[2]) <= 16) {
      night += 1;
    }
    if (r + g + b > 540) {
      bright += 1;
    }
  }
  return { width, height, night: night / (width * height), bright };
}

// The state a player sees: herds of none are no herd; the pictures' memory is no game state.
function shownState(state) {
  const copy = structuredClone(state);
  delete copy.textureBytes;
  for (const camp of Object.values(copy.herds || {})) {
    for (const [animal, count] of Object.entries(camp)) {
      if (count === 0) delete camp[animal];
    }
  }
  return copy;
}

// CPU seconds the browser and all its processes (page, GPU, network) have used so far; null
// where /proc cannot tell.
function browserCpuSeconds() {
  const ticks = 100;  // USER_HZ on Linux
  const root = browser.process()?.pid;
  if (!root || !fs.existsSync('/proc/self/stat')) return null;
  const stats = fs.readdirSync('/proc').filter((name) => /^\d+$/.test(name)).map((pid) => {
    try {
      const fields = fs.readFileSync(`/proc/${pid}/stat`, 'utf8').replace(/^.*\) /, '').split(' ');
      return { pid: Number(pid), parent: Number(fields[1]), cpu: Number(fields[11]) + Number(fields[12]) };
    } catch {
      return null;  // gone meanwhile
    }
  }).filter(Boolean);
  const family = new Set([root]);
  for (let grew = true; grew;) {
    grew = false;
    for (const stat of stats) {
      if (!family.has(stat.pid) && family.has(stat.parent)) {
        family.add(stat.pid);
        grew = true;
      }
    }
  }
  return stats.filter((stat) => family.has(stat.pid)).reduce((sum, stat) => sum + stat.cpu, 0) / ticks;
}

// Plays a script; a failure's message ends with the game's last log lines.
async function play(player, text, name) {
  try {
    return await player.run(text, name);
  } catch (error) {
    error.message += `\nthe game's last log lines:\n  ${gameLog.join('\n  ')}`;
    throw error;
  }
}

function figure(name, value) {
  console.log(`figure: ${name}: ${value}`);
}

before(async () => {
  assert.ok(fs.existsSync(path.join(SITE, 'index.html')), `no built site in ${SITE}`);
  fs.mkdirSync(SHOTS, { recursive: true });
  server = await serveSite(SITE, { dropOnce: DROP });
  profile = fs.mkdtempSync(path.join(os.tmpdir(), 'veyrun-browser-'));
  browser = await launchChromium(profile);
});

after(async () => {
  await browser?.close();
  server?.close();
  if (profile) fs.rmSync(profile, { recursive: true, force: true });
});

let page, player, savedState, actedState;

test('sound starts with a finger\'s tap, without any other gesture', async () => {
  // A page of its own: nothing but the touches below may count as the player's gesture.
  const fresh = await openGame();
  try {
    assert.ok(await quietlyUntil(fresh, 'Module.calledRun && Module._veyrun_frames() > 0', 120),
              'the menu never drew');
    const state = 'Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state';
    assert.ok(await quietlyUntil(fresh, state, 30), 'the game opened no sound');
    // Kept silent until the player touches: the check below could not fail otherwise.
    assert.equal(await quietly(fresh, state), 'suspended');
    const [x, y] = [PHONE.width / 2, PHONE.height / 2];
    await fingerTap(fresh, x, y);
    const running = await quietlyUntil(fresh, `(${state}) === 'running'`, 5);
    assert.ok(running, `after a tap the sound is ${await quietly(fresh, state)}`);
    // And it plays: the sound's clock moves on.
    const clock = 'Module.SDL2.audioContext.currentTime';
    const before = await quietly(fresh, clock);
    await new Promise((resolve) => setTimeout(resolve, 500));
    assert.ok((await quietly(fresh, clock)) > before, 'the sound\'s clock stands still');
  } finally {
    // One tab plays at a time: the next test's page waits for this one to go.
    await fresh.close();
  }
});

test('the menu draws its first frame from the first package alone', async () => {
  page = await openGame();
  // The splash is in the game's colours from the start, not a black page.
  assert.equal(await quietly(page, "getComputedStyle(document.getElementById('splash')).backgroundColor"),
               'rgb(51, 43, 62)');
  player = new PagePlayer(page, SHOTS);
  const firstFrameAt = await firstFrame(page);
  const resources = await page.evaluate(() => performance.getEntriesByType('resource')
    .map((entry) => ({ name: entry.name.split('/').pop(), start: entry.startTime, end: entry.responseEnd,
})));
  assert.ok(resources.some((entry) => entry.name.startsWith('first.')), 'the first package was loaded');
  const early = resources.filter((entry) => STORY_PACKAGES.test(entry.name));
  assert.deepEqual(early.map((entry) => entry.name), [], 'a story\'s package came with the menu');
  assert.equal(await quietly(page, "document.getElementById('splash').style.display"), 'none');
  figure('page load to first menu frame (ms)', firstFrameAt.toFixed(0));
  for (const file of fs.readdirSync(SITE).filter((name) => /^(first|index)\..*(data|wasm|js)$/.test(name))) {
    figure(`${file} (bytes)`, fs.statSync(path.join(SITE, file)).size);
  }

  // The opening lights the sky, then the figures (about 10.5 s): the menu as a player first
  // touches it, and as the desktop draws it 12 s in.
  await play(player, 'scene mainMenu 5\nwait 12', 'opening');
  const picture = await canvasPicture(page, path.join(SHOTS, 'web-menu-1080x1920.png'));
  assert.equal(picture.width, 1080);
  assert.equal(picture.height, 1920);
  assert.ok(picture.night > 0.5, `the night sky covers ${picture.night} of the canvas`);
  assert.ok(picture.bright > 200, `only ${picture.bright} bright pixels: no stars drawn`);

  await page.evaluate(() => Module._veyrun_reset_frame_stats());
  const cpuBefore = browserCpuSeconds();
  const wallBefore = Date.now();
  await play(player, 'wait 4', 'menu frames');
  const cpuAfter = browserCpuSeconds();
  const wall = (Date.now() - wallBefore) / 1000;
  const [frames, busy] = await page.evaluate(() => [Module._veyrun_frames(), Module._veyrun_busy_milliseconds()]);
  figure('menu frames a second', (frames / wall).toFixed(1));
  figure('menu frame time in the game code (ms per frame)', (busy / frames).toFixed(2));
  if (cpuBefore !== null) {
    figure('menu CPU time of all browser processes (ms per frame)',
           ((cpuAfter - cpuBefore) * 1000 / frames).toFixed(2));
  }
});

// The desktop's restart, first half: a new story from the menu into its camp, then the page is
// hidden as a phone hides it, which saves the game. Split where the intro's hint shows, which a
// touch counted twice would skip.
const restartPlay = scriptText('restart-play.play');
const hintAt = restartPlay.indexOf('expect tapToSkip');
const untilHint = restartPlay.slice(0, restartPlay.indexOf('\n', hintAt));
const afterHint = restartPlay.slice(untilHint.length);

test('a mouse click and a finger tap reach the game once each', async () => {
  // "tap" is a mouse click on the node, "tapxy" a finger on the screen (web/test/play.mjs).
  await play(player, untilHint, 'restart-play.play');
});

test('a scripted path goes from the menu into a camp', async () => {
  const { states } = await play(player, afterHint, 'restart-play.play');
  assert.equal(states.length, 1);
  assert.equal(states[0].scene, 'camp');
  assert.equal(states[0].story, 'antecessor1');
  savedState = states[0];
  await canvasPicture(page, path.join(SHOTS, 'web-camp-1080x1920.png'));
  // The story's shared package was cut once on the way, and resumed where it broke off.
  const camp = server.served.filter((entry) => entry.name.startsWith(DROP.name) && entry.name.endsWith('.data'));
  assert.ok(camp.length >= 2, `the cut package was asked ${camp.length} times`);
  assert.ok(camp.some((entry) => entry.status === 206 && entry.range > 0),
            `no resumed download: ${JSON.stringify(camp)}`);
  figure('wasm heap in the camp (MB)', ((await page.evaluate(() => Module.HEAP8.length)) / 1048576).toFixed(0));
  figure('texture memory in the camp (MB)', (savedState.textureBytes / 1048576).toFixed(0));
  const metrics = await page.metrics();
  figure('page JS heap in the camp (MB)', (metrics.JSHeapUsedSize / 1048576).toFixed(0));
});

test('a reload continues the saved game', async () => {
  assert.ok(savedState, 'the path into a camp ran');
  await page.reload();
  await firstFrame(page);
  const { states } = await play(player, scriptText('restart-continue.play'), 'restart-continue.play');
  assert.equal(states.length, 1);
  assert.equal(states[0].scene, 'camp');
  assert.deepEqual(shownState(states[0]), shownState(savedState));
});

test('a reload right after an action continues from it', async () => {
  // A choice the continued camp may offer is picked (tests/camp/scripts/event.play), then the
  // whole gathering from the camp (tests/activities/scripts/fromCamp.play's road): actions whose
  // effect nothing saves but the page's going. Then a reload at once: the save made as the page
  // goes must be the one the next visit finds.
  const choice = [
    'tapif message2Panel', 'wait 3', 'tap gather', 'scene gather 5', 'scene message 5',
    'tapuntil gather 30', 'wait 1', 'hold run 1.5', 'waitfor gainsText 5', 'wait 3', 'tap back',
    'scene camp 10', 'state',
  ].join('\n');
  const { states } = await play(player, choice, 'gathering from the camp');
  actedState = states[0];
  assert.notDeepEqual(shownState(actedState), shownState(savedState),
                      'the gathering changed nothing to compare');
  await page.reload();
  await firstFrame(page);
  const after = await play(player, scriptText('restart-continue.play'), 'restart-continue.play');
  assert.deepEqual(shownState(after.states[0]), shownState(actedState));
});

test('a browser restart keeps the saved game', async () => {
  assert.ok(savedState, 'the path into a camp ran');
  await browser.close();
  browser = await launchChromium(profile);
  page = await openGame();
  player = new PagePlayer(page, SHOTS);
  await firstFrame(page);
  // "continue" is offered only for a saved story, and opens that story.
  await play(player, 'scene mainMenu 5\nwaitfor continue 15\ntap continue\nscene loadScreen 5',
                   'after a restart');
  const state = JSON.parse(await player.text('veyrun_state'));
  assert.equal(state.story, savedState.story);
});

test('the page can be installed, and a reload without a network plays the saved game', async () => {
  // The worker keeps the site once it is active; the page it controls is the next one.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.reload();
  await firstFrame(page);
  assert.ok(await page.evaluate(() => Boolean(navigator.serviceWorker.controller)), 'no worker controls the page');
  const { installabilityErrors } = await (await session(page)).send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
  const manifest = await page.evaluate(() => fetch(document.querySelector('link[rel=manifest]').href).then((r) => r.json()));
  assert.equal(manifest.orientation, 'portrait');
  assert.ok(['fullscreen', 'standalone'].includes(manifest.display));
  assert.ok(manifest.icons.some((icon) => icon.sizes === '512x512'));

  // Every package of the saved story is in the worker's store (the one whose download was cut
  // too), and the browser's own cache is emptied: offline, only the worker can answer.
  const kept = await page.evaluate(async (story) => {
    const stores = (await caches.keys()).filter((name) => name.startsWith('veyrun-'));
    const cache = await caches.open(stores[0]);
    const names = SITE.stories[story].need.map((pkg) => SITE.files[`${pkg}.data`]);
    return Promise.all(names.map(async (name) => [name, Boolean(await cache.match(name))]));
  }, savedState.story);
  assert.ok(kept.length >= 2 && kept.every(([, there]) => there), `not kept: ${JSON.stringify(kept)}`);
  await (await session(page)).send('Network.clearBrowserCache');
  await page.setOfflineMode(true);
  try {
    await page.reload();
    await firstFrame(page);
    await play(player, 'scene mainMenu 5\nwaitfor continue 15\ntap continue\nscene loadScreen 5\n' +
                       'waitfor continueTap 60\ntap continueTap\ntapuntil camp 30', 'offline continue');
    const state = JSON.parse(await player.text('veyrun_state'));
    assert.equal(state.story, savedState.story);
  } finally {
    await page.setOfflineMode(false);
  }
});

test('a phone on its side shows a card to turn it; upright shows the game', async () => {
  const shown = (which) => `getComputedStyle(document.getElementById('${which}')).display !== 'none'`;
  const side = await openGame({ ...PHONE, width: PHONE.height, height: PHONE.width });
  assert.equal(await quietly(side, shown('turn')), true);
  await side.screenshot({ path: path.join(SHOTS, 'web-landscape-card.png') });
  await side.setViewport(PHONE);
  assert.equal(await quietly(side, shown('turn')), false);
  await side.close();
});

test('a second tab waits for the first, and plays once it is closed', async () => {
  const second = await openGame();
  const card = "getComputedStyle(document.getElementById('elsewhere')).display !== 'none'";
  assert.ok(await quietlyUntil(second, card, 10), 'no card in the second tab');
  await new Promise((resolve) => setTimeout(resolve, 2000));
  assert.equal(await quietly(second, 'Boolean(Module.calledRun)'), false, 'the second tab runs the game too');
  await page.close();
  assert.ok(await quietlyUntil(second, 'Module.calledRun && Module._veyrun_frames() > 0', 120),
            'the second tab never started');
  assert.equal(await quietly(second, card), false);
  page = second;
  player = new PagePlayer(page, SHOTS);
});

test('a taller phone and a wide window both show the whole portrait frame', async () => {
  // One tab plays at a time: the game's tab goes first.
  await page.close();
  const tall = await openGame(TALL_PHONE);
  await firstFrame(tall);
  await play(new PagePlayer(tall, SHOTS), 'scene mainMenu 5\nwait 12', 'tall opening');
  const picture = await canvasPicture(tall, path.join(SHOTS, 'web-menu-1080x2340.png'));
  assert.equal(picture.height, 2340);
  assert.ok(picture.night > 0.5 && picture.bright > 200, 'the sky and its stars fill the tall screen');
  await tall.close();

  const wide = await openGame({ width: 1280, height: 720, deviceScaleFactor: 1 });
  await firstFrame(wide);
  const rect = await wide.evaluate(() => {
    const r = Module.canvas.getBoundingClientRect();
    return { left: r.left, width: r.width, height: r.height };
  });
  assert.equal(rect.height, 720);
  assert.equal(rect.width, 405);  // 9:16
  assert.equal(rect.left, Math.round((1280 - 405) / 2));
  await wide.screenshot({ path: path.join(SHOTS, 'web-wide-window.png') });
  await wide.close();
});

test('no page error on the way', () => {
  assert.deepEqual(pageErrors, []);
});
