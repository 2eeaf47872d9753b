// What the user sees of the screen at several window sizes and pixel
// ratios: taken from a screenshot of the shown picture, every screen pixel
// is an even block (the display pixels that show it alone differ by one at
// most from one pixel to the next), with one blended display pixel at most
// between two blocks, while canvas#screen holds the headless host's
// picture exactly.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { PNG } from 'pngjs';

import { canvasPicture, commonBytes, openMainScreen, readPicture, runHeadless, startSite, waitForPicture } from './support.mjs';

const palette = [0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
  0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff];

let site;
let viewer;  // the viewer's first screen, which stands still

before(async () => {
  const run = runHeadless('lumaro', ['1 key Enter', '3 snap @viewer.png', '4 quit'],
    { files: { 'COMMON.TMP': commonBytes('EST', 1, 1, 1) } });
  try {
    viewer = readPicture(join(run.work, 'viewer.png'));
  } finally {
    run.remove();
  }
  site = await startSite();
});

after(async () => {
  if (site) await site.close();
});

// The shown picture's display pixels, cut from a screenshot of the page
// where the browser puts the canvas (its box in display pixels).
async function shownPicture(page) {
  const box = await page.evaluate(() => {
    const rect = document.getElementById('picture').getBoundingClientRect();
    const ratio = window.devicePixelRatio;
    const [left, top] = [Math.round(rect.left * ratio), Math.round(rect.top * ratio)];
    return { left, top, width: Math.round(rect.right * ratio) - left, height: Math.round(rect.bottom * ratio) - top };
  });
  const png = PNG.sync.read(await page.screenshot());
  const at = (x, y) => {
    const i = ((box.top + y) * png.width + box.left + x) * 4;
    return png.data[i] << 16 | png.data[i + 1] << 8 | png.data[i + 2];
  };
  return { width: box.width, height: box.height, at };
}

// One axis of the shown picture against the screen: `along` gives a pixel
// by its place along the axis and across it. Display lines through the
// middle of each screen pixel across sample each display pixel along; one
// that matches a screen pixel's samples shows it alone. Only screen pixels
// that differ from both neighbours can be told apart, and are measured.
function blocksAlong(shown, screen) {
  const samples = Array.from({ length: screen.across }, (_, k) => Math.floor((k + 0.5) * shown.across / screen.across));
  const shownLine = (j) => samples.map((s) => shown.at(j, s)).join();
  const screenLine = (i) => Array.from({ length: screen.across }, (_, k) => screen.at(i, k)).join();
  const lines = Array.from({ length: screen.length }, (_, i) => screenLine(i));
  const shownLines = Array.from({ length: shown.length }, (_, j) => shownLine(j));
  const ratio = shown.length / screen.length;
  const told = (i) => i > 0 && i + 1 < screen.length && lines[i] !== lines[i - 1] && lines[i] !== lines[i + 1];
  const solid = (i) => {
    const found = [];
    for (let j = Math.max(0, Math.floor((i - 1) * ratio)); j < Math.min(shown.length, Math.ceil((i + 2) * ratio)); ++j) {
      if (shownLines[j] === lines[i]) found.push(j);
    }
    return found;
  };
  const sizes = [];
  const between = [];
  const apart = [];
  for (let i = 1; i + 1 < screen.length; ++i) {
    if (!told(i)) continue;
    const pixels = solid(i);
    sizes.push(pixels.length);
    if (pixels.length && pixels.at(-1) - pixels[0] + 1 !== pixels.length) apart.push(i);
    if (told(i + 1) && pixels.length) {
      const next = solid(i + 1);
      if (next.length) between.push(next[0] - pixels.at(-1) - 1);
    }
  }
  return { sizes, between, apart, ratio };
}

function checkAxis(name, { sizes, between, apart, ratio }) {
  assert.ok(sizes.length >= 40, `${name}: only ${sizes.length} screen pixels could be told apart`);
  const [smallest, largest] = [Math.min(...sizes), Math.max(...sizes)];
  assert.ok(largest - smallest <= 1, `${name}: blocks of ${smallest} to ${largest} display pixels`);
  assert.ok(smallest >= Math.floor(ratio) - 1 && largest <= Math.ceil(ratio),
    `${name}: blocks of ${smallest} to ${largest} display pixels for ${ratio.toFixed(3)} each`);
  assert.ok(between.length > 0 && Math.min(...between) >= 0 && Math.max(...between) <= 1,
    `${name}: ${Math.min(...between)} to ${Math.max(...between)} display pixels between two blocks`);
  assert.deepEqual(apart, [], `${name}: blocks in pieces`);
}

// Windows of laptops, a tablet and a classroom display, a high-density
// laptop, a phone, and the ratios of displays set to 125 % and 150 %.
const sizes = [
  { width: 1280, height: 800, scale: 1 },
  { width: 1024, height: 768, scale: 1 },
  { width: 1366, height: 768, scale: 1 },
  { width: 2560, height: 1440, scale: 1 },
  { width: 1280, height: 800, scale: 2 },
  { width: 390, height: 844, scale: 3 },
  { width: 1366, height: 768, scale: 1.25 },
  { width: 1366, height: 768, scale: 1.5 },
];

for (const { width, height, scale } of sizes) {
  test(`even blocks in a window of ${width}x${height} CSS pixels at a pixel ratio of ${scale}`, async () => {
    const context = await site.browser.newContext({ viewport: { width, height }, deviceScaleFactor: scale });
    try {
      const page = await openMainScreen(context, site.url);
      await page.keyboard.press('Enter');
      await waitForPicture(page, viewer);
      const screen = await canvasPicture(page);
      const colour = (x, y) => palette[parseInt(screen.pixels[y * screen.width + x], 16)];
      // The worker draws on its own time: the last look decides.
      let failure;
      for (let look = 0; look < 10; ++look) {
        const shown = await shownPicture(page);
        try {
          checkAxis('columns', blocksAlong(
            { length: shown.width, across: shown.height, at: (j, s) => shown.at(j, s) },
            { length: screen.width, across: screen.height, at: (i, k) => colour(i, k) }));
          checkAxis('rows', blocksAlong(
            { length: shown.height, across: shown.width, at: (j, s) => shown.at(s, j) },
            { length: screen.height, across: screen.width, at: (i, k) => colour(k, i) }));
          failure = null;
          break;
        } catch (error) {
          failure = error;
          await page.waitForTimeout(200);
        }
      }
      if (failure) throw failure;
    } finally {
      await context.close();
    }
  });
}
