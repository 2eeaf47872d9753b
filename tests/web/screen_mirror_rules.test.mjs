// The rules of the row mirror (#screen-text), held one by one: a row is
// shown once it has stood still half a second, a row that keeps changing
// only after two seconds still, a row that stays is not taken for changed,
// what the screen said before is never left to read while its row changes,
// and rows the screen no longer has go. The page runs without its programs;
// the test hands the mirror the screen's text as the host would and moves
// the page's clock on itself.
import assert from 'node:assert/strict';
import { after, afterEach, before, beforeEach, test } from 'node:test';

import { startSite } from './support.mjs';

let site;
let context;
let page;

before(async () => {
  site = await startSite();
});

after(async () => {
  await site?.close();
});

// A context of its own for each test, and so a clock of its own.
beforeEach(async () => {
  context = await site.browser.newContext();
  // Without the programs nothing else tells the mirror the screen's text.
  await context.route('**/orvelant.js', (route) => route.abort());
  page = await context.newPage();
  await page.clock.install();
  await page.goto(`${site.url}?new`);
  await page.locator('#failure').waitFor();
  // From here on the page's time moves only as the test says.
  await page.clock.pauseAt(await page.evaluate(() => Date.now() + 1000));
});

afterEach(async () => {
  await context.close();
});

// The screen's text, one entry a row, as the host sends it.
function screen(...rows) {
  return page.evaluate((text) => {
    window.orvelant.programEvents.dispatchEvent(new CustomEvent('screentext', { detail: text }));
  }, `${rows.join('\n')}\n`);
}

// The rows the mirror lets be read now, in their order.
function mirrored() {
  return page.locator('#screen-text > p:not([hidden])').evaluateAll((rows) => rows.map((row) => row.textContent));
}

async function at(milliseconds) {
  await page.clock.runFor(milliseconds);
}

test('a row is shown once it has stood still for half a second, frames left out', async () => {
  await screen('╔══ Hallo ══╗', 'Welt');
  await at(499);
  assert.deepEqual(await mirrored(), []);
  await at(1);
  assert.deepEqual(await mirrored(), ['Hallo', 'Welt']);
});

test('a row that keeps changing is shown only after two seconds still', async () => {
  await screen('Titel', 'Lauf 1');
  await at(300);
  await screen('Titel', 'Lauf 2');
  await at(300);
  await screen('Titel', 'Lauf 3');
  await at(1900);
  assert.deepEqual(await mirrored(), ['Titel']);
  await at(700);
  assert.deepEqual(await mirrored(), ['Titel', 'Lauf 3']);
});

test('a row that stays as it is is not taken for changed while its neighbour runs', async () => {
  for (let i = 0; i < 10; ++i) {
    await screen('Fest', `Lauf ${i}`);
    await at(300);
    if (i >= 2) assert.equal((await mirrored())[0], 'Fest', `after ${(i + 1) * 300} ms`);
  }
});

test('what a row said before is not left to read while it changes', async () => {
  await screen('Alt', 'Bleibt');
  await at(1000);
  assert.deepEqual(await mirrored(), ['Alt', 'Bleibt']);
  await screen('Neu', 'Bleibt');
  await at(400);
  await screen('Neuer', 'Bleibt');
  for (let step = 0; step < 20; ++step) {
    await at(100);
    assert.deepEqual(await mirrored(), ['Bleibt'], `${500 + step * 100} ms after the change`);
  }
  await at(2000);
  assert.deepEqual(await mirrored(), ['Neuer', 'Bleibt']);
});

test('rows the screen no longer has are no longer read', async () => {
  await screen('Eins', 'Zwei', 'Drei');
  await at(1000);
  assert.deepEqual(await mirrored(), ['Eins', 'Zwei', 'Drei']);
  await screen('Eins', 'Zwei');
  await at(600);
  assert.deepEqual(await mirrored(), ['Eins', 'Zwei']);
});
