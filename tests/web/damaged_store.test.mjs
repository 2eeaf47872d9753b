// A damaged entry in the browser's store (no contents, a timestamp or mode
// that is none) is dropped and said once; the folder loads without it and
// saving goes on: the next hand-over's file is there after a reload.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { commonBytes, startSite, storedFile, storeFile } from './support.mjs';

const game = commonBytes('EST', 1, 1, 1);
let site;

before(async () => {
  site = await startSite();
});

after(async () => {
  await site?.close();
});

// Puts a raw entry for a file of the folder into the store.
function putEntry(page, name, entry) {
  return page.evaluate(async ({ key, entry }) => {
    const db = await new Promise((done) => {
      const request = indexedDB.open('/orvelant');
      request.onsuccess = () => done(request.result);
    });
    const value = { ...entry };
    if (value.timestamp === 'now') value.timestamp = new Date();
    if (value.contents) value.contents = Uint8Array.from(value.contents, (c) => c.charCodeAt(0));
    await new Promise((done, failed) => {
      const transaction = db.transaction('FILE_DATA', 'readwrite');
      transaction.objectStore('FILE_DATA').put(value, key);
      transaction.oncomplete = done;
      transaction.onerror = () => failed(transaction.error);
    });
    db.close();
  }, { key: `/orvelant/${name}`, entry });
}

const damages = [
  ['without contents', { timestamp: 'now', mode: 0o100666 }],
  ['with a timestamp that is no time', { timestamp: 'gestern', mode: 0o100666, contents: 'x' }],
  ['with a mode that is no number', { timestamp: 'now', mode: 'rw', contents: 'x' }],
  ['with a mode that is neither file nor folder', { timestamp: 'now', mode: 0o020666, contents: 'x' }],
];

for (const [kind, entry] of damages) {
  test(`an entry ${kind} is dropped, and saving goes on`, async () => {
    const context = await site.browser.newContext();
    const page = await context.newPage();
    await page.goto(`${site.url}?new`);
    await page.waitForFunction(() => window.orvelant.shown > 0);
    await page.goto(`${site.url}data/files.json`);
    await storeFile(page, 'COMMON.TMP', game);
    await putEntry(page, 'CHECK.TMP', entry);

    await page.goto(`${site.url}?continue`);
    const note = page.locator('#note');
    await note.waitFor();
    assert.equal(await note.textContent(), 'Beschädigt im Speicher des Browsers und daher verworfen: CHECK.TMP.');
    // The main screen, and a hand-over to the viewer and back.
    await page.waitForFunction(() => window.orvelant.program === 'LUMARO' && window.orvelant.frames.at(-1)?.width === 320);
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => window.orvelant.program === 'PELIX');
    await page.waitForTimeout(300);
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => window.orvelant.program === 'LUMARO');

    await page.goto(site.url);
    await page.getByRole('button', { name: 'Weiterspielen' }).waitFor();
    assert.equal(await storedFile(page, 'CHECK.TMP'), 'COMMON.TMP\r\n');
    assert.equal(await storedFile(page, 'COMMON.TMP'), game);
    assert.equal(await note.isVisible(), false);
    await context.close();
  });
}

test('a hand-over file without contents is dropped: a new game, stored as any other', async () => {
  const context = await site.browser.newContext();
  const page = await context.newPage();
  await page.goto(`${site.url}?new`);
  await page.waitForFunction(() => window.orvelant.shown > 0);
  await page.goto(`${site.url}data/files.json`);
  await storeFile(page, 'CHECK.TMP', 'COMMON.TMP\r\n');
  await putEntry(page, 'COMMON.TMP', { timestamp: 'now', mode: 0o100666 });
  await page.goto(site.url);
  await page.locator('#note').waitFor();
  // Nothing is left to go on with: the title of a new game, whose start check empties CHECK.TMP in the store.
  await page.waitForFunction(() => window.orvelant.frames[0]?.width === 640);
  assert.equal(await storedFile(page, 'COMMON.TMP'), null);
  assert.equal(await storedFile(page, 'CHECK.TMP'), null);
  await context.close();
});
