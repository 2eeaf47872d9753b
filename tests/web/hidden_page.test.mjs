// A hidden page draws nothing while the programs go on: the main screen's
// shimmer and a key's new screen reach neither canvas while the page is
// hidden, and the first look after shows the screen as it is then. The
// clock's ticks do not wake a hidden page: the programs sleep until a key or
// a look, and their clock has gone on meanwhile.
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

test('a hidden page sleeps until a key or a look, and the clock goes on meanwhile', async () => {
  const context = await site.browser.newContext();
  try {
    const page = await openMainScreen(context, site.url);
    await waitForPicture(page, expected.estonia);
    // The programs' clock ten times as fast: the half minute after which the
    // main screen starts the demonstration passes in three seconds.
    await page.evaluate(() => { window.orvelant.clockRate = 10; });
    await setPageHidden(page, true);
    const sleeps = () => page.evaluate(() => window.orvelant.sleeps);
    const asleep = await sleeps();
    await page.waitForTimeout(1000);  // ten seconds of the programs' clock
    assert.ok(await sleeps() - asleep <= 1, `the clock woke the hidden page ${await sleeps() - asleep} times`);

    // A key while hidden is taken at once and answered when the page is seen.
    assert.equal(await page.evaluate(() => window.orvelant.press('Down')), true);
    await page.waitForTimeout(300);
    await setPageHidden(page, false);
    await waitForPicture(page, expected.latvia, { timeout: 2000 });

    // Hidden again for 35 s of the clock without a key: seen again, the
    // main screen knows the half minute is over and shows the demonstration.
    await setPageHidden(page, true);
    await page.waitForTimeout(3500);
    assert.ok(!(await page.evaluate(() => window.orvelant.screenText)).includes('Wozu dient das Programm?'));
    await setPageHidden(page, false);
    // (Had the clock stood still while hidden, that would take three seconds more.)
    await page.waitForFunction(() => window.orvelant.screenText.includes('Wozu dient das Programm?'), null,
      { timeout: 2000 });
  } finally {
    await context.close();
  }
});
