// Figures of the web page, measured side by side in headless Chromium on
// this machine, with the site served (gzip) on the loopback address:
// - the size of build-web/site/ and what one page load transfers;
// - the time from navigation to the title's first picture (fresh profile);
// - the hand-over menu -> viewer: from the Enter key to the viewer's first
//   frame on the canvas, and when the stored COMMON.TMP and CHECK.TMP are
//   in IndexedDB (that goes on in the background);
// - the first picture of a page that the service worker's cache gives,
//   with the network gone (where the build has a service worker);
// - the CPU of the waiting page (the main screen) beside the same work in a
//   plain page, an empty page, and the same box drawn from an OffscreenCanvas
//   in a worker: the same work is a canvas of the picture's size whose box
//   of the selected flag's frame is repainted as often as the main screen's
//   shimmer does (what the browser itself spends on that), over 10 s, the
//   median of three rounds taken in turn: all of Chromium's processes, and
//   the page's main thread;
// - the page's main thread while the main screen waits, seen and hidden,
//   and the pictures drawn while hidden (none is the goal).
//
//   node bench/web_figures.mjs        (build-web/site/ built, npm ci done; see README)
import { readdirSync, statSync } from 'node:fs';
import { join } from 'node:path';

import { openMainScreen, setPageHidden, site, startSite } from '../tests/web/support.mjs';

const idleSeconds = 10;

// A box of the selected flag's frame repainted into `context` in the
// shimmer's three colours, one a clock tick (script text).
const shimmer = (width, height, x, y) => `
  const box = new ImageData(${width}, ${height});
  let step = 0;
  setInterval(() => {
    step = (step + 1) % 3;
    const grey = [85, 170, 255][step];
    for (let i = 0; i < box.data.length; i += 4) box.data.set([grey, grey, grey, 255], i);
    context.putImageData(box, ${x}, ${y});
  }, 65536 / 1193.182);`;

// The page's canvas at the same size, with the shimmer's box.
const sameWorkPage = `<body style="margin:0;background:#000">
<canvas width="320" height="200" style="width:906px;height:680px;image-rendering:pixelated"></canvas>
<script>
const context = document.querySelector('canvas').getContext('2d', { alpha: false });
${shimmer(85, 52, 18, 16)}
</script></body>`;

// The same box at the picture's size in display pixels, drawn by a worker
// into the canvas as an OffscreenCanvas.
const workerPage = `<body style="margin:0;background:#000">
<canvas width="906" height="680" style="width:906px;height:680px"></canvas>
<script>
const code = ${JSON.stringify(`onmessage = ({ data: canvas }) => {
  const context = canvas.getContext('2d', { alpha: false });
  ${shimmer(241, 177, 51, 54)}
};`)};
const worker = new Worker(URL.createObjectURL(new Blob([code], { type: 'text/javascript' })));
const canvas = document.querySelector('canvas').transferControlToOffscreen();
worker.postMessage(canvas, [canvas]);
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

// A page of the site's origin with this content (a worker of its own needs an origin).
async function pageOf(context, url, name, html) {
  const page = await context.newPage();
  await page.route(`${url}${name}`, (route) => route.fulfill({ contentType: 'text/html', body: html }));
  await page.goto(`${url}${name}`);
  return page;
}

// CPU seconds a second of all of Chromium's processes and of the page's
// main thread over the idle time, with only this page open; `meanwhile`
// runs before the time starts and gives what is to be noted at its end.
async function idleCpu(browser, context, page, meanwhile = async () => () => null) {
  const system = await browser.newBrowserCDPSession();
  const session = await context.newCDPSession(page);
  await session.send('Performance.enable');
  const taskSeconds = async () => (await session.send('Performance.getMetrics')).metrics
    .find((metric) => metric.name === 'TaskDuration').value;
  const processSeconds = async () => (await system.send('SystemInfo.getProcessInfo')).processInfo
    .reduce((sum, process) => sum + process.cpuTime, 0);
  await page.waitForTimeout(1000);
  const atEnd = await meanwhile();
  const [tasks0, processes0] = [await taskSeconds(), await processSeconds()];
  await page.waitForTimeout(idleSeconds * 1000);
  const [tasks1, processes1] = [await taskSeconds(), await processSeconds()];
  const noted = await atEnd();
  await page.close();
  return { processes: (processes1 - processes0) / idleSeconds, tasks: (tasks1 - tasks0) / idleSeconds, noted };
}

// The first picture of a reload with the network gone, from the service
// worker's cache, after one visit (the title of a new game: ?new); null
// when the site registers no service worker.
async function offlineStarts(browser, url, count) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(`${url}?new`);
  await page.waitForFunction(() => window.orvelant.shown > 0);
  const controlled = await page.evaluate(async () => {
    if (!navigator.serviceWorker || !(await navigator.serviceWorker.getRegistration())) return false;
    await navigator.serviceWorker.ready;
    return true;
  });
  const times = [];
  if (controlled) {
    await context.setOffline(true);
    for (let i = 0; i < count; ++i) {
      await page.goto(`${url}?new`);
      await page.waitForFunction(() => window.orvelant.frames.length > 0, null, { timeout: 10000 });
      times.push(await page.evaluate(() => window.orvelant.frames[0].time));
    }
  }
  await context.close();
  return controlled ? times : null;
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
  const offline = await offlineStarts(browser, url, 5);
  console.log(offline
    ? `navigation to the first picture from the service worker's cache, network gone: median ${ms(median(offline))}`
      + ` (${offline.map(ms).join(', ')})`
    : 'first picture from the service worker\'s cache: the site has no service worker');

  const context = await browser.newContext();
  const { times, writes } = await handOvers(context, url, 10);
  console.log(`Enter to the viewer's first frame: median ${ms(median(times))} (${times.map(ms).join(', ')});`
              + ` both files stored after a median ${ms(median(writes))}`);

  const kinds = {
    'the waiting main screen': () => mainScreen(context, url),
    'the same work in a canvas': () => pageOf(context, url, 'same-work.html', sameWorkPage),
    'the same box from an OffscreenCanvas in a worker': () => pageOf(context, url, 'worker-box.html', workerPage),
    'an empty page': () => pageOf(context, url, 'empty.html', '<body></body>'),
  };
  const rounds = Object.fromEntries(Object.keys(kinds).map((kind) => [kind, []]));
  for (let round = 0; round < 3; ++round) {
    for (const [kind, open] of Object.entries(kinds)) rounds[kind].push(await idleCpu(browser, context, await open()));
  }
  const percent = (seconds) => `${(seconds * 100).toFixed(2)} %`;
  for (const [what, name] of [['processes', 'all Chromium processes'], ['tasks', 'the page\'s main thread']]) {
    const line = Object.entries(rounds).map(([kind, measured]) => {
      const values = measured.map((m) => m[what]);
      return `${kind} ${percent(median(values))} (${values.map(percent).join(', ')})`;
    });
    console.log(`CPU of one core over ${idleSeconds} s, ${name}: ${line.join('; ')}`);
  }

  // Hidden as a browser reports a tab in the background (see setPageHidden).
  const seen = await idleCpu(browser, context, await mainScreen(context, url));
  const hiddenPage = await mainScreen(context, url);
  const hidden = await idleCpu(browser, context, hiddenPage, async () => {
    await setPageHidden(hiddenPage, true);
    const shown = await hiddenPage.evaluate(() => window.orvelant.shown);
    return async () => (await hiddenPage.evaluate(() => window.orvelant.shown)) - shown;
  });
  console.log(`the waiting main screen's main thread: seen ${percent(seen.tasks)}, hidden ${percent(hidden.tasks)}`
              + ` of one core; pictures drawn while hidden: ${hidden.noted}`);
  await context.close();
} finally {
  await served.close();
}
