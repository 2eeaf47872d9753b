// A key is answered by one whole picture: the viewer's Down, moving the
// line marker and scrolling the chapter window line by line, reaches the
// page as exactly one picture each time, never a half-drawn window first.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { openMainScreen, startSite } from './support.mjs';

let site;

before(async () => {
  site = await startSite();
});

after(async () => {
  if (site) await site.close();
});

test('every Down in the viewer is answered by one picture, also where it scrolls', async () => {
  const context = await site.browser.newContext();
  try {
    const page = await openMainScreen(context, site.url);
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => window.orvelant.program === 'PELIX');
    await page.waitForTimeout(500);
    const pictures = [];
    for (let press = 0; press < 30; ++press) {
      const shown = await page.evaluate(() => window.orvelant.shown);
      await page.keyboard.press('ArrowDown');
      await page.waitForFunction((before) => window.orvelant.shown > before, shown);
      await page.waitForTimeout(150);
      pictures.push(await page.evaluate((before) => window.orvelant.shown - before, shown));
    }
    assert.deepEqual(pictures, new Array(30).fill(1));
  } finally {
    await context.close();
  }
});
