// The page's figures on this machine: node web/measure.mjs PAGE_DIR
// Download size, time from navigation to the cover's first frame (fresh profile, served
// from 127.0.0.1), and the time to draw and show one 720 x 1280 frame of a run that steers
// itself (the last 240 frames after ten seconds of play).
import { mkdtempSync, rmSync, statSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve } from './serve.mjs';

const { chromium } = createRequire(import.meta.url)('playwright-core');
const pageDir = process.argv[2] || 'build-web/web';
const server = await serve(pageDir);
const base = `http://127.0.0.1:${server.address().port}/`;
const profile = mkdtempSync(join(tmpdir(), 'zorvane-measure-'));
const context = await chromium.launchPersistentContext(profile, {
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
  args: ['--no-sandbox'], viewport: { width: 412, height: 915 }, deviceScaleFactor: 2,
  isMobile: true, hasTouch: true,
});
try {
  const page = context.pages()[0] || (await context.newPage());
  const wait = (fn, arg) => page.waitForFunction(fn, arg, { timeout: 120000, polling: 100 });
  const first = [];
  for (let i = 0; i < 5; ++i) {
    await page.goto(base);
    await wait(() => window.zorvane && zorvane.ready());
    first.push(await page.evaluate(() => zorvane.firstFrameMs()));
  }
  await page.goto(base + '?seed=1&autopilot');
  await wait(() => window.zorvane && zorvane.ready() && zorvane.state().nmView === 'Ingame');
  const start = await page.evaluate(() => zorvane.state().tick);
  await wait((t) => zorvane.state().tick >= t + 600, start);
  const times = (await page.evaluate(() => zorvane.frameTimes())).sort((a, b) => a - b);
  const sizes = ['index.html', 'index.js', 'index.wasm', 'index.data']
    .map((f) => `${f} ${(statSync(join(pageDir, f)).size / 1048576).toFixed(2)} MiB`);
  const at = (q) => times[Math.min(times.length - 1, Math.floor(times.length * q))].toFixed(2);
  console.log(`download: ${sizes.join(', ')}`);
  console.log(`first frame of the cover: ${first[0].toFixed(0)} ms on the first visit, then ` +
    `${first.slice(1).map((t) => t.toFixed(0)).join(', ')} ms`);
  console.log(`run frame drawn and shown: median ${at(0.5)} ms, 95th ${at(0.95)} ms, of ${times.length} frames`);
} finally {
  await context.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
