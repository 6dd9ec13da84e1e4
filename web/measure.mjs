// The page's figures on this machine: node web/measure.mjs PAGE_DIR
// - the first and the second visit on a phone's link (9 Mbit/s, 150 ms each way): the bytes
//   the server sent and the time from navigation to the cover's first frame;
// - a run that steers itself on a 412 x 915 phone at 2.625 device pixels: each frame's work
//   (ticks and drawing) at each width the page may draw with, the frames that outlast the
//   display's 16.7 ms, and the width the page settles on by itself, also with the
//   processor slowed 8 times, with the ticks a second it then keeps.
import { createRequire } from 'node:module';
import { serve } from './serve.mjs';

const { chromium } = createRequire(import.meta.url)('playwright-core');
const pageDir = process.argv[2] || 'build-web/web';
const server = await serve(pageDir);
let sent = 0;
server.on('request', (req, res) => {
  const end = res.end;
  res.end = function (chunk, ...rest) {
    if (chunk) sent += chunk.length;
    return end.call(this, chunk, ...rest);
  };
});
const base = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args: ['--no-sandbox'],
});
const phone = (width, height, deviceScaleFactor) =>
  ({ viewport: { width, height }, deviceScaleFactor, isMobile: true, hasTouch: true });
const wait = (page, fn, arg) => page.waitForFunction(fn, arg, { timeout: 120000, polling: 200 });
const mib = (bytes) => `${(bytes / 1048576).toFixed(2)} MiB`;

async function visits() {
  const context = await browser.newContext(phone(360, 740, 2));
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', {
    offline: false, latency: 150, downloadThroughput: 9e6 / 8, uploadThroughput: 9e6 / 8,
  });
  const visit = async () => {
    sent = 0;
    await page.goto(base);
    await wait(page, () => window.zorvane && zorvane.ready());
    return { ms: await page.evaluate(() => zorvane.firstFrameMs()), bytes: sent };
  };
  const first = await visit();
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  const second = await visit();
  console.log(`first visit: ${mib(first.bytes)} sent, cover's first frame at ${first.ms.toFixed(0)} ms; ` +
    `second visit: ${(second.bytes / 1024).toFixed(1)} KiB sent, first frame at ${second.ms.toFixed(0)} ms ` +
    '(9 Mbit/s, 150 ms)');
  await context.close();
}

async function run(query, throttle = 1) {
  const context = await browser.newContext(phone(412, 915, 2.625));
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await page.goto(`${base}?seed=1&autopilot${query}`);
  await wait(page, () => window.zorvane && zorvane.ready() && zorvane.state().nmView === 'Ingame');
  if (throttle > 1) await cdp.send('Emulation.setCPUThrottlingRate', { rate: throttle });
  await page.waitForTimeout(5000);  // long enough for the width to settle
  const ticks = await page.evaluate(() => new Promise((done) => {
    const t0 = performance.now(), k0 = zorvane.tick();
    setTimeout(() => done(((zorvane.tick() - k0) * 1000) / (performance.now() - t0)), 10000);
  }));
  const times = (await page.evaluate(() => zorvane.frameTimes())).slice(-600).sort((a, b) => a - b);
  const width = await page.evaluate(() => Module.canvas.width);
  const at = (q) => times[Math.min(times.length - 1, Math.floor(times.length * q))].toFixed(2);
  const missed = times.filter((ms) => ms > 1000 / 60).length;
  await context.close();
  return `${width} across: median ${at(0.5)} ms, 95th ${at(0.95)} ms, ${missed} of ${times.length} ` +
    `frames over 16.7 ms, ${ticks.toFixed(1)} ticks a second`;
}

try {
  await visits();
  for (const width of [1080, 900, 720, 540]) console.log(`fixed at ${await run(`&width=${width}`)}`);
  console.log(`by itself, settled at ${await run('')}`);
  console.log(`by itself, processor slowed 8 times, settled at ${await run('', 8)}`);
} finally {
  await browser.close();
  server.close();
}
