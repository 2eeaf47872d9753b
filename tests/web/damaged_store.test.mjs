// A damaged entry in the browser's store (no contents, a timestamp or mode
// that is none), or one that has no place in the folder (under a folder
// that is not stored, or under a file), is dropped and said once; the
// folder loads without it, the stored game is found, and saving goes on:
// the next hand-over's file is there after a reload. A folder where the
// hand-over file belongs is moved aside whole, and a new game starts.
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

// Puts raw entries for files and folders of the folder into the store.
function putEntries(page, entries) {
  return page.evaluate(async (entries) => {
    const db = await new Promise((done) => {
      const request = indexedDB.open('/orvelant');
      request.onsuccess = () => done(request.result);
    });
    await new Promise((done, failed) => {
      const transaction = db.transaction('FILE_DATA', 'readwrite');
      for (const [name, entry] of entries) {
        const value = { ...entry };
        if (value.timestamp === 'now') value.timestamp = new Date();
        if (value.contents) value.contents = Uint8Array.from(value.contents, (c) => c.charCodeAt(0));
        transaction.objectStore('FILE_DATA').put(value, `/orvelant/${name}`);
      }
      transaction.oncomplete = done;
      transaction.onerror = () => failed(transaction.error);
    });
    db.close();
  }, entries);
}

const putEntry = (page, name, entry) => putEntries(page, [[name, entry]]);

const aFile = { timestamp: 'now', mode: 0o100666, contents: 'x' };
const aFolder = { timestamp: 'now', mode: 0o40777 };

// What is put beside the stored game, and the names the note gives.
const damages = [
  ['without contents', [['CHECK.TMP', { timestamp: 'now', mode: 0o100666 }]], 'CHECK.TMP'],
  ['with a timestamp that is no time', [['CHECK.TMP', { timestamp: 'gestern', mode: 0o100666, contents: 'x' }]], 'CHECK.TMP'],
  ['with a mode that is no number', [['CHECK.TMP', { timestamp: 'now', mode: 'rw', contents: 'x' }]], 'CHECK.TMP'],
  ['with a mode that is neither file nor folder', [['CHECK.TMP', { timestamp: 'now', mode: 0o020666, contents: 'x' }]], 'CHECK.TMP'],
  // Entries that are whole but have no place in the folder; these sort before COMMON.TMP.
  ['whose folder is not stored', [['ALT/NOTIZ.TXT', aFile]], 'ALT/NOTIZ.TXT'],
  ['of a folder whose folder is not stored, with what is in it', [['ALT/UNTEN', aFolder], ['ALT/UNTEN/NOTIZ.TXT', aFile]],
    'ALT/UNTEN, ALT/UNTEN/NOTIZ.TXT'],
  ['under a file', [['COMMON.TMP/NOTIZ.TXT', aFile]], 'COMMON.TMP/NOTIZ.TXT'],
];

// Whether a note is a status message whose text reads over any picture: on
// a background of its own, with a contrast of at least 4.5:1.
function readability(note) {
  return note.evaluate((element) => {
    const style = getComputedStyle(element);
    const [text, background] = [style.color, style.backgroundColor].map((colour) => colour.match(/[\d.]+/g).map(Number));
    const luminance = ([red, green, blue]) => [red, green, blue]
      .map((value) => value / 255).map((c) => (c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4))
      .reduce((sum, c, i) => sum + c * [0.2126, 0.7152, 0.0722][i], 0);
    const [light, dark] = [luminance(text), luminance(background)].sort((a, b) => b - a);
    return {
      role: element.getAttribute('role'),
      opaque: (background[3] ?? 1) === 1,
      contrast: (light + 0.05) / (dark + 0.05) >= 4.5,
    };
  });
}

for (const [kind, entries, names] of damages) {
  test(`an entry ${kind} is dropped, the stored game is found, and saving goes on`, async () => {
    const context = await site.browser.newContext();
    const page = await context.newPage();
    await page.goto(`${site.url}?new`);
    await page.waitForFunction(() => window.orvelant.shown > 0);
    await page.goto(`${site.url}data/files.json`);
    await storeFile(page, 'COMMON.TMP', game);
    await putEntries(page, entries);

    await page.goto(`${site.url}?continue`);
    const note = page.locator('#note');
    await note.waitFor();
    assert.equal(await note.textContent(), `Beschädigt im Speicher des Browsers und daher verworfen: ${names}.`);
    assert.deepEqual(await readability(note), { role: 'status', opaque: true, contrast: true });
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
    // What was dropped stays away (CHECK.TMP the hand-over wrote anew).
    for (const [name] of entries.filter(([name]) => name !== 'CHECK.TMP')) assert.equal(await storedFile(page, name), null, name);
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

for (const address of ['', '?new']) {
  test(`a folder COMMON.TMP with a file in it is moved aside whole, and a load of "${address}" starts a new game`, async () => {
    const context = await site.browser.newContext();
    const page = await context.newPage();
    await page.goto(`${site.url}?new`);
    await page.waitForFunction(() => window.orvelant.shown > 0);
    await page.goto(`${site.url}data/files.json`);
    await putEntries(page, [['COMMON.TMP', aFolder], ['COMMON.TMP/NOTIZ.TXT', { ...aFile, contents: 'meins' }]]);
    await page.goto(`${site.url}${address}`);
    const note = page.locator('#note');
    await note.waitFor();
    assert.equal(await note.textContent(), 'Im Speicher des Browsers: COMMON.TMP ist ein Ordner und kein Spielstand; '
                 + 'er heißt jetzt COMMON.TMP.beiseite, und nichts darin ist gelöscht.');
    // The title of a new game, and the folder aside with what was in it.
    await page.waitForFunction(() => window.orvelant.frames[0]?.width === 640);
    assert.equal(await storedFile(page, 'COMMON.TMP.beiseite/NOTIZ.TXT'), 'meins');
    assert.equal(await storedFile(page, 'COMMON.TMP/NOTIZ.TXT'), null);
    await context.close();
  });
}
