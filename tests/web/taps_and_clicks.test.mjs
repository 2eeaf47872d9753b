// Taps and clicks where they land, by the regions the running step tells: a
// mouse click on the title goes on; a tap on Lithuania's flag selects it and
// a second tap opens it; in the viewer a tap on the fifth line makes it
// current, a swipe up moves on line by line and a tap on the Enter line
// starts the game, where a tap on the ruler puts the pointer there; a tap
// where the step takes nothing presses nothing; with a mouse the pointer
// shows over what takes a click.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import {
  commonBytes, openMainScreen, pointOnPicture, regionOf, startSite, storedFile, waitForStep,
} from './support.mjs';

const touch = { viewport: { width: 1024, height: 768 }, hasTouch: true, isMobile: true };
let site;

before(async () => {
  site = await startSite();
});

after(async () => {
  if (site) await site.close();
});

function keysPressed(page) {
  return page.evaluate(() => window.orvelant.keys.map(({ key }) => key));
}

async function tapOn(page, where) {
  const { x, y } = await pointOnPicture(page, where);
  await page.touchscreen.tap(x, y);
}

// A finger drawn from one screen point to another, in small moves.
async function swipe(page, from, to) {
  const cdp = await page.context().newCDPSession(page);
  const start = await pointOnPicture(page, from);
  const end = await pointOnPicture(page, to);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [start] });
  for (let i = 1; i <= 12; ++i) {
    const point = { x: start.x + ((end.x - start.x) * i) / 12, y: start.y + ((end.y - start.y) * i) / 12 };
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [point] });
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

test('a mouse click on the title goes on, and the pointer shows over what takes a click', async () => {
  const context = await site.browser.newContext({ viewport: { width: 1280, height: 800 } });
  const page = await context.newPage();
  await page.goto(site.url);
  await waitForStep(page, 'title');
  const middle = await pointOnPicture(page, { x: 160, y: 100 });
  await page.mouse.move(middle.x, middle.y);
  assert.equal(await page.locator('#picture').evaluate((canvas) => canvas.style.cursor), 'pointer');
  await page.mouse.click(middle.x, middle.y);
  await waitForStep(page, 'introduction');
  assert.deepEqual(await keysPressed(page), ['Space']);
  await context.close();
});

test('on the main screen the pointer shows over the flags and the fact sheet, not beside them', async () => {
  const context = await site.browser.newContext({ viewport: { width: 1280, height: 800 } });
  const page = await openMainScreen(context, site.url);
  const step = await waitForStep(page, 'main_screen', 'Estland');
  const cursorAt = async (where) => {
    const { x, y } = await pointOnPicture(page, where);
    await page.mouse.move(x, y);
    return page.locator('#picture').evaluate((canvas) => canvas.style.cursor);
  };
  assert.equal(await cursorAt({ box: regionOf(step, 'flag_2').box }), 'pointer');
  assert.equal(await cursorAt({ box: regionOf(step, 'fact_sheet').box }), 'pointer');
  assert.equal(await cursorAt({ x: 5, y: 100 }), '');
  assert.equal(await cursorAt({ box: regionOf(step, 'map').box }), '');
  await context.close();
});

test('a tap on Lithuania\'s flag selects it, a second tap opens it; a tap on the map presses nothing', async () => {
  const context = await site.browser.newContext(touch);
  const page = await openMainScreen(context, site.url);
  const estonia = await waitForStep(page, 'main_screen', 'Estland');
  await tapOn(page, { box: regionOf(estonia, 'map').box });
  await page.waitForTimeout(300);
  assert.deepEqual(await keysPressed(page), []);
  await tapOn(page, { box: regionOf(estonia, 'flag_3').box });
  const lithuania = await waitForStep(page, 'main_screen', 'Litauen');
  // Through the keys a user would press: two Downs, not one Up round the end.
  assert.deepEqual(await keysPressed(page), ['Down', 'Down']);
  await tapOn(page, { box: regionOf(lithuania, 'flag_3').box });
  await waitForStep(page, 'chapter_text');
  assert.equal(await storedFile(page, 'COMMON.TMP'), commonBytes('LIT', 1, 1, 1));
  await context.close();
});

// A chapter of ten lines "Zeile 1" ... "Zeile 10"; the viewer's Enter line is line 11.
const chapter = Array.from({ length: 10 }, (_, i) => `7,${10 * (i + 1)},"Label ${i + 1}","Zeile ${i + 1}"\r\n`).join('');

test('in the viewer a tap on the fifth line makes it current, a swipe moves on, a tap on the Enter line starts the game, whose ruler takes a tap', async () => {
  const context = await site.browser.newContext(touch);
  const page = await openMainScreen(context, site.url, commonBytes('EST', 1, 1, 1), { 'EST1.TXT': chapter });
  await waitForStep(page, 'main_screen', 'Estland');
  await page.keyboard.press('Enter');
  const first = await waitForStep(page, 'chapter_text', 'Zeile 1 von 11');
  const window = regionOf(first, 'text_window');
  await tapOn(page, { x: 100, y: window.box[1] + 4 * window.scale.unit + 3 });
  const fifth = await waitForStep(page, 'chapter_text', 'Zeile 5 von 11: Zeile 5');
  // A finger drawn up three lines' height: three lines on.
  const row = regionOf(fifth, 'current_line').box;
  await swipe(page, { x: 100, y: row[1] + 3 * window.scale.unit + 4 }, { x: 100, y: row[1] + 4 });
  const eighth = await waitForStep(page, 'chapter_text', 'Zeile 8 von 11: Zeile 8');
  assert.deepEqual(await keysPressed(page), ['Enter', 'Down', 'Down', 'Down', 'Down', 'Down', 'Down', 'Down']);
  // A tap on the Enter line walks there and presses Enter.
  const enterLine = regionOf(eighth, 'enter_line');
  assert.equal(enterLine.keys, 'Down Down Down Enter');
  await tapOn(page, { box: enterLine.box });
  await page.waitForFunction(() => window.orvelant.program === 'TOMBEL');
  assert.deepEqual((await keysPressed(page)).slice(-4), ['Down', 'Down', 'Down', 'Enter']);

  // In the game a tap on the ruler puts the pointer where it lands, by its
  // keys: hundreds of years first, then single ones.
  const question = await waitForStep(page, 'question');
  const ruler = regionOf(question, 'time_ruler');
  const x = ruler.scale.at + 2 * ruler.scale.far_unit + 3 * ruler.scale.unit;
  const before = (await keysPressed(page)).length;
  await tapOn(page, { x, y: ruler.box[1] + 20 });
  await page.waitForFunction((want) => window.orvelant.step?.regions[0]?.scale?.at === want, x);
  assert.deepEqual((await keysPressed(page)).slice(before), [ruler.scale.far_more, ruler.scale.far_more,
    ruler.scale.more, ruler.scale.more, ruler.scale.more]);
  await context.close();
});
