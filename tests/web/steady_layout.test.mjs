// The page holds still: the key line and the touch keys keep their room
// from the start, so filling them in at the first step moves nothing (a
// cumulative layout shift of 0.01 at most, as browsers count it), nor does
// a page that the browser reads in parts and paints in between, and from
// step to step and at every hand-over the picture, the key line and the
// touch keys keep their places, however many keys a step takes.
import assert from 'node:assert/strict';
import { createServer, get } from 'node:http';
import { after, before, test } from 'node:test';

import { commonBytes, openWithProgress, startSite } from './support.mjs';

// Phones upright and across, a small phone, a tablet, a laptop with a mouse.
const devices = {
  'a phone upright': { viewport: { width: 412, height: 823 }, deviceScaleFactor: 1.75, isMobile: true, hasTouch: true },
  'a phone across': { viewport: { width: 823, height: 412 }, deviceScaleFactor: 1.75, isMobile: true, hasTouch: true },
  'a small phone': { viewport: { width: 360, height: 740 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  'a tablet': { viewport: { width: 768, height: 1024 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
  'a laptop': { viewport: { width: 1366, height: 768 } },
};
let site;

before(async () => {
  site = await startSite();
});

after(async () => {
  await site?.close();
});

// The layout shifts of the page as the browser reports them, from its first moment on.
function countShifts() {
  window.layoutShifts = [];
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) {
      window.layoutShifts.push({ value: entry.value, moved: entry.sources.map((source) => source.node?.id || source.node?.nodeName) });
    }
  }).observe({ type: 'layout-shift', buffered: true });
}

// The sum of the layout shifts from the page's first moment until a moment
// after the title's step has filled in the key line and the touch keys.
async function shiftsAtStart(options, url) {
  const context = await site.browser.newContext(options);
  await context.addInitScript(countShifts);
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.orvelant.step?.keys?.length > 0);
  await page.waitForTimeout(1000);
  const shifts = await page.evaluate(() => window.layoutShifts);
  await context.close();
  return { sum: shifts.reduce((total, { value }) => total + value, 0), shifts };
}

test('filling in the key line and the touch keys at the start moves nothing', async (t) => {
  for (const [device, options] of Object.entries(devices)) {
    await t.test(device, async () => {
      const { sum, shifts } = await shiftsAtStart(options, site.url);
      assert.ok(sum <= 0.01, `a layout shift of ${sum.toFixed(4)}: ${JSON.stringify(shifts)}`);
    });
  }
});

// The site with its page's markup cut before `part`, the rest sent a moment
// later, as a slow network or a busy machine brings it to the browser: the
// browser paints what it has read so far.
async function siteInParts(part) {
  const markup = await fetch(site.url).then((answer) => answer.text());
  const cut = markup.indexOf(part);
  assert.ok(cut > 0, `no ${part} in the page`);
  const server = createServer((request, response) => {
    if (request.url === '/') {
      response.writeHead(200, { 'content-type': 'text/html; charset=utf-8' });
      response.write(markup.slice(0, cut));
      setTimeout(() => response.end(markup.slice(cut)), 500);
      return;
    }
    get(new URL(request.url, site.url), (answer) => {
      response.writeHead(answer.statusCode, answer.headers);
      answer.pipe(response);
    });
  });
  await new Promise((listening) => server.listen(0, '127.0.0.1', listening));
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => new Promise((done) => server.close(done)) };
}

test('a page read in parts shows the picture only where it stays once the key line and the touch keys are read', async (t) => {
  for (const part of ['<section id="controls"', '<div id="pad"']) {
    const parts = await siteInParts(part);
    try {
      for (const [device, options] of Object.entries(devices)) {
        await t.test(`${device}, the rest from ${part}>`, async () => {
          const { sum, shifts } = await shiftsAtStart(options, parts.url);
          assert.ok(sum <= 0.01, `a layout shift of ${sum.toFixed(4)}: ${JSON.stringify(shifts)}`);
        });
      }
    } finally {
      await parts.close();
    }
  }
});

// Where the picture, the key line and the touch keys are.
function places(page) {
  return page.evaluate(() => ['picture', 'bar', 'pad'].map((id) => {
    const box = document.getElementById(id).getBoundingClientRect();
    return `${id} ${box.x},${box.y} ${box.width}x${box.height}`;
  }));
}

// Hands keys to the programs as the touch keys do (a typed key would hide
// them), each once the step it leads to has been told (or a moment later:
// a key the viewer takes while it draws is dropped).
async function press(page, ...keys) {
  for (const key of keys) {
    const steps = await page.evaluate(() => window.orvelant.steps.at(-1)?.time);
    await page.evaluate((name) => window.orvelant.press(name), key);
    await page.waitForFunction((time) => window.orvelant.steps.at(-1)?.time !== time, steps, { timeout: 3000 })
      .catch(() => {});
  }
}

function step(page) {
  return page.evaluate(() => `${window.orvelant.step.program} ${window.orvelant.step.step}`);
}

test('from step to step and at every hand-over the picture, the key line and the touch keys keep their places', { timeout: 240000 }, async (t) => {
  for (const [device, options] of Object.entries(devices)) {
    await t.test(device, async () => {
      const context = await site.browser.newContext(options);
      const page = await openWithProgress(context, site.url, commonBytes('EST', 1, 1, 1));
      await page.waitForFunction(() => window.orvelant.step?.step === 'main_screen');
      // Shown with a mouse too, so that every device has them.
      if (await page.locator('#pad').isHidden()) await page.getByRole('button', { name: 'Tasten' }).click();
      const first = await places(page);
      const seen = ['LUMARO main_screen'];
      const looks = [];
      const look = async () => {
        seen.push(await step(page));
        looks.push([seen.at(-1), await places(page)]);
      };
      await press(page, 'Esc');
      await look();
      await press(page, 'N', 'Enter', 'Enter');
      await page.waitForFunction(() => window.orvelant.program === 'PELIX');
      await look();
      await press(page, 'F1');
      await look();
      await press(page, 'F2');
      // Down to the Enter line, where the step offers Enter, and into the game.
      for (let presses = 0; await page.evaluate(() => !window.orvelant.step.keys.some(({ keys }) => keys === 'Enter')); ++presses) {
        assert.ok(presses < 300, 'the Enter line was never reached');
        await press(page, 'Down');
      }
      await look();
      await press(page, 'Enter');
      await page.waitForFunction(() => window.orvelant.program === 'TOMBEL' && window.orvelant.step.keys.length > 0);
      await look();
      await press(page, 'Esc');
      await page.waitForFunction(() => window.orvelant.program === 'LUMARO');
      await look();
      await context.close();
      for (const [where, placed] of looks) assert.deepEqual(placed, first, `${where}, after ${seen.join(', ')}`);
      assert.ok(seen.some((name) => name.startsWith('TOMBEL')), `the game was never reached: ${seen.join(', ')}`);
    });
  }
});
