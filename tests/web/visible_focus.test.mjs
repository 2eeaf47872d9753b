// Where the keys go is seen: the picture, which takes the typed keys, shows
// a ring when it has the focus from the keyboard, clear against the page's
// black (3:1 at least) and wholly inside the window, whatever its shape.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { startSite } from './support.mjs';

let site;

before(async () => {
  site = await startSite();
});

after(async () => {
  await site?.close();
});

// The focus ring of the focused element: whether it is drawn, its contrast
// with the page's background, and the parts of it outside the window.
function focusRing(page) {
  return page.evaluate(() => {
    const element = document.activeElement;
    const style = getComputedStyle(element);
    const luminance = (colour) => colour.match(/[\d.]+/g).slice(0, 3).map(Number).map((value) => value / 255)
      .map((c) => (c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4))
      .reduce((sum, c, i) => sum + c * [0.2126, 0.7152, 0.0722][i], 0);
    const [light, dark] = [luminance(style.outlineColor), luminance(getComputedStyle(document.body).backgroundColor)]
      .sort((a, b) => b - a);
    const width = parseFloat(style.outlineWidth);
    const reach = parseFloat(style.outlineOffset) + width;
    const box = element.getBoundingClientRect();
    const outside = [['left', box.left - reach < 0], ['top', box.top - reach < 0],
      ['right', box.right + reach > window.innerWidth], ['bottom', box.bottom + reach > window.innerHeight]]
      .filter(([, out]) => out).map(([side]) => side);
    return {
      focused: element.id,
      drawn: style.outlineStyle !== 'none' && width >= 2,
      contrast: (light + 0.05) / (dark + 0.05) >= 3,
      outside,
    };
  });
}

const windows = [[1280, 720], [1024, 768], [800, 1280], [390, 844]];

test('the picture with the focus from the keyboard shows a ring, clear and inside the window', async () => {
  for (const [width, height] of windows) {
    const context = await site.browser.newContext({ viewport: { width, height } });
    const page = await context.newPage();
    await page.goto(`${site.url}?new`);
    await page.waitForFunction(() => window.orvelant.shown > 0);
    // From a button of the page back to the picture, by the keyboard alone.
    await page.focus('#sound');
    await page.keyboard.press('Shift+Tab');
    while (await page.evaluate(() => document.activeElement.id !== 'picture')) await page.keyboard.press('Shift+Tab');
    assert.deepEqual(await focusRing(page), { focused: 'picture', drawn: true, contrast: true, outside: [] },
      `${width}x${height}`);
    await context.close();
  }
});
