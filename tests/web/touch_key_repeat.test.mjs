// An arrow of the touch keys held as a keyboard's key is: a tap is one key,
// a hold repeats it after a keyboard's delay at a keyboard's rate, lifting
// the finger stops it, and so does a hand-over to the next program, whose
// keys are others. The page's clock is Playwright's, moved on by the test,
// so the times are exact on a loaded machine too.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { openMainScreen, startSite } from './support.mjs';

let site;
let context;
let page;

before(async () => {
  site = await startSite();
  context = await site.browser.newContext();
  page = await openMainScreen(context, site.url);
  await page.waitForFunction(() => /ESTLAND/.test(window.orvelant.screenText));
  // In the viewer, whose chapter has more lines than the test presses Down
  // and which, unlike the main screen, starts no demonstration of its own.
  await page.evaluate(() => window.orvelant.press('Enter'));
  await page.waitForFunction(() => window.orvelant.step?.step === 'chapter_text');
  await page.getByRole('button', { name: 'Tasten' }).click();
  // Its keys are there before the clock stands still.
  await page.locator('#pad button[data-key="Down"]').waitFor();
  await page.clock.install();
  // From here on the page's time moves only as the test says.
  await page.clock.pauseAt(await page.evaluate(() => Date.now() + 1000));
});

after(async () => {
  await context?.close();
  await site?.close();
});

function downs() {
  return page.evaluate(() => window.orvelant.keys.filter(({ key }) => key === 'Down').length);
}

// Puts a finger (the mouse) on the touch key Down and holds it.
async function holdDown() {
  const box = await page.locator('#pad button[data-key="Down"]').boundingBox();
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  await page.mouse.down();
}

test('a tap on an arrow is one key; held, it repeats after a keyboard\'s delay at a keyboard\'s rate until lifted', async () => {
  // Held this long (ms): how many Downs at least and at most.
  const holds = [[100, 1, 1], [400, 1, 1], [1000, 5, 8], [2000, 13, 18]];
  for (const [held, fewest, most] of holds) {
    const before = await downs();
    await holdDown();
    await page.clock.runFor(held);
    await page.mouse.up();
    await page.clock.runFor(1000);
    const pressed = (await downs()) - before;
    assert.ok(pressed >= fewest && pressed <= most, `held ${held} ms: ${pressed} Downs, not ${fewest} to ${most}`);
  }
});

test('a held arrow stops when the programs hand over to the next, whose keys are others', async () => {
  await holdDown();
  await page.clock.runFor(700);
  await page.evaluate(() => window.orvelant.press('Esc'));
  // The programs run on the page's clock: on with it until the menu is there.
  for (let tries = 0; await page.evaluate(() => window.orvelant.program !== 'LUMARO'); ++tries) {
    assert.ok(tries < 200, 'the menu never came');
    await page.clock.runFor(20);
    await page.waitForTimeout(20);
  }
  const atHandOver = await downs();
  for (let i = 0; i < 20; ++i) {
    await page.clock.runFor(100);
    await page.waitForTimeout(10);
  }
  assert.equal((await downs()) - atHandOver, 0);
  await page.mouse.up();
});
