// A cover owns the page while it shows (the start question, the print
// view, "Das Programm ist beendet.", the note of a second tab): what lies
// under it, the picture, the key line and the touch keys, can be neither
// reached with Tab, nor heard, nor pressed; once it goes, answered from the
// keyboard, the picture has the focus again.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { commonBytes, countPrintDialogs, startSite, storeFile } from './support.mjs';

// A phone, where the touch keys show from the start.
const phone = { viewport: { width: 412, height: 915 }, isMobile: true, hasTouch: true };
let site;
let context;
let page;

before(async () => {
  site = await startSite();
  context = await site.browser.newContext(phone);
  await countPrintDialogs(context);
  page = await context.newPage();
  await page.goto(`${site.url}?new`);
  await page.waitForFunction(() => window.orvelant.shown > 0);
  await page.goto(`${site.url}data/files.json`);
  await storeFile(page, 'COMMON.TMP', commonBytes('EST', 1, 1, 1));
});

after(async () => {
  await context?.close();
  await site?.close();
});

// What of the picture, the key line and the touch keys a user could still
// reach under the cover: not inert, focused by Tab, or pressed by a tap on
// the first touch key, if there is one to tap.
async function reachableUnderneath(on) {
  const underneath = '#picture, #keys, #keys *, #pad, #pad button';
  const notInert = await on.evaluate((selector) => [...document.querySelectorAll(selector)]
    .filter((element) => !element.closest('[inert]')).map((element) => element.id || element.dataset.key || element.tagName),
  underneath);
  const tabbed = [];
  for (let i = 0; i < 10; ++i) {
    await on.keyboard.press('Tab');
    const focused = await on.evaluate((selector) => document.activeElement.matches(selector) && document.activeElement.id, underneath);
    if (focused !== false) tabbed.push(focused || 'a touch key');
  }
  const keys = await on.evaluate(() => window.orvelant.keys.length);
  const key = on.locator('#pad button').first();
  const box = (await key.count()) > 0 ? await key.boundingBox() : null;
  if (box) await on.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  await on.waitForTimeout(200);
  const pressed = (await on.evaluate(() => window.orvelant.keys.length)) - keys;
  return { notInert, tabbed, pressed, tapped: box !== null };
}

// After the cover went: the picture has the focus and what lay under it is live again.
function afterCover(on) {
  return on.evaluate(() => ({
    focused: document.activeElement.id,
    inert: [...document.querySelectorAll('#picture, #keys, #pad')].filter((element) => element.inert).map((element) => element.id),
  }));
}

// Puts the focus on a cover's button and presses it with Enter.
async function answer(on, name) {
  const button = on.getByRole('button', { name, exact: true });
  await button.focus();
  await on.keyboard.press('Enter');
}

// The covers, whether the touch keys then have keys to tap (a program runs
// under the print view only), how each is reached and how it is answered.
const covers = [
  ['the start question', false, async () => {
    await page.goto(site.url);
    await page.getByRole('button', { name: 'Weiterspielen' }).waitFor();
  }, () => answer(page, 'Weiterspielen')],
  ['the print view', true, async () => {
    await page.waitForFunction(() => /ESTLAND/.test(window.orvelant.screenText));
    await page.locator('#pad button[data-key="Enter"]').tap();
    await page.waitForFunction(() => window.orvelant.program === 'PELIX');
    await page.waitForTimeout(300);
    await page.locator('#pad button[data-key="F3"]').tap();
    await page.locator('#printout').waitFor();
  }, () => page.keyboard.press('Escape')],
  ['"Das Programm ist beendet."', false, async () => {
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => window.orvelant.program === 'LUMARO');
    await page.waitForFunction(() => /ESTLAND/.test(window.orvelant.screenText));
    for (const key of ['Escape', 'j', 'Enter']) await page.keyboard.press(key);
    await page.getByText('Das Programm ist beendet.').tap();
  }, async () => {
    await answer(page, 'Neu starten');
    // The start question that follows is a cover too.
    await answer(page, 'Weiterspielen');
  }],
];

test('under each cover nothing can be reached, and once it goes the picture has the focus', { timeout: 180000 }, async (t) => {
  for (const [cover, withKeys, show, go] of covers) {
    await t.test(cover, async () => {
      await show();
      assert.deepEqual(await reachableUnderneath(page), { notInert: [], tabbed: [], pressed: 0, tapped: withKeys });
      await go();
      await page.waitForFunction(() => !document.querySelector('.cover:not([hidden])'));
      assert.deepEqual(await afterCover(page), { focused: 'picture', inert: [] });
    });
  }
  await t.test('the note of a second tab', async () => {
    const second = await context.newPage();
    await second.goto(site.url);
    await second.getByRole('button', { name: 'Hier fortsetzen' }).waitFor();
    assert.deepEqual(await reachableUnderneath(second), { notInert: [], tabbed: [], pressed: 0, tapped: false });
    await answer(second, 'Hier fortsetzen');
    await second.waitForFunction(() => window.orvelant.program === 'LUMARO');
    assert.deepEqual(await afterCover(second), { focused: 'picture', inert: [] });
    await second.close();
  });
});
