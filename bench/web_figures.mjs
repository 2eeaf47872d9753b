// Figures of the web page, measured side by side in headless Chromium on
// this machine, with the site served (gzip) on the loopback address:
// - the size of build-web/site/ and what one page load transfers;
// - the time from navigation to the title's first picture (fresh profile);
// - the hand-over menu -> viewer: from the Enter key to the viewer's first
//   frame on the canvas, and when the stored COMMON.TMP and CHECK.TMP are
//   in IndexedDB (that goes on in the background);
// - the CPU of the idle page (main screen waiting) against an empty page
//   and a page that only repaints a box of a canvas as often as the main
//   screen's shimmer does (what the browser itself spends on that), over
//   10 s: all of Chromium's processes, and the page's main thread.
//
//   node bench/web_figures.mjs        (build-web/site/ built, npm ci done; see README)
import { readdirSync, statSync } from 'node:fs';
import { join } from 'node:path';

import { openMainScreen, site, startSite } from '../tests/web/support.mjs';

const idleSeconds = 10;

// The page's canvas at the same size, a box of the selected flag's frame
// repainted in the shimmer's three colours, one a clock tick.
const repaintingPage = `<body style="margin:0;background:#000">
<canvas width="320" height="200" style="width:907px;height:680px;image-rendering:pixelated"></canvas>
<script>
const context = document.querySelector('canvas').getContext('2d', { alpha: false });
const box = new ImageData(85, 52);
let step = 0;
setInterval(() => {
  step = (step + 1) % 3;
  const grey = [85, 170, 255][step];
  for (let i = 0; i < box.data.length; i += 4) box.data.set([grey, grey, grey, 255], i);
  context.putImageData(box, 18, 16);
}, 65536 / 1193.182);
</script></body>`;

function siteBytes(folder) {
  let total = 0;
  for (const entry of readdirSync(folder, { withFileTypes: true })) {
    const path = join(folder, entry.name);
    total += entry.isDirectory() ? siteBytes(path) : statSync(path).size;
  }
  return total;
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

const ms = (value) => `${value.toFixed(1)} ms`;
const kib = (bytes) => `${(bytes / 1024).toFixed(0)} KiB (${bytes} bytes)`;

// Loads the page in a fresh profile; resolves with the bytes transferred and
// the time of the title's first frame.
async function firstStart(browser, url) {
  const context = await browser.newContext();
  const page = await context.newPage();
  const session = await context.newCDPSession(page);
  await session.send('Network.enable');
  let transferred = 0;
  session.on('Network.loadingFinished', (event) => { transferred += event.encodedDataLength; });
  await page.goto(url);
  await page.waitForFunction(() => window.orvelant.frames.some((frame) => frame.width === 640));
  const title = await page.evaluate(() => window.orvelant.frames.find((frame) => frame.width === 640).time);
  await context.close();
  return { transferred, title };
}

// A page on the main screen, settled.
async function mainScreen(context, url) {
  const page = await openMainScreen(context, url);
  await page.waitForTimeout(500);
  return page;
}

// Enter on the main screen until the viewer's first frame, and back with Esc.
async function handOvers(context, url, count) {
  const page = await mainScreen(context, url);
  const times = [];
  const writes = [];
  for (let i = 0; i < count; ++i) {
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => window.orvelant.frames.at(-1).program === 'PELIX');
    // The page keeps only its latest entries: the writes are those begun after the Enter.
    const storedSince = () => {
      const { keys, syncs } = window.orvelant;
      const enter = keys.findLast((key) => key.key === 'Enter').time;
      return syncs.filter((sync) => sync.time >= enter);
    };
    await page.waitForFunction(`(${storedSince})().length >= 2`);
    const measured = await page.evaluate(`(() => {
      const { frames, keys } = window.orvelant;
      const enter = keys.findLast((key) => key.key === 'Enter').time;
      const viewer = frames.find((frame) => frame.program === 'PELIX' && frame.time > enter).time;
      const stored = Math.max(...(${storedSince})().map((sync) => sync.time + sync.duration));
      return { took: viewer - enter, writes: stored - enter };
    })()`);
    times.push(measured.took);
    writes.push(measured.writes);
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => window.orvelant.frames.at(-1).program === 'LUMARO');
    await page.waitForTimeout(300);
  }
  await page.close();
  return { times, writes };
}

// CPU seconds of all of Chromium's processes and of the page's main thread
// over the idle time, with only this page open.
async function idleCpu(browser, context, open) {
  const system = await browser.newBrowserCDPSession();
  const page = await open();
  const session = await context.newCDPSession(page);
  await session.send('Performance.enable');
  const taskSeconds = async () => (await session.send('Performance.getMetrics')).metrics
    .find((metric) => metric.name === 'TaskDuration').value;
  const processSeconds = async () => (await system.send('SystemInfo.getProcessInfo')).processInfo
    .reduce((sum, process) => sum + process.cpuTime, 0);
  await page.waitForTimeout(1000);
  const [tasks0, processes0] = [await taskSeconds(), await processSeconds()];
  await page.waitForTimeout(idleSeconds * 1000);
  const [tasks1, processes1] = [await taskSeconds(), await processSeconds()];
  await page.close();
  return { processes: (processes1 - processes0) / idleSeconds, tasks: (tasks1 - tasks0) / idleSeconds };
}

const served = await startSite();
try {
  const { browser, url } = served;
  console.log(`site ${site}: ${kib(siteBytes(site))}`);

  const starts = [];
  for (let i = 0; i < 5; ++i) starts.push(await firstStart(browser, url));
  console.log(`transferred by a first load (gzip): ${kib(starts[0].transferred)}`);
  console.log(`navigation to the title's first picture, fresh profile: median ${ms(median(starts.map((s) => s.title)))}`
              + ` (${starts.map((s) => ms(s.title)).join(', ')})`);

  const context = await browser.newContext();
  const { times, writes } = await handOvers(context, url, 10);
  console.log(`Enter to the viewer's first frame: median ${ms(median(times))} (${times.map(ms).join(', ')});`
              + ` both files stored after a median ${ms(median(writes))}`);

  const empty = await idleCpu(browser, context, async () => {
    const page = await context.newPage();
    await page.goto('about:blank');
    return page;
  });
  const repaint = await idleCpu(browser, context, async () => {
    const page = await context.newPage();
    await page.goto(`data:text/html,${encodeURIComponent(repaintingPage)}`);
    return page;
  });
  const idle = await idleCpu(browser, context, () => mainScreen(context, url));
  const percent = (seconds) => `${(seconds * 100).toFixed(2)} %`;
  const line = (what) => `idle main screen ${percent(idle[what])}, empty page ${percent(empty[what])},`
    + ` a canvas repainting the shimmer's box ${percent(repaint[what])} of one core`;
  console.log(`CPU over ${idleSeconds} s, all Chromium processes: ${line('processes')}`);
  console.log(`CPU over ${idleSeconds} s, the page's main thread: ${line('tasks')}`);
  await context.close();
} finally {
  await served.close();
}
