// A window zoomed in 400 % (a laptop's 1280x800 is then 320x200 CSS
// pixels) with the touch keys shown: the page scrolls, never sideways, so
// that every key of the key line and the pad and every button of the page
// can be brought into view and lies there uncovered, the picture keeps a
// size that can be seen, and the start question's buttons can be reached.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { commonBytes, openWithProgress, startSite, storeFile } from './support.mjs';

// Displays zoomed in 400 %: their size in CSS pixels, four display pixels each.
const zoomed = [[320, 200], [341, 192], [480, 270]];
let site;

before(async () => {
  site = await startSite();
});

after(async () => {
  await site?.close();
});

// What of `selector` cannot be scrolled to and pressed: an element not
// wholly in view once scrolled to, or covered there by another; and a page
// wider than the window.
function unreachable(page, selector) {
  return page.evaluate((wanted) => {
    const faults = [];
    if (document.documentElement.scrollWidth > window.innerWidth) faults.push(`the page is ${document.documentElement.scrollWidth} px wide`);
    const elements = [...document.querySelectorAll(wanted)];
    if (elements.length === 0) faults.push(`nothing is ${wanted}`);
    for (const element of elements) {
      element.scrollIntoView({ block: 'nearest', inline: 'nearest' });
      const box = element.getBoundingClientRect();
      const name = element.dataset.key ?? element.textContent.trim();
      if (box.top < -0.5 || box.left < -0.5 || box.bottom > window.innerHeight + 0.5 || box.right > window.innerWidth + 0.5) {
        faults.push(`${name} not wholly in view at ${Math.round(box.top)}`);
        continue;
      }
      const found = document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2);
      if (!element.contains(found)) faults.push(`${name} covered by ${found?.id || found?.tagName}`);
    }
    return faults;
  }, selector);
}

test('zoomed in 400 % with the touch keys, every key and button can be scrolled to and lies uncovered', async (t) => {
  for (const [width, height] of zoomed) {
    await t.test(`${width}x${height}`, async () => {
      const context = await site.browser.newContext({ viewport: { width, height }, deviceScaleFactor: 4 });
      const page = await openWithProgress(context, site.url, commonBytes('EST', 1, 1, 1));
      await page.waitForFunction(() => window.orvelant.step?.step === 'main_screen');
      await page.getByRole('button', { name: 'Tasten' }).click();
      await page.locator('#pad button').first().waitFor();
      assert.deepEqual(await unreachable(page, '#keys > *, #bar > button:not([hidden]), #pad button'), []);
      const picture = await page.locator('#picture').boundingBox();
      assert.ok(picture.height >= height / 2, `a picture of ${picture.width}x${picture.height}`);

      await page.goto(`${site.url}data/files.json`);
      await storeFile(page, 'COMMON.TMP', commonBytes('EST', 1, 1, 1));
      await page.goto(site.url);
      await page.getByRole('button', { name: 'Weiterspielen' }).waitFor();
      assert.deepEqual(await unreachable(page, '#choice button'), []);
      await context.close();
    });
  }
});
