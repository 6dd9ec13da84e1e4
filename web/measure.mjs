// The page's figures on this machine: node web/measure.mjs PAGE_DIR
// Download size, time from navigation to the cover's first frame (fresh profile, served
// from 127.0.0.1), and the time to draw and show one 720 x 1280 frame of a run that steers
// itself (the last 240 frames after ten seconds of play), at 720 x 1280 pixels and at a
// phone's 1080 x 1920.
import { statSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { serve } from './serve.mjs';

const { chromium } = createRequire(import.meta.url)('playwright-core');
const pageDir = process.argv[2] || 'build-web/web';
const server = await serve(pageDir);
const base = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args: ['--no-sandbox'],
});
const phone = (width, height, deviceScaleFactor) =>
  ({ viewport: { width, height }, deviceScaleFactor, isMobile: true, hasTouch: true });
try {
  const context = await browser.newContext(phone(360, 740, 2));
  const page = await context.newPage();
  const wait = (fn, arg) => page.waitForFunction(fn, arg, { timeout: 120000, polling: 100 });
  const first = [];
  for (let i = 0; i < 5; ++i) {
    await page.goto(base);
    await wait(() => window.zorvane && zorvane.ready());
    first.push(await page.evaluate(() => zorvane.firstFrameMs()));
  }
  const sizes = ['index.html', 'index.js', 'index.wasm', 'index.data']
    .map((f) => `${f} ${(statSync(join(pageDir, f)).size / 1048576).toFixed(2)} MiB`);
  console.log(`download: ${sizes.join(', ')}`);
  console.log(`first frame of the cover: ${first[0].toFixed(0)} ms on the first visit, then ` +
    `${first.slice(1).map((t) => t.toFixed(0)).join(', ')} ms`);
  await context.close();
  for (const [w, h, dpr] of [[360, 740, 2], [412, 915, 2.625]]) {
    const ctx = await browser.newContext(phone(w, h, dpr));
    const p = await ctx.newPage();
    await p.goto(base + '?seed=1&autopilot');
    const waitP = (fn, arg) => p.waitForFunction(fn, arg, { timeout: 120000, polling: 100 });
    await waitP(() => window.zorvane && zorvane.ready() && zorvane.state().nmView === 'Ingame');
    const start = await p.evaluate(() => zorvane.state().tick);
    await waitP((t) => zorvane.state().tick >= t + 600, start);
    const times = (await p.evaluate(() => zorvane.frameTimes())).sort((a, b) => a - b);
    const px = await p.evaluate(() => `${Module.canvas.width} x ${Module.canvas.height}`);
    const at = (q) => times[Math.min(times.length - 1, Math.floor(times.length * q))].toFixed(2);
    console.log(`run frame at ${px} drawn and shown: median ${at(0.5)} ms, 95th ${at(0.95)} ms, of ${times.length} frames`);
    await ctx.close();
  }
} finally {
  await browser.close();
  server.close();
}
