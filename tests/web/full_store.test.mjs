// A browser store that is full: IndexedDB aborts each transaction that
// writes when it commits, with every request of it done and none failing.
// The page says once that saving stopped, the programs run on, and what is
// stored stays whole: the stored game is the one from before.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { commonBytes, startSite, storedFile, storeFile } from './support.mjs';

const game = commonBytes('EST', 1, 1, 1);
const savingStopped = 'Der Spielstand kann in diesem Browser nicht gespeichert werden.';
let site;

before(async () => {
  site = await startSite();
});

after(async () => {
  await site?.close();
});

// The stand-in: while window.storeFull is true, a transaction that writes
// is aborted once its last request has succeeded and been handled, as a
// full store aborts it at its commit.
function fullStoreStandIn(fullFromTheStart) {
  window.storeFull = fullFromTheStart;
  const pending = new WeakMap();
  const writes = new WeakSet();
  const counted = (original, writing) => function count(...args) {
    const request = original.apply(this, args);
    const { transaction } = this;
    if (writing) writes.add(transaction);
    pending.set(transaction, (pending.get(transaction) ?? 0) + 1);
    let handler = null;
    Object.defineProperty(request, 'onsuccess', { get: () => handler, set: (value) => { handler = value; } });
    request.addEventListener('success', (event) => {
      pending.set(transaction, pending.get(transaction) - 1);
      handler?.call(request, event);
      if (window.storeFull && writes.has(transaction) && pending.get(transaction) === 0) transaction.abort();
    });
    return request;
  };
  const store = IDBObjectStore.prototype;
  store.put = counted(store.put, true);
  store.delete = counted(store.delete, true);
  store.get = counted(store.get, false);
  store.openCursor = counted(store.openCursor, false);
}

async function noteOf(page) {
  const note = page.locator('#note');
  await note.waitFor();
  return note.textContent();
}

test('a store full from the first visit on: the page says so once and the programs run', { timeout: 60000 }, async () => {
  const context = await site.browser.newContext();
  await context.addInitScript(fullStoreStandIn, true);
  const page = await context.newPage();
  await page.goto(`${site.url}?new`);
  await page.waitForFunction(() => window.orvelant.frames[0]?.width === 640);  // the title
  assert.equal(await noteOf(page), savingStopped);
  assert.equal(await storedFile(page, 'SINN.TXT'), null);
  await context.close();
});

test('a store that becomes full: the page says so once, and the stored game stays the one from before', { timeout: 60000 }, async () => {
  const context = await site.browser.newContext();
  await context.addInitScript(fullStoreStandIn, false);
  const page = await context.newPage();
  await page.goto(`${site.url}?new`);
  await page.waitForFunction(() => window.orvelant.shown > 0);
  await page.goto(`${site.url}data/files.json`);
  await storeFile(page, 'COMMON.TMP', game);

  await page.goto(`${site.url}?continue`);
  await page.waitForFunction(() => window.orvelant.program === 'LUMARO' && window.orvelant.frames.at(-1)?.width === 320);
  await page.evaluate(() => { window.storeFull = true; });
  // Latvia in the viewer: the hand-over writes COMMON.TMP and CHECK.TMP, and back.
  await page.keyboard.press('ArrowDown');
  await page.waitForTimeout(300);
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => window.orvelant.program === 'PELIX');
  await page.waitForTimeout(300);
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => window.orvelant.program === 'LUMARO');
  assert.equal(await noteOf(page), savingStopped);

  await page.evaluate(() => { window.storeFull = false; });
  assert.equal(await storedFile(page, 'COMMON.TMP'), game);
  await page.goto(site.url);
  await page.getByRole('button', { name: 'Weiterspielen' }).waitFor();
  assert.match(await page.locator('body').textContent(), /Estland gelesen/);
  await context.close();
});
