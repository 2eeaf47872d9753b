// Figures of the web page, measured side by side in Chromium on this
// machine, with the site served (gzip) on the loopback address, and the
// same for a second site as the baseline in the same run where one is named
// (ORVELANT_BASELINE_SITE=folder, e.g. an earlier build's build-web/site):
// - the size of build-web/site/ and what one page load transfers for its
//   first picture (the page and its workers, not the service worker);
// - the time from navigation to the title's first picture (fresh profile);
// - the first picture of a page that the service worker's cache gives,
//   with the network gone (where the build has a service worker), with the
//   CPU at full speed and throttled 4 and 6 times (Chromium's emulation of a
//   slow tablet);
// - the hand-over menu -> viewer: from the Enter key to the viewer's first
//   frame on the canvas, at full speed and throttled 4 times, and when the
//   stored COMMON.TMP and CHECK.TMP are in IndexedDB (that goes on in the
//   background);
// - the CPU of the waiting page (the main screen) beside the same work in a
//   plain page and an empty page (both where the site's service worker
//   does not answer): the same work is a canvas of the
//   picture's size in display pixels whose four sides of the selected flag's
//   frame are repainted as often as the main screen's shimmer does (what the
//   browser itself spends on that), in a plain canvas and in a
//   desynchronized one (as the page draws in Chromium), over 10 s, rounds
//   taken in turn: all of Chromium's processes (and by kind of process),
//   and the page's main thread; least, median and most of five rounds;
// - the waiting main screen hidden beside the empty page, all processes,
//   and the pictures drawn while hidden (none is the goal);
// - what a screen reader is told: from Down on the main screen and in the
//   viewer to the announcement of the new country or line, and how many
//   announcements 15 s of the demonstration make (and how many of them
//   repeat one before), where the site announces steps.
//
// The starts and hand-overs of the two sites are taken in turn, round by
// round, as their wall-clock times follow the machine's other load.
//
//   node bench/web_figures.mjs [--headful] [--start]   (build-web/site/ built, npm ci done; see README)
//
// --start measures only the size, the starts and the hand-over, in more
// rounds.
// --headful runs Chromium with a window in an Xvfb of its own, where the
// compositor draws as on a desktop (headless it draws nothing).
import { spawn } from 'node:child_process';
import { readdirSync, statSync } from 'node:fs';
import { join } from 'node:path';

import { chromium } from 'playwright-core';

import { serve } from '../tools/serve-site.mjs';
import { openMainScreen, setPageHidden, site } from '../tests/web/support.mjs';

const idleSeconds = 10;
// Rounds of the waiting pages taken in turn: their figures vary by a tenth
// and more from round to round on a machine that does other work.
const idleRounds = 5;
const afterClose = 3;  // seconds
const onlyStart = process.argv.includes('--start');
// Rounds of the starts from the cache and of the hand-overs.
const startRounds = onlyStart ? 15 : 7;
const handOverRounds = onlyStart ? 20 : 10;

// The main screen's frame around the selected flag, in screen pixels
// (x0, y0, x1, y1 of each side), which its shimmer repaints each tick.
const frameSides = [[18, 15, 102, 15], [18, 66, 102, 66], [18, 16, 18, 65], [102, 16, 102, 65]];

// A canvas of the picture's size in display pixels whose four sides of the
// frame (enlarged as the page enlarges them, a blended pixel beyond each
// edge) are repainted in the shimmer's three colours, one a clock tick; a
// plain canvas, or a desynchronized one (its frames go to the display
// without the compositor), as the page draws where the browser has one.
function sameWorkPage(width, height, desynchronized = false) {
  const across = width / 320;
  const down = height / 200;
  const strips = frameSides.map(([x0, y0, x1, y1]) => {
    const left = Math.max(0, Math.floor(x0 * across) - 1);
    const top = Math.max(0, Math.floor(y0 * down) - 1);
    return [left, top, Math.ceil((x1 + 1) * across) + 1 - left, Math.ceil((y1 + 1) * down) + 1 - top];
  });
  return `<body style="margin:0;background:#000">
<canvas width="${width}" height="${height}" style="width:${width / 2}px;height:${height / 2}px"></canvas>
<script>
const canvas = document.querySelector('canvas');
canvas.style.width = (${width} / devicePixelRatio) + 'px';
canvas.style.height = (${height} / devicePixelRatio) + 'px';
const context = canvas.getContext('2d', { alpha: false, desynchronized: ${desynchronized} });
const strips = ${JSON.stringify(strips)}.map(([x, y, w, h]) => ({ x, y, image: new ImageData(w, h) }));
let step = 0;
setInterval(() => {
  step = (step + 1) % 3;
  const grey = [85, 170, 255][step];
  for (const { x, y, image } of strips) {
    for (let i = 0; i < image.data.length; i += 4) image.data.set([grey, grey, grey, 255], i);
    context.putImageData(image, x, y);
  }
}, 65536 / 1193.182);
</script></body>`;
}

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

// Loads the page in a fresh profile; resolves with the bytes transferred
// (headers and compressed bodies) by the page and its workers, which fetch
// the programs and their data, until the title's first frame (not the
// service worker's copies for the cache, which it fetches meanwhile as far
// as it has got), and the time of that frame.
async function firstStart(browser, url) {
  const context = await browser.newContext();
  const page = await context.newPage();
  const sizes = [];
  context.on('requestfinished', (request) => {
    if (!request.serviceWorker()) sizes.push(request.sizes().catch(() => null));
  });
  await page.goto(url);
  await page.waitForFunction(() => window.orvelant.frames.some((frame) => frame.width === 640));
  const title = await page.evaluate(() => window.orvelant.frames.find((frame) => frame.width === 640).time);
  const finished = (await Promise.all(sizes.splice(0))).filter(Boolean);
  const transferred = finished.reduce((sum, size) => sum + size.responseHeadersSize + size.responseBodySize, 0);
  await context.close();
  return { transferred, title };
}

// A page on the main screen, settled.
async function mainScreen(context, url) {
  const page = await openMainScreen(context, url);
  await page.waitForTimeout(500);
  return page;
}

// A page on the main screen whose once(rate) presses Enter, the CPU slowed
// `rate` times, until the viewer's first frame, and goes back with Esc.
async function handOvers(context, url) {
  const page = await mainScreen(context, url);
  const session = await context.newCDPSession(page);
  return {
    async once(rate) {
      await session.send('Emulation.setCPUThrottlingRate', { rate });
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
      await page.keyboard.press('Escape');
      await page.waitForFunction(() => window.orvelant.frames.at(-1).program === 'LUMARO');
      await session.send('Emulation.setCPUThrottlingRate', { rate: 1 });
      await page.waitForTimeout(300);
      return measured;
    },
    close: () => page.close(),
  };
}

// A page of the site's origin with this content (a worker of its own needs
// an origin), in a context where the site's service worker does not run:
// it would answer the page's address itself, with the server's 404.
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
  // CPU seconds by the kind of process (browser, renderer, GPU, utility).
  const processSeconds = async () => {
    const byType = {};
    for (const { type, cpuTime } of (await system.send('SystemInfo.getProcessInfo')).processInfo) {
      byType[type] = (byType[type] ?? 0) + cpuTime;
    }
    return byType;
  };
  await page.waitForTimeout(1000);
  const atEnd = await meanwhile();
  const [tasks0, processes0] = [await taskSeconds(), await processSeconds()];
  await page.waitForTimeout(idleSeconds * 1000);
  const [tasks1, processes1] = [await taskSeconds(), await processSeconds()];
  const noted = await atEnd();
  await page.close();
  // A closed page's processes work on for a while as they wind down: that
  // is this page's cost, not the next one's.
  await new Promise((done) => { setTimeout(done, afterClose * 1000); });
  const byType = Object.fromEntries(Object.entries(processes1)
    .map(([type, seconds]) => [type, (seconds - (processes0[type] ?? 0)) / idleSeconds]));
  const processes = Object.values(byType).reduce((sum, seconds) => sum + seconds, 0);
  return { processes, byType, tasks: (tasks1 - tasks0) / idleSeconds, noted };
}

// The time of the page's first picture, waited for through the DevTools
// protocol alone: Playwright's own waits put its script of some 300 KB into
// the page, whose compiling (tens of milliseconds on a slowed CPU) would
// count as the page's start.
async function firstPictureTime(session) {
  const { result } = await session.send('Runtime.evaluate', {
    expression: `new Promise((done) => {
      const look = () => (window.orvelant?.frames.length > 0 ? done(window.orvelant.frames[0].time) : setTimeout(look, 20));
      look();
    })`,
    awaitPromise: true,
    returnByValue: true,
  });
  return result.value;
}

// A page whose once(rate) reloads it with the network gone and gives the
// time of its first picture from the service worker's cache, the CPU slowed
// `rate` times, after one visit (the title of a new game: ?new); null when
// the site registers no service worker.
async function offlineStarts(browser, url) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(`${url}?new`);
  await page.waitForFunction(() => window.orvelant.shown > 0);
  const controlled = await page.evaluate(async () => {
    if (!navigator.serviceWorker || !(await navigator.serviceWorker.getRegistration())) return false;
    await navigator.serviceWorker.ready;
    return true;
  });
  if (!controlled) {
    await context.close();
    return null;
  }
  await context.setOffline(true);
  const session = await context.newCDPSession(page);
  return {
    async once(rate) {
      await session.send('Emulation.setCPUThrottlingRate', { rate });
      await page.goto(`${url}?new`);
      return firstPictureTime(session);
    },
    close: () => context.close(),
  };
}

// Chromium with a window in an Xvfb of its own (--headful), or headless.
async function startBrowser() {
  const executablePath = process.env.ORVELANT_CHROMIUM || '/usr/bin/chromium';
  if (!process.argv.includes('--headful')) return { browser: await chromium.launch({ executablePath }), stop() {} };
  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1920x1080x24', '-nolisten', 'tcp'],
    { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  const display = await new Promise((resolve, reject) => {
    let text = '';
    xvfb.stdio[3].on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) resolve(text.trim());
    });
    xvfb.on('exit', () => reject(new Error('Xvfb did not start')));
  });
  const browser = await chromium.launch({ executablePath, headless: false, env: { ...process.env, DISPLAY: `:${display}` } });
  return { browser, stop() { xvfb.kill(); } };
}

const percent = (seconds) => `${(seconds * 100).toFixed(2)} %`;
// Least, median and most.
const spread = (values, show) => {
  const sorted = [...values].sort((a, b) => a - b);
  return `${show(median(sorted))} (${show(sorted[0])}-${show(sorted.at(-1))})`;
};

// Milliseconds from each of `count` presses of the key to the announcement
// after it.
async function announcementDelays(page, key, count) {
  const delays = [];
  for (let i = 0; i < count; ++i) {
    const before = await page.evaluate(() => window.orvelant.announcements.length);
    await page.keyboard.press(key);
    await page.waitForFunction((n) => window.orvelant.announcements.length > n, before);
    delays.push(await page.evaluate(() => window.orvelant.announcements.at(-1).time - window.orvelant.keys.at(-1).time));
    await page.waitForTimeout(200);
  }
  return delays;
}

// The announcements over 15 s of the demonstration, from D.
async function demonstrationAnnouncements(context, url) {
  const page = await mainScreen(context, url);
  const start = await page.evaluate(() => performance.now());
  await page.keyboard.press('d');
  await page.waitForTimeout(15000);
  const said = await page.evaluate((from) => window.orvelant.announcements.filter((a) => a.time > from)
    .map((a) => a.text), start);
  await page.close();
  return { count: said.length, repeated: said.length - new Set(said).size };
}

// What a screen reader is told, where the site announces steps.
async function announcementFigures(context, url, name) {
  const spoken = await mainScreen(context, url);
  if (!(await spoken.evaluate(() => Array.isArray(window.orvelant.announcements)))) {
    await spoken.close();
    console.log(`${name}: the page announces no steps`);
    return;
  }
  const onMainScreen = await announcementDelays(spoken, 'ArrowDown', 9);
  await spoken.keyboard.press('Enter');
  await spoken.waitForFunction(() => window.orvelant.step?.step === 'chapter_text');
  const inViewer = await announcementDelays(spoken, 'ArrowDown', 30);
  await spoken.close();
  const delays = (values) => `median ${ms(median(values))}, max ${ms(Math.max(...values))}`;
  console.log(`${name}: Down to its announcement: main screen ${delays(onMainScreen)}; viewer ${delays(inViewer)}`);
  const demonstration = await demonstrationAnnouncements(context, url);
  console.log(`${name}: 15 s of the demonstration: ${demonstration.count} announcements,`
              + ` ${demonstration.repeated} of them repeated`);
}

// `count` rounds of measure(site) for each site in turn; the values by site.
async function inTurn(sites, count, measure) {
  const values = sites.map(() => []);
  for (let round = 0; round < count; ++round) {
    for (const [i, site] of sites.entries()) values[i].push(await measure(site, i));
  }
  return values;
}

// The size, the starts and the hand-overs of each site ({ name, folder, url }).
async function startFigures(browser, sites) {
  for (const { name, folder } of sites) console.log(`${name}: ${folder}: ${kib(siteBytes(folder))}`);
  const starts = await inTurn(sites, 5, ({ url }) => firstStart(browser, url));
  for (const [i, { name }] of sites.entries()) {
    console.log(`${name}: transferred by a first load (gzip): ${kib(starts[i][0].transferred)}`);
    console.log(`${name}: navigation to the title's first picture, fresh profile: ${spread(starts[i].map((s) => s.title), ms)}`);
  }
  const offline = await Promise.all(sites.map(({ url }) => offlineStarts(browser, url)));
  for (const rate of [1, 4, 6]) {
    const times = await inTurn(sites, startRounds, (site, i) => offline[i]?.once(rate) ?? null);
    for (const [i, { name }] of sites.entries()) {
      console.log(offline[i]
        ? `${name}: first picture from the service worker's cache, network gone, CPU ${rate}x slower: ${spread(times[i], ms)}`
        : `${name}: first picture from the service worker's cache: the site has no service worker`);
    }
  }
  await Promise.all(offline.map((starts) => starts?.close()));

  // A context for each site: two pages of one context would be a window's
  // two tabs, and the one behind hidden.
  const contexts = await Promise.all(sites.map(() => browser.newContext()));
  const pages = [];
  for (const [i, { url }] of sites.entries()) pages.push(await handOvers(contexts[i], url));
  for (const rate of [1, 4]) {
    const measured = await inTurn(sites, handOverRounds, (site, i) => pages[i].once(rate));
    for (const [i, { name }] of sites.entries()) {
      console.log(`${name}: Enter to the viewer's first frame, CPU ${rate}x slower: ${spread(measured[i].map((m) => m.took), ms)};`
                  + ` both files stored after ${spread(measured[i].map((m) => m.writes), ms)}`);
    }
  }
  for (const page of pages) await page.close();
  await Promise.all(contexts.map((context) => context.close()));
}

// The waiting page's figures and what a screen reader is told, of one site.
async function waitingFigures(browser, { name, url }) {
  const context = await browser.newContext();
  const plain = await browser.newContext({ serviceWorkers: 'block' });
  // The picture's size on the display, for the same work.
  const probe = await mainScreen(context, url);
  const size = await probe.evaluate(() => {
    const canvas = document.getElementById('picture');
    const ratio = window.devicePixelRatio || 1;
    return { width: Math.round(canvas.clientWidth * ratio), height: Math.round(canvas.clientHeight * ratio) };
  });
  await probe.close();
  const kinds = {
    'the waiting main screen': () => mainScreen(context, url),
    [`the same four sides in a canvas of ${size.width}x${size.height}`]:
      () => pageOf(plain, url, 'same-work.html', sameWorkPage(size.width, size.height)),
    'the same in a desynchronized canvas':
      () => pageOf(plain, url, 'same-work-desynchronized.html', sameWorkPage(size.width, size.height, true)),
    'an empty page': () => pageOf(plain, url, 'empty.html', '<body></body>'),
    'the main screen hidden': async () => {
      const page = await mainScreen(context, url);
      await setPageHidden(page, true);
      page.shownBefore = await page.evaluate(() => window.orvelant.shown);
      return page;
    },
  };
  const rounds = Object.fromEntries(Object.keys(kinds).map((kind) => [kind, []]));
  for (let round = 0; round < idleRounds; ++round) {
    for (const [kind, open] of Object.entries(kinds)) {
      const page = await open();
      rounds[kind].push(await idleCpu(browser, page.context(), page, async () => async () => (page.shownBefore === undefined
        ? null : (await page.evaluate(() => window.orvelant.shown)) - page.shownBefore)));
    }
  }
  for (const [what, whose] of [['processes', 'all Chromium processes'], ['tasks', 'the page\'s main thread']]) {
    const line = Object.entries(rounds).map(([kind, measured]) => `${kind} ${spread(measured.map((m) => m[what]), percent)}`);
    console.log(`${name}: CPU of one core over ${idleSeconds} s, ${whose}: ${line.join('; ')}`);
  }
  for (const [kind, measured] of Object.entries(rounds)) {
    const types = [...new Set(measured.flatMap((m) => Object.keys(m.byType)))].sort();
    const line = types.map((type) => `${type} ${spread(measured.map((m) => m.byType[type] ?? 0), percent)}`);
    console.log(`${name}: CPU of one core over ${idleSeconds} s by process, ${kind}: ${line.join('; ')}`);
  }
  console.log(`${name}: pictures drawn while hidden: ${rounds['the main screen hidden'].map((m) => m.noted).join(', ')}`);
  await announcementFigures(context, url, name);
  await context.close();
  await plain.close();
}

const { browser, stop } = await startBrowser();
const sites = [{ name: 'this build', folder: site }];
if (process.env.ORVELANT_BASELINE_SITE) sites.push({ name: 'baseline', folder: process.env.ORVELANT_BASELINE_SITE });
for (const one of sites) Object.assign(one, await serve(one.folder, 0));
try {
  await startFigures(browser, sites);
  if (!onlyStart) for (const one of sites) await waitingFigures(browser, one);
} finally {
  await browser.close();
  stop();
  for (const { server } of sites) await new Promise((done) => server.close(done));
}
