// Plays a play script (the desktop's scripted player's commands, desktop/PlayScript.h) on the
// game in a browser page, through the page's bridge to the game (web/WebBridge.cpp). Waits count
// game time, as on the desktop, with a wall-clock limit for a game that stalls.
//
// Touches on named nodes are real mouse clicks and taps on points are real finger taps, sent
// through the browser's input (SDL sees them as a player's); "tapuntil" and "hold" go straight to
// the game's touch dispatch as the desktop player's do.
//
//   const player = new PagePlayer(page, 'build/web/shots');
//   const { states } = await player.run(text, 'restart-play.play');   // throws "FILE:LINE: ..."
import fs from 'node:fs';
import path from 'node:path';

const DESIGN_WIDTH = 1080;
const TAP_INTERVAL = 0.5;
// A wait ends after this many times its game time plus the margin, in wall-clock seconds.
const WALL_FACTOR = 8;
const WALL_MARGIN = 60;
const DEFAULT_SECONDS = { scene: 60, waitfor: 30, tapuntil: 60 };

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export class PagePlayer {
  constructor(page, shotFolder) {
    this.page = page;
    this.shotFolder = shotFolder;
  }

  text(name, arg) {
    return this.page.evaluate((fn, value) => {
      const out = value === undefined ? Module.ccall(fn, 'string', [], [])
                                      : Module.ccall(fn, 'string', ['string'], [value]);
      return out;
    }, name, arg);
  }

  number(name, arg) {
    return this.page.evaluate((fn, value) => {
      return value === undefined ? Module.ccall(fn, 'number', [], [])
                                 : Module.ccall(fn, 'number', ['string'], [value]);
    }, name, arg);
  }

  scene() { return this.text('veyrun_scene'); }
  gameSeconds() { return this.number('veyrun_game_seconds'); }

  // How far the game has got: its time, but never ahead of its frames at 60 a second. The
  // desktop player steps 60 frames a game second; a slow browser steps fewer, longer ones, and
  // what the game counts per frame (a hold's ring grows at most a step a frame) needs as many.
  async progress() {
    return this.page.evaluate(() => Math.min(Module._veyrun_game_seconds(), Module._veyrun_frames() / 60));
  }

  // Polls `test` until it holds; false when `seconds` of progress (or their wall limit) passed.
  async until(test, seconds) {
    const start = await this.progress();
    const wallEnd = Date.now() + (seconds * WALL_FACTOR + WALL_MARGIN) * 1000;
    for (;;) {
      if (await test()) return true;
      if ((await this.progress()) - start >= seconds || Date.now() > wallEnd) return false;
      await sleep(30);
    }
  }

  async waitGame(seconds) {
    await this.until(async () => false, seconds);
  }

  // Where a node's centre is on the page, in CSS pixels; null when it is not shown.
  async pagePoint(designX, designY) {
    const rect = await this.page.evaluate(() => {
      const r = Module.canvas.getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height };
    });
    const scale = rect.width / DESIGN_WIDTH;
    const visibleHeight = rect.height / scale;
    return { x: rect.left + designX * scale, y: rect.top + (visibleHeight - designY) * scale };
  }

  async nodePoint(name) {
    const centre = await this.text('veyrun_node_centre', name);
    if (!centre) return null;
    const [x, y] = centre.split(' ').map(Number);
    return this.pagePoint(x, y);
  }

  // A real click lands a frame or two after it is sent: a node that slides into place (a
  // constellation scrolling in) is clicked once it has stopped, as a player would.
  async stillNodePoint(name) {
    let point = await this.nodePoint(name);
    const start = await this.gameSeconds();
    while (point && (await this.gameSeconds()) - start < 5) {
      await this.page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
      const again = await this.nodePoint(name);
      const still = again && Math.abs(again.x - point.x) < 0.5 && Math.abs(again.y - point.y) < 0.5;
      if (!again || (still && (await this.number('veyrun_accepting_touches')) === 1)) {
        return again;
      }
      point = again;
    }
    return point;
  }

  async setHidden(hidden) {
    await this.page.evaluate((value) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => value });
      Object.defineProperty(document, 'visibilityState', {
        configurable: true, get: () => (value ? 'hidden' : 'visible'),
      });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
  }

  // Every copy of the save to IndexedDB asked for so far has finished.
  async saveCopied() {
    return this.page.evaluate(() => !Module.veyrunSave.copying && !Module.veyrunSave.again);
  }

  async run(scriptText, fileName) {
    const states = [];
    const lines = scriptText.split('\n');
    for (let index = 0; index < lines.length; ++index) {
      const line = lines[index].replace(/#.*/, '').trim();
      if (!line) continue;
      const [word, ...args] = line.split(/\s+/);
      let failure;
      try {
        failure = await this.command(word, args, states);
      } catch (error) {
        failure = error.message;
      }
      if (failure === 'quit') break;
      if (failure) {
        // What the page showed then, for the one reading the failure.
        const shot = `failed-${path.basename(fileName)}-${index + 1}.png`;
        await this.command('shot', [shot], states).catch(() => {});
        throw new Error(`${fileName}:${index + 1}: ${failure} (scene "${await this.scene()}"; ` +
                        `picture ${path.join(this.shotFolder, shot)})`);
      }
    }
    return { states };
  }

  async command(word, args, states) {
    const name = args[0];
    const seconds = (at) => (args[at] !== undefined ? Number(args[at]) : DEFAULT_SECONDS[word]);
    switch (word) {
      case 'wait':
        await this.waitGame(Number(name));
        return '';
      case 'scene':
        return (await this.until(async () => (await this.scene()) === name, seconds(1)))
          ? '' : `scene "${name}" not reached`;
      case 'waitfor':
        return (await this.until(async () => (await this.number('veyrun_accepting_touches')) === 1
                                  && (await this.number('veyrun_shown', name)) === 1, seconds(1)))
          ? '' : `node "${name}" not shown with touches on`;
      case 'tap':
      case 'tapif': {
        const point = await this.stillNodePoint(name);
        if (!point) return word === 'tap' ? `node "${name}" not shown` : '';
        if ((await this.number('veyrun_accepting_touches')) !== 1) {
          return word === 'tap' ? 'touches are off' : '';
        }
        await this.page.mouse.click(point.x, point.y);
        return '';
      }
      case 'tapxy': {
        const point = await this.pagePoint(Number(args[0]), Number(args[1]));
        await this.page.touchscreen.tap(point.x, point.y);
        return '';
      }
      case 'tapuntil': {
        const middle = await this.page.evaluate(() => {
          const r = Module.canvas.getBoundingClientRect();
          return { x: 540, y: (1080 * r.height / r.width) / 2 };
        });
        let nextTap = -1;
        const reached = await this.until(async () => {
          if ((await this.scene()) === name) return true;
          const now = await this.gameSeconds();
          if (now >= nextTap) {
            await this.page.evaluate((x, y) => Module._veyrun_tap_at(x, y), middle.x, middle.y);
            nextTap = now + TAP_INTERVAL;
          }
          return false;
        }, seconds(1));
        return reached ? '' : `scene "${name}" not reached`;
      }
      case 'hold': {
        if ((await this.number('veyrun_press', name)) !== 1) {
          return `node "${name}" not shown with touches on`;
        }
        await this.waitGame(Number(args[1]));
        await this.page.evaluate(() => Module._veyrun_release());
        return '';
      }
      case 'drag': {
        const [x1, y1, x2, y2, time] = args.map(Number);
        const from = await this.pagePoint(x1, y1);
        const to = await this.pagePoint(x2, y2);
        await this.page.mouse.move(from.x, from.y);
        await this.page.mouse.down();
        await this.page.mouse.move(to.x, to.y, { steps: Math.max(1, Math.round(time * 60)) });
        await this.page.mouse.up();
        return '';
      }
      case 'expect':
        return (await this.number('veyrun_shown', name)) === 1 ? '' : `node "${name}" not shown`;
      case 'expectnot':
        return (await this.number('veyrun_shown', name)) === 0 ? '' : `node "${name}" is shown`;
      case 'state':
        states.push(JSON.parse(await this.text('veyrun_state')));
        return '';
      case 'shot': {
        fs.mkdirSync(this.shotFolder, { recursive: true });
        const canvas = await this.page.$('#canvas');
        await canvas.screenshot({ path: path.join(this.shotFolder, path.basename(name)) });
        return '';
      }
      case 'background':
        // As a phone sends the page to the background: the game saves, and the copy to
        // IndexedDB must have finished before the page may go.
        // While hidden the game steps no frames: this wait is on the wall clock.
        await this.setHidden(true);
        for (const end = Date.now() + WALL_MARGIN * 1000; !(await this.saveCopied());) {
          if (Date.now() > end) return 'the save was never copied to IndexedDB';
          await sleep(30);
        }
        return '';
      case 'foreground':
        await this.setHidden(false);
        return '';
      case 'seed':
        await this.page.evaluate((value) => Module._veyrun_seed(value), Number(name));
        return '';
      case 'quit':
        return 'quit';
      default:
        return `unknown command "${word}"`;
    }
  }
}
