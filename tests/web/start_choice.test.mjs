// A game stored in the browser is never dropped unasked: a plain load asks
// whether to go on with it ("Weiterspielen", with what was read and played)
// or to begin anew ("Neues Spiel", or "Neues Spiel ohne Einführung" at the
// main screen); ?continue, ?new and ?new&skip-intro skip the question.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { commonBytes, startSite, storedFile, storeFile } from './support.mjs';

const stored = commonBytes('LET', 2, 1, 1);
// What a new game at the main screen begins with: the first country, 1, 1, 1.
const startValues = commonBytes('EST', 1, 1, 1);
let site;
let context;
let page;

before(async () => {
  site = await startSite();
  context = await site.browser.newContext();
  page = await context.newPage();
  // A first start makes the stored folder; then a game is put in.
  await page.goto(`${site.url}?new`);
  await page.waitForFunction(() => window.orvelant.shown > 0);
});

after(async () => {
  await context?.close();
  await site?.close();
});

async function withStoredGame() {
  await page.goto(`${site.url}data/files.json`);
  await storeFile(page, 'COMMON.TMP', stored);
}

// The widths of the frames shown so far: 640 is the title's text screen, 320 the main screen.
function firstFrameWidth() {
  return page.waitForFunction(() => window.orvelant.frames[0]?.width).then((handle) => handle.jsonValue());
}

test('a plain load asks first, saying what was read and played, and shows nothing of the programs', async () => {
  await withStoredGame();
  await page.goto(site.url);
  await page.getByRole('button', { name: 'Weiterspielen' }).waitFor();
  assert.equal(await page.locator('#choice-summary').textContent(), 'Estland gelesen und gespielt, Lettland gelesen');
  assert.equal(await page.getByRole('button', { name: 'Neues Spiel', exact: true }).isVisible(), true);
  assert.equal(await page.getByRole('button', { name: 'Neues Spiel ohne Einführung' }).isVisible(), true);
  await page.waitForTimeout(300);
  assert.equal(await page.evaluate(() => window.orvelant.shown), 0);
  assert.equal(await storedFile(page, 'COMMON.TMP'), stored);
});

test('"Weiterspielen" goes to the main screen with the stored game', async () => {
  await page.getByRole('button', { name: 'Weiterspielen' }).click();
  assert.equal(await firstFrameWidth(), 320);
  assert.equal(await storedFile(page, 'COMMON.TMP'), stored);
});

test('"Neues Spiel" plays the title and removes the stored game', async () => {
  await page.goto(site.url);
  await page.getByRole('button', { name: 'Neues Spiel', exact: true }).click();
  assert.equal(await firstFrameWidth(), 640);
  assert.equal(await storedFile(page, 'COMMON.TMP'), null);
});

test('without a stored game a plain load is a new game at once', async () => {
  await page.goto(site.url);
  assert.equal(await firstFrameWidth(), 640);
  assert.equal(await page.locator('#choice').isVisible(), false);
});

test('"Neues Spiel ohne Einführung" opens the main screen with the start values', async () => {
  await withStoredGame();
  await page.goto(site.url);
  await page.getByRole('button', { name: 'Neues Spiel ohne Einführung' }).click();
  assert.equal(await firstFrameWidth(), 320);
  assert.equal(await storedFile(page, 'COMMON.TMP'), startValues);
});

test('?continue, ?new and ?new&skip-intro skip the question', async () => {
  const cases = [['?continue', 320, stored], ['?new', 640, null], ['?new&skip-intro', 320, startValues]];
  for (const [query, width, left] of cases) {
    await withStoredGame();
    await page.goto(`${site.url}${query}`);
    assert.equal(await firstFrameWidth(), width, query);
    assert.equal(await page.locator('#choice').isVisible(), false, query);
    assert.equal(await storedFile(page, 'COMMON.TMP'), left, query);
  }
});
