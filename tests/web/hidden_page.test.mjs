// A hidden page draws nothing while the programs go on: the main screen's
// shimmer and a key's new screen reach neither canvas while the page is
// hidden, and the first look after shows the screen as it is then.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import {
  canvasPicture, commonBytes, mainScreenSnapshots, openMainScreen, samePicture, setPageHidden, startSite, waitForPicture,
} from './support.mjs';

let site;
const expected = {};

before(async () => {
  // Estonia and Latvia selected, each in the frame's three shimmer colours.
  const stored = commonBytes('EST', 1, 1, 1);
  expected.estonia = mainScreenSnapshots(stored, { at: 3 });
  expected.latvia = mainScreenSnapshots(stored, { keys: ['2 key Down'], at: 3 });
  site = await startSite();
});

after(async () => {
  if (site) await site.close();
});

test('nothing is drawn while the page is hidden, and the next look shows the screen of then', async () => {
  const context = await site.browser.newContext();
  try {
    const page = await openMainScreen(context, site.url);
    await waitForPicture(page, expected.estonia);
    await setPageHidden(page, true);
    const shown = await page.evaluate(() => window.orvelant.shown);
    const before = await canvasPicture(page);
    // The shimmer goes on for a second, then a key selects Latvia.
    await page.waitForTimeout(1000);
    assert.equal(await page.evaluate(() => window.orvelant.press('Down')), true);
    await page.waitForTimeout(1000);
    assert.equal(await page.evaluate(() => window.orvelant.shown), shown, 'pictures were drawn while hidden');
    assert.ok(samePicture(await canvasPicture(page), before), 'the canvas changed while hidden');

    await setPageHidden(page, false);
    await waitForPicture(page, expected.latvia, { timeout: 1000 });
    assert.ok(await page.evaluate(() => window.orvelant.shown) > shown);
  } finally {
    await context.close();
  }
});
