// The browser test: the page in Debian's Chromium (headless, a phone's viewport with
// touch), driven by touches through the DevTools protocol, checked through the page's
// state dump. node web/test.mjs PAGE_DIR ZORVANE_BINARY [OUT_DIR]
//
// A first start in a fresh profile goes from the cover through the language view and the
// privacy dialog (answered by touches) to the lobby, where touches start a run; the run is steered by touches; the canvas is compared with the headless renderer's
// shot of the same state (the page's input log played again headless with the same seed);
// the sound, the back key, the page's visibility and the phone turned on its side are
// checked; the continue is paid after a fall and the run ends in the result; a reload of
// the same profile finds the balance and the best of that run again, the exit question
// closes the game and its button starts it again, and a visit with the network cut plays
// from the service worker's cache. Apart: the manifest and its icons, a browser whose
// storage fails, browsers without SIMD or WebAssembly, a new build on the same address,
// and a larger phone's frames and ticks, with the processor slowed too.
import { spawnSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve } from './serve.mjs';

const require = createRequire(import.meta.url);
const { chromium } = require('playwright-core');

const [pageDir, zorvane, outDir] = process.argv.slice(2);
if (!pageDir || !zorvane) {
  console.error('usage: node web/test.mjs PAGE_DIR ZORVANE_BINARY [OUT_DIR]');
  process.exit(2);
}
const kSeed = 7;
const kWait = 90000;  // generous: a loaded machine builds while this runs
// The canvas and the headless shot of the same state may differ only in the glyphs'
// rasterisation (the page has its own): few pixels, and little on average.
const kMaxDifferentShare = 0.01;  // pixels with a channel apart by more than 64
const kMaxMeanDiff = 1.0;  // mean absolute difference per channel, of 255

function fail(message) {
  throw new Error(message);
}

const scratch = mkdtempSync(join(tmpdir(), 'zorvane-web-'));
const server = await serve(pageDir);
const base = `http://127.0.0.1:${server.address().port}/`;
// At the headless shot's 720 pixels across, whatever the machine's load would choose.
const url = `${base}?seed=${kSeed}&width=720`;
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--autoplay-policy=user-gesture-required'],
});
// A phone in portrait; a context is a browser profile of its own, kept over reloads.
// 360 x 740 at 2 device pixels: the canvas is 720 x 1280 pixels, as the headless shot.
const phone = { viewport: { width: 360, height: 740 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const errors = [];

// A larger phone, 412 x 915 at 2.625 device pixels (1080 x 1920 of them), in a developer
// run: the resolution settles where no frame is missed; with the processor slowed 8 times
// by the browser's own throttling the game still runs 60 ticks a second of real time, and
// what touches steered it through plays again headless to the same tick and angle.
async function phoneRun() {
  const seed = 11;
  const context = await browser.newContext({ ...phone, viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625 });
  const page = await context.newPage();
  page.on('pageerror', (e) => errors.push(e.message));
  const cdp = await context.newCDPSession(page);
  const until = (what, fn, arg) => page.waitForFunction(fn, arg, { timeout: kWait, polling: 200 })
    .catch((e) => fail(`the larger phone, waiting for ${what}: ${e.message}`));
  const width = () => page.evaluate(() => Module.canvas.width);
  // The width the page settles on: the same over three seconds of play.
  const settle = async (what) => {
    let last = -1, same = 0;
    for (let i = 0; i < 40 && same < 3; ++i) {
      await page.waitForTimeout(1000);
      const w = await width();
      same = w === last ? same + 1 : 0;
      last = w;
    }
    if (same < 3) fail(`the larger phone's resolution never settled ${what}`);
    return last;
  };
  // Ticks a second over ten seconds of real time, timed inside the page.
  const ticksASecond = () => page.evaluate(() => new Promise((done) => {
    const t0 = performance.now(), k0 = zorvane.tick();
    setTimeout(() => done(((zorvane.tick() - k0) * 1000) / (performance.now() - t0)), 10000);
  }));
  const corner = async (side) => {
    const r = await page.evaluate(() => {
      const b = Module.canvas.getBoundingClientRect();
      return { left: b.left, top: b.top, width: b.width, height: b.height };
    });
    return { x: r.left + r.width * (side === 'left' ? 0.1 : 0.9), y: r.top + r.height * 0.9 };
  };
  const hold = async (id, side) => cdp.send('Input.dispatchTouchEvent',
    { type: 'touchStart', touchPoints: [{ ...(await corner(side)), id }] });
  const lift = () => cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });

  try {
    await page.goto(`${base}?seed=${seed}&dev-run`);
    await until('the run', () => window.zorvane && zorvane.ready() && zorvane.state().nmView === 'Ingame');
    const full = await settle('at full speed');
    // Ten seconds of a run with no frame whose work took longer than the display's frame;
    // a busy machine gets three tries.
    let missed = [];
    for (let attempt = 0; attempt < 3; ++attempt) {
      await page.waitForTimeout(10000);
      const times = await page.evaluate(() => zorvane.frameTimes());
      missed = times.slice(-600).filter((ms) => ms > 1000 / 60);
      if (missed.length === 0) break;
    }
    if (missed.length) fail(`the larger phone misses frames at ${full} across: ${missed.map((m) => m.toFixed(1)).join(', ')}`);
    const fullTimes = (await page.evaluate(() => zorvane.frameTimes())).slice(-600).sort((a, b) => a - b);

    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 8 });
    const slow = await settle('with the processor slowed');
    const steering = (async () => {
      for (const [id, side] of [[1, 'left'], [2, 'right'], [3, 'left']]) {
        await hold(id, side);
        await page.waitForTimeout(1500);
        await lift();
        await page.waitForTimeout(1500);
      }
    })();
    const rate = await ticksASecond();
    await steering;
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    if (rate < 58) fail(`the larger phone with the processor slowed 8 times runs ${rate.toFixed(1)} ticks a second at ${slow} across`);

    const capture = await page.evaluate(() => ({ log: zorvane.inputLog(), seed: zorvane.seed(), state: zorvane.state() }));
    if (!/touch down/.test(capture.log)) fail('the larger phone\'s touches were not taken');
    const replay = spawnSync(zorvane, ['--headless', '--dev-run', '--seed', String(capture.seed), '--script', '-'],
      { input: capture.log + 'dump\n', encoding: 'utf8', env: { ...process.env, SDL_AUDIODRIVER: 'dummy' } });
    if (replay.status !== 0) fail(`the larger phone's headless replay failed: ${replay.stderr}`);
    const replayed = JSON.parse(replay.stdout.trim().split('\n').pop());
    if (replayed.tick !== capture.state.tick || replayed.Ingame.angleCrt !== capture.state.Ingame.angleCrt)
      fail(`the larger phone's replay differs: tick ${replayed.tick} angle ${replayed.Ingame.angleCrt}, ` +
        `page tick ${capture.state.tick} angle ${capture.state.Ingame.angleCrt}`);
    const at = (q) => fullTimes[Math.min(fullTimes.length - 1, Math.floor(fullTimes.length * q))].toFixed(2);
    return `412 x 915 at 2.625: settled at ${full} across, frames median ${at(0.5)} ms, 95th ${at(0.95)} ms, ` +
      `none missed over 10 s; slowed 8 times: ${slow} across, ${rate.toFixed(1)} ticks a second, replayed to tick ${replayed.tick}`;
  } finally {
    await context.close();
  }
}

// A browser whose storage fails (IndexedDB missing, or refusing to open, as in some
// private modes): the game starts, says once in its own dialog that nothing can be kept,
// and plays.
const kBrokenStorage = {
  missing: () => Object.defineProperty(window, 'indexedDB', { value: undefined }),
  refusing: () => {
    IDBFactory.prototype.open = () => { throw new DOMException('refused', 'SecurityError'); };
  },
};
async function storageFails(how) {
  const context = await browser.newContext(phone);
  await context.addInitScript(kBrokenStorage[how]);
  const page = await context.newPage();
  page.on('pageerror', (e) => errors.push(e.message));
  const cdp = await context.newCDPSession(page);
  const until = (what, fn, arg) => page.waitForFunction(fn, arg, { timeout: kWait, polling: 100 })
    .catch((e) => fail(`with the storage ${how}, waiting for ${what}: ${e.message}`));
  const press = async (boxOf) => {
    let box = null;
    for (let same = 0; same < 2;) {
      const b = await page.evaluate(`(${boxOf})(zorvane.state())`);
      same = JSON.stringify(b) === JSON.stringify(box) ? same + 1 : 0;
      box = b;
      await page.waitForTimeout(150);
    }
    const r = await page.evaluate(() => {
      const b = Module.canvas.getBoundingClientRect();
      return { left: b.left, top: b.top, width: b.width, height: b.height };
    });
    const p = { x: r.left + ((box[0] + box[2] / 2) * r.width) / 720, y: r.top + ((box[1] + box[3] / 2) * r.height) / 1280 };
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ ...p, id: 1 }] });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  };
  try {
    await page.goto(`${base}?seed=${kSeed}`);
    await until('the language view', () => {
      const v = window.zorvane && zorvane.ready() && zorvane.state().Ingame;
      return v && v.popupSetting && v.popupSetting.blnUse && v.popupSetting.btnENGLISH.visible;
    });
    await press('(s) => s.Ingame.popupSetting.btnENGLISH.box');
    for (const name of ['btnTerms', 'btnPrivacy']) {
      await until(`the privacy dialog's ${name}`, (n) => {
        const p = zorvane.state().popupPrivacy;
        return p && p.blnUse && p.enabled && p[n].visible && p[n].label !== 'ON';
      }, name);
      await press(`(s) => s.popupPrivacy.${name}.box`);
    }
    await until('the dialog that nothing is kept', () => {
      const s = zorvane.state();
      return s.nmView === 'Lobby' && s.popupConfirm.blnUse && s.popupConfirm.title === 'NOT SAVED';
    });
    const c = (await page.evaluate(() => zorvane.state())).popupConfirm;
    if (c.kind !== 'ALERT' || !/browser cannot keep/.test(c.content)) fail(`the dialog with the storage ${how}: ${JSON.stringify(c)}`);
    await press('(s) => s.popupConfirm.btnOk.box');
    await until('the lobby', () => !zorvane.state().popupConfirm.blnUse && zorvane.state().Ingame.popupLobby.btnStart.visible);
    await press('(s) => s.Ingame.popupLobby.btnStart.box');
    await until('the guide', () => zorvane.state().popupConfirm.blnUse);
    await press('(s) => s.popupConfirm.btnOk.box');
    await until('a run without storage', () => {
      const s = zorvane.state();
      return s.nmView === 'Ingame' && s.Ingame.cntMeter > 50 && !s.popupConfirm.blnUse;
    });
  } finally {
    await context.close();
  }
}

// Browsers that fall short: without WebAssembly SIMD the page loads the build without it
// and plays; without WebAssembly at all it says which browsers work, instead of loading.
const kOldBrowsers = {
  'without SIMD': () => {
    const validate = WebAssembly.validate;
    // The page's probe is the only module it validates: a tiny one of SIMD instructions.
    WebAssembly.validate = (bytes) => bytes.byteLength !== 31 && validate(bytes);
  },
  'without WebAssembly': () => { delete window.WebAssembly; },
};
async function oldBrowser(which) {
  const context = await browser.newContext(phone);
  await context.addInitScript(kOldBrowsers[which]);
  const page = await context.newPage();
  page.on('pageerror', (e) => errors.push(`${which}: ${e.message}`));
  const until = (what, fn) => page.waitForFunction(fn, null, { timeout: kWait, polling: 100 })
    .catch((e) => fail(`${which}, waiting for ${what}: ${e.message}`));
  try {
    await page.goto(`${base}?seed=${kSeed}&dev-run`);
    if (which === 'without SIMD') {
      await until('a run', () => window.zorvane && zorvane.ready() && zorvane.state().Ingame?.cntMeter > 30);
      if ((await page.evaluate(() => Module.zvBuild)) !== 'plain') fail('the build with SIMD was loaded without SIMD');
    } else {
      await until('the page that says which browsers work', () => !document.getElementById('unsupported').hidden);
      const shown = await page.evaluate(() => ({ text: document.body.innerText, loading: !!document.getElementById('status') }));
      if (shown.loading || !/Chrome/.test(shown.text)) fail(`without WebAssembly the page shows: ${JSON.stringify(shown)}`);
    }
  } finally {
    await context.close();
  }
}

// A new build on the same address: its service worker takes over and leaves only its own
// cache, and the next visit shows the new page. (A copy of the page, changed as a new build
// changes it: the page and the worker's version.)
async function newBuild() {
  const dir = join(scratch, 'page');
  cpSync(pageDir, dir, { recursive: true });
  const copy = await serve(dir);
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  page.on('pageerror', (e) => errors.push(`the new build: ${e.message}`));
  const until = (what, fn, arg) => page.waitForFunction(fn, arg, { timeout: kWait, polling: 200 })
    .catch((e) => fail(`a new build, waiting for ${what}: ${e.message}`));
  const caches = () => page.evaluate(() => caches.keys());
  try {
    await page.goto(`http://127.0.0.1:${copy.address().port}/?seed=${kSeed}`);
    await until('the first frame', () => window.zorvane && zorvane.ready());
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    const before = await caches();
    const sw = readFileSync(join(dir, 'sw.js'), 'utf8');
    const version = sw.match(/"version":"([0-9a-f]+)"/)[1];
    writeFileSync(join(dir, 'sw.js'), sw.replace(`"version":"${version}"`, '"version":"0newbuild000"'));
    writeFileSync(join(dir, 'index.html'), readFileSync(join(dir, 'index.html'), 'utf8')
      .replace('<title>', '<meta name="zv-build" content="new"><title>'));
    await page.reload();
    for (let i = 0; (await caches()).join() !== 'zorvane-0newbuild000'; ++i) {
      if (i === 300) fail(`a new build's caches: ${(await caches()).join()}`);
      await page.waitForTimeout(200);
    }
    await page.reload();
    await until('the new page', () => !!document.querySelector('meta[name=zv-build]') && window.zorvane && zorvane.ready());
    if (before.join() !== `zorvane-${version}`) fail(`the first build's caches: ${before.join()}`);
  } finally {
    await context.close();
    copy.close();
  }
}

try {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  page.on('pageerror', (e) => errors.push(e.message));
  const cdp = await context.newCDPSession(page);

  const state = () => page.evaluate(() => zorvane.state());
  // Waits on the game's state, never on the clock.
  const until = async (what, fn, arg) => {
    try {
      await page.waitForFunction(fn, arg, { timeout: kWait, polling: 50 });
    } catch (e) {
      fail(`waiting for ${what}: ${e.message}\ninput: ${await page.evaluate(() => window.zorvane && zorvane.inputLog())}\nstate: ${(await page.evaluate(() => window.zorvane && zorvane.dump())) || 'none'}`);
    }
  };
  const ticks = (n) => page.evaluate(() => zorvane.state().tick).then((t) =>
    until(`tick ${t + n}`, (want) => zorvane.state().tick >= want, t + n));
  // From the logical 720 x 1280 screen to the page's CSS pixels.
  const toPage = async ([x, y]) => {
    const r = await page.evaluate(() => {
      const b = document.getElementById('canvas').getBoundingClientRect();
      return { left: b.left, top: b.top, width: b.width, height: b.height };
    });
    return { x: r.left + (x * r.width) / 720, y: r.top + (y * r.height) / 1280 };
  };
  const middle = (box) => [box[0] + box[2] / 2, box[1] + box[3] / 2];
  // A button's box once it stands still (screens and dialogs move in before they take
  // presses): the same over 10 ticks.
  const settled = async (what, boxOf) => {
    for (let i = 0; i < 200; ++i) {
      const a = boxOf(await state());
      await ticks(10);
      const b = boxOf(await state());
      if (JSON.stringify(a) === JSON.stringify(b)) return b;
    }
    fail(`${what} never stood still`);
  };
  // touchEnd lifts every finger.
  const touch = async (type, id, point) => {
    const p = point && (await toPage(point));
    await cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: type === 'touchEnd' ? [] : [{ x: p.x, y: p.y, id }],
    });
  };

  // The first start in a fresh profile: the cover, the privacy dialog, then the lobby;
  // START and the guide's OK, pressed by touches where the dump says they are, start a run.
  await page.goto(url);
  await until('the first frame', () => window.zorvane && zorvane.ready());
  const firstFrameMs = await page.evaluate(() => zorvane.firstFrameMs());
  // Installable: the manifest parses and says what a home screen needs; its icons, the
  // apple-touch-icon and the favicon load at the sizes they claim.
  const install = await page.evaluate(async () => {
    const link = document.querySelector('link[rel=manifest]');
    const manifest = await (await fetch(link.href)).json();
    const size = (src) => new Promise((done) => {
      const img = new Image();
      img.onload = () => done(`${img.naturalWidth}x${img.naturalHeight}`);
      img.onerror = () => done('unloadable');
      img.src = new URL(src, link.href).href;
    });
    for (const icon of manifest.icons) icon.loaded = await size(icon.src);
    return { manifest, apple: await size(document.querySelector('link[rel=apple-touch-icon]').href),
      favicon: await size(document.querySelector('link[rel=icon][href$=".ico"]').href) };
  });
  const m = install.manifest;
  const icon = (sizes, purpose) => m.icons.find((i) => i.sizes === sizes && i.purpose === purpose && i.loaded === sizes);
  if (m.name !== 'Zorvane' || !m.short_name || m.display !== 'standalone' || m.orientation !== 'portrait' ||
      !/^#[0-9a-f]{6}$/i.test(m.theme_color) || !icon('192x192', 'any') || !icon('512x512', 'any') ||
      !icon('512x512', 'maskable') || install.apple !== '180x180' || install.favicon !== '32x32')
    fail(`the page is not installable: ${JSON.stringify(install)}`);
  // A first start asks for a language: ENGLISH touched in the language view.
  await until('the language view', () => {
    const v = zorvane.state().Ingame;
    return v && v.popupSetting && v.popupSetting.blnUse && v.popupSetting.label === 'LANGUAGE' &&
      v.popupSetting.btnENGLISH.visible;
  });
  await touch('touchStart', 1,
    middle(await settled('ENGLISH', (s) => s.Ingame.popupSetting.btnENGLISH.box)));
  await touch('touchEnd', 1);
  // The privacy dialog of a first start: both agreements touched; the notice check and
  // the sign-in follow, and the lobby opens.
  await until('the privacy dialog', () => {
    const p = zorvane.state().popupPrivacy;
    return p && p.blnUse && p.enabled && p.btnTerms.visible;
  });
  for (const name of ['btnTerms', 'btnPrivacy']) {
    await touch('touchStart', 1, middle(await settled(name, (s) => s.popupPrivacy[name].box)));
    await touch('touchEnd', 1);
    await until(`${name} on`, (n) => zorvane.state().popupPrivacy[n].label === 'ON' || !zorvane.state().popupPrivacy.blnUse, name);
  }
  await until('the lobby', () => {
    const s = zorvane.state();
    return s.nmView === 'Lobby' && s.Ingame.popupLobby.btnStart.visible;
  });
  await touch('touchStart', 1, middle(await settled('START', (s) => s.Ingame.popupLobby.btnStart.box)));
  await touch('touchEnd', 1);
  await until('the guide', () => zorvane.state().popupConfirm.blnUse);
  await touch('touchStart', 1, middle(await settled('the guide\'s OK', (s) => s.popupConfirm.btnOk.box)));
  await touch('touchEnd', 1);
  await until('the run', () => {
    const s = zorvane.state();
    return s.nmView === 'Ingame' && s.Ingame.HP === 1 && s.Ingame.btnL.visible;
  });

  // Steering: holding the lower left corner swings the runner left, then the right. The
  // left thumb is on the black bar below the letterboxed screen, which holds it as well.
  let s = await state();
  const bar = await page.evaluate(() => {
    const b = document.getElementById('canvas').getBoundingClientRect();
    return { below: window.innerHeight - b.bottom, height: b.height };
  });
  if (bar.below < 20) fail(`no bar below the screen in this viewport: ${JSON.stringify(bar)}`);
  await touch('touchStart', 1, [middle(s.Ingame.btnL.box)[0], 1280 + ((bar.below / 2) * 1280) / bar.height]);
  await until('the swing left', () => {
    const i = zorvane.state().Ingame;
    return i.btnL.label === 'ON' && i.angleCrt < -0.5;
  });
  await touch('touchEnd', 1);
  await until('the release', () => zorvane.state().Ingame.btnL.label === 'OFF');
  s = await state();
  const leftAngle = s.Ingame.angleCrt;
  await touch('touchStart', 2, middle(s.Ingame.btnR.box));
  await until('the swing right', (from) => {
    const i = zorvane.state().Ingame;
    return i.btnR.label === 'ON' && i.angleCrt > from + 0.3;
  }, leftAngle);
  await touch('touchEnd', 2);
  await ticks(3);
  // The first touch allowed the sound: the synthesised sounds are decoded for Web Audio.
  await until('the sounds decoded', () => {
    const a = Module.zvAudio;
    return a.ctx && a.ctx.state === 'running' && Object.keys(a.buffers).length >= 20;
  });

  // The canvas beside the headless renderer's shot of the same tick.
  const capture = await page.evaluate(() => ({
    log: zorvane.inputLog(),
    seed: zorvane.seed(),
    png: document.getElementById('canvas').toDataURL('image/png'),
    state: zorvane.state(),
  }));
  const shot = join(scratch, 'headless.png');
  const replay = spawnSync(zorvane, ['--headless', '--seed', String(capture.seed), '--script', '-'],
    { input: capture.log + 'dump\nshot ' + shot + '\n', encoding: 'utf8', env: { ...process.env, SDL_AUDIODRIVER: 'dummy' } });
  if (replay.status !== 0) fail(`the headless replay failed: ${replay.stderr}`);
  const replayed = JSON.parse(replay.stdout.trim().split('\n').pop());
  if (replayed.tick !== capture.state.tick || replayed.Ingame.angleCrt !== capture.state.Ingame.angleCrt)
    fail(`the replay differs: tick ${replayed.tick} angle ${replayed.Ingame.angleCrt}, page tick ${capture.state.tick} angle ${capture.state.Ingame.angleCrt}`);
  const headlessPng = 'data:image/png;base64,' + readFileSync(shot).toString('base64');
  const cmp = await page.evaluate(async ([a, b]) => {
    const pixels = async (src) => {
      const img = new Image();
      img.src = src;
      await img.decode();
      const c = new OffscreenCanvas(img.width, img.height);
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      return { w: img.width, h: img.height, d: g.getImageData(0, 0, img.width, img.height).data };
    };
    const p = await pixels(a), q = await pixels(b);
    if (p.w !== q.w || p.h !== q.h) return { size: `${p.w}x${p.h} vs ${q.w}x${q.h}` };
    let different = 0, sum = 0, lit = 0;
    const colours = new Set();
    for (let i = 0; i < p.d.length; i += 4) {
      let worst = 0;
      for (let c = 0; c < 3; ++c) {
        const d = Math.abs(p.d[i + c] - q.d[i + c]);
        sum += d;
        worst = Math.max(worst, d);
      }
      if (worst > 64) ++different;
      if (p.d[i] + p.d[i + 1] + p.d[i + 2] > 60) ++lit;
      if (colours.size < 1000) colours.add((p.d[i] << 16) | (p.d[i + 1] << 8) | p.d[i + 2]);
    }
    const n = p.d.length / 4;
    return { different: different / n, mean: sum / (n * 3), lit: lit / n, colours: colours.size };
  }, [capture.png, headlessPng]);
  if (cmp.size) fail(`the shots differ in size: ${cmp.size}`);
  if (cmp.lit < 0.05 || cmp.colours < 16) fail(`the canvas is blank: ${JSON.stringify(cmp)}`);
  if (cmp.different > kMaxDifferentShare || cmp.mean > kMaxMeanDiff)
    fail(`the canvas and the headless shot differ: ${JSON.stringify(cmp)}`);
  if (outDir) {
    writeFileSync(join(outDir, 'web-canvas.png'), Buffer.from(capture.png.split(',')[1], 'base64'));
    writeFileSync(join(outDir, 'web-replay.zvs'), capture.log);
    await page.screenshot({ path: join(outDir, 'web-phone.png') });
  }

  // The browser's Escape key is the back key: it pauses the run, and again resumes it.
  await page.keyboard.press('Escape');
  await until('the pause', () => zorvane.state().Ingame.btnPause.label === 'ON');
  await page.keyboard.press('Escape');
  await until('the resume', () => zorvane.state().Ingame.btnPause.label === 'OFF');

  // A mouse works too (a desktop's browser): the pause button, clicked twice.
  const pauseAt = await toPage(middle((await state()).Ingame.btnPause.box));
  await page.mouse.click(pauseAt.x, pauseAt.y);
  await until('the pause by the mouse', () => zorvane.state().Ingame.btnPause.label === 'ON');
  await ticks(5);
  const resumeAt = await toPage(middle((await state()).Ingame.btnPause.box));
  await page.mouse.click(resumeAt.x, resumeAt.y);
  await until('the resume by the mouse', () => zorvane.state().Ingame.btnPause.label === 'OFF');

  // Hiding the page (another app in front) deactivates the game: the run pauses, and
  // stays paused when the page shows again. Headless Chromium never hides a page by
  // itself, so the page's visibility is set and its real event sent.
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  await until('the pause in the background', () => zorvane.state().Ingame.btnPause.label === 'ON');
  await setHidden(false);
  await ticks(5);
  if ((await state()).Ingame.btnPause.label !== 'ON') fail('the run went on by itself after the page showed again');
  await page.keyboard.press('Escape');
  await until('the resume after the background', () => zorvane.state().Ingame.btnPause.label === 'OFF');

  // The phone turned on its side: an overlay asks to turn it back, and the run pauses as
  // by its button (not as in the background: turned upright it stays paused).
  const overlay = () => page.evaluate(() => getComputedStyle(document.getElementById('turn')).display !== 'none');
  if (await overlay()) fail('the overlay shows in portrait');
  await page.setViewportSize({ width: phone.viewport.height, height: phone.viewport.width });
  await until('the pause on the side', () => zorvane.state().Ingame.btnPause.label === 'ON');
  if (!(await overlay())) fail('no overlay asks to turn the phone upright');
  await page.setViewportSize(phone.viewport);
  await ticks(5);
  if (await overlay()) fail('the overlay stays after the phone is upright again');
  if ((await state()).Ingame.btnPause.label !== 'ON') fail('the run went on by itself after the phone turned upright');
  await page.keyboard.press('Escape');
  await until('the resume after the turn', () => zorvane.state().Ingame.btnPause.label === 'OFF');

  // A fall offers the continue; paying it takes 1000 battery. The second fall ends the
  // run: the result stores the balance with the batteries of the run, and the best.
  await until('the continue popup', () => {
    const p = zorvane.state().Ingame.popupContinue;
    return p && p.blnUse && p.state === 'counting' && p.btnContinue.label === 'READY';
  });
  s = await state();
  const before = s.user.Battery;
  await touch('touchStart', 3, middle(s.Ingame.popupContinue.btnContinue.box));
  await touch('touchEnd', 3);
  await until('the payment', (b) => zorvane.state().user.Battery === b - 1000, before);
  // The result stores the balance and the best at once, when it has come in.
  await until('the result stored', () => {
    const s = zorvane.state();
    return s.nmView === 'Result' && s.user.Score_0 > 0 && s.infoSQL.outstanding === 0;
  });
  await until('the data saved', () => zorvane.saved());
  s = await state();
  const stored = { Battery: s.user.Battery, Score_0: s.user.Score_0 };
  const frameTimes = await page.evaluate(() => zorvane.frameTimes());

  // The same profile after a reload: the balance and the best of that run.
  await page.reload();
  await until('the first frame after the reload', () => window.zorvane && zorvane.ready());
  await until('the stored balance and best', (want) => {
    const s = zorvane.state();
    return s.infoSQL.blnInit && s.user.Battery === want.Battery && s.user.Score_0 === want.Score_0;
  }, stored);

  // Leaving: the exit question's OK stops the game at once, its loop and its sound, and
  // the closed screen's button starts it again from what was stored.
  await until('the lobby after the reload', () => {
    const s = zorvane.state();
    return s.nmView === 'Lobby' && s.Ingame.popupLobby.btnStart.visible && !s.popupConfirm.blnUse;
  });
  await page.keyboard.press('Escape');
  await until('the exit question', () => zorvane.state().popupConfirm.blnUse && zorvane.state().popupConfirm.title === 'EXIT...?');
  await touch('touchStart', 4, middle(await settled('the exit question\'s OK', (s) => s.popupConfirm.btnOk.box)));
  await touch('touchEnd', 4);
  await until('the closed screen', () => !document.getElementById('closed').hidden);
  const closed = await page.evaluate(() => ({ tick: zorvane.tick(), audio: Module.zvAudio.ctx && Module.zvAudio.ctx.state }));
  if (closed.audio !== 'closed') fail(`the sound goes on after the exit: ${closed.audio}`);
  await page.waitForTimeout(500);
  if ((await page.evaluate(() => zorvane.tick())) !== closed.tick) fail('the game still ticks after the exit');
  const reopen = await page.evaluate(() => {
    const b = document.getElementById('reopen').getBoundingClientRect();
    return { x: b.left + b.width / 2, y: b.top + b.height / 2 };
  });
  const reloaded = page.waitForEvent('load');
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ ...reopen, id: 5 }] });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await reloaded;
  await until('the fresh start after the exit', (want) => {
    const s = window.zorvane && zorvane.ready() && zorvane.state();
    return s && s.nmView === 'Lobby' && s.user.Battery === want.Battery && s.user.Score_0 === want.Score_0;
  }, stored);

  // Offline: the service worker has the build's files, so a visit with the network cut
  // reaches the lobby with what was stored.
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  if (!(await page.evaluate(() => !!navigator.serviceWorker.controller))) fail('no service worker controls the page');
  await context.setOffline(true);
  await page.reload();
  await until('the lobby offline', (want) => {
    const s = window.zorvane && zorvane.ready() && zorvane.state();
    return s && s.nmView === 'Lobby' && s.user.Battery === want.Battery && s.user.Score_0 === want.Score_0;
  }, stored);
  await context.setOffline(false);
  if (errors.length) fail(`the page reported errors: ${errors.join('; ')}`);

  for (const how of Object.keys(kBrokenStorage)) await storageFails(how);
  for (const which of Object.keys(kOldBrowsers)) await oldBrowser(which);
  await newBuild();
  const bigPhone = await phoneRun();

  const sorted = [...frameTimes].sort((a, b) => a - b);
  // The page and the files of its build with SIMD, by their hashed names.
  const html = readFileSync(join(pageDir, 'index.html'), 'utf8');
  const simdFiles = Object.values(JSON.parse(html.match(/var zvBuilds = (.*?);<\/script>/)[1]).simd);
  const size = ['index.html', ...simdFiles].map((f) => statSync(join(pageDir, f)).size).reduce((a, b) => a + b, 0);
  console.log(`web test passed: download ${(size / 1048576).toFixed(2)} MiB, cover's first frame at ` +
    `${firstFrameMs.toFixed(0)} ms, the last ${sorted.length} frames drawn in ${sorted[sorted.length >> 1].toFixed(2)} ms ` +
    `(median; 95th ${sorted[Math.floor(sorted.length * 0.95)].toFixed(2)} ms), ` +
    `canvas vs headless: ${(cmp.different * 100).toFixed(2)}% of pixels apart, mean ${cmp.mean.toFixed(2)}; ` +
    `after the reload: battery ${stored.Battery}, best ${stored.Score_0}; ${bigPhone}`);
} finally {
  await browser.close();
  server.close();
  rmSync(scratch, { recursive: true, force: true });
}
