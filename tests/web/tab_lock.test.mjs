// One tab at a time: a second tab of the site says that the presentation
// is open elsewhere, "Hier fortsetzen" moves the run there as it stands
// (without the start question, whatever the address says), and the first
// tab stops, says where it went, and writes nothing more to the store; a
// later load of either tab asks as every load does.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { chromium } from 'playwright-core';

import { serve } from '../../tools/serve-site.mjs';
import { commonBytes, site, storedFile, storeFile } from './support.mjs';

const profile = mkdtempSync(join(tmpdir(), 'orvelant-tabs-'));
const game = commonBytes('EST', 1, 1, 1);
let server;
let url;
let context;

before(async () => {
  ({ server, url } = await serve(site, 0));
  context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.ORVELANT_CHROMIUM || '/usr/bin/chromium',
  });
});

after(async () => {
  await context?.close();
  if (server) await new Promise((done) => server.close(done));
  rmSync(profile, { recursive: true, force: true });
});

// The stored time of each file of the folder, and the tab that holds the store: a write changes them.
function storedTimes(page) {
  return page.evaluate(async () => {
    const db = await new Promise((done) => {
      const request = indexedDB.open('/orvelant');
      request.onsuccess = () => done(request.result);
    });
    const store = db.transaction('FILE_DATA').objectStore('FILE_DATA');
    const [keys, entries] = await Promise.all([store.getAllKeys(), store.getAll()].map((request) =>
      new Promise((done) => { request.onsuccess = () => done(request.result); })));
    db.close();
    return Object.fromEntries(keys.map((key, i) => [key, entries[i]?.timestamp?.getTime?.() ?? String(entries[i])]));
  });
}

// The page went on with the stored game at once: the main screen, no text
// screen of a new game before it and no start question.
async function wentOnAsItStood(page) {
  await page.waitForFunction(() => window.orvelant.frames.at(-1)?.width === 320 && window.orvelant.program === 'LUMARO');
  assert.deepEqual(await page.evaluate(() => [...new Set(window.orvelant.frames.map(({ width }) => width))]), [320]);
  assert.equal(await page.locator('#choice').isVisible(), false);
  assert.equal(await storedFile(page, 'COMMON.TMP'), game);
}

test('a second tab moves the run to itself, and the first one then writes nothing', { timeout: 120000 }, async () => {
  const first = context.pages()[0] || (await context.newPage());
  await first.goto(`${url}?new`);
  await first.waitForFunction(() => window.orvelant.shown > 0);
  await first.goto(`${url}data/files.json`);
  await storeFile(first, 'COMMON.TMP', game);
  await first.goto(url);
  await first.getByRole('button', { name: 'Weiterspielen' }).click();
  await first.waitForFunction(() => window.orvelant.frames.at(-1)?.width === 320);

  // ?new would drop the stored game if it were a load of its own.
  const second = await context.newPage();
  await second.goto(`${url}?new`);
  await second.getByText('Die Präsentation ist schon in einem anderen Tab geöffnet.').waitFor();
  assert.equal(await second.evaluate(() => window.orvelant.shown), 0);

  await second.getByRole('button', { name: 'Hier fortsetzen' }).click();
  await first.getByText('Die Präsentation läuft jetzt in einem anderen Tab.').waitFor();
  await wentOnAsItStood(second);

  // Enter typed in the first tab would hand over to the viewer, writing COMMON.TMP and CHECK.TMP.
  const before = await storedTimes(second);
  await first.bringToFront();
  await first.focus('#picture');
  await first.keyboard.press('Enter');
  await first.waitForTimeout(1500);
  assert.deepEqual(await storedTimes(second), before);
  assert.equal(await first.evaluate(() => window.orvelant.program), 'LUMARO');

  // The second one stores as before.
  await second.bringToFront();
  await second.keyboard.press('Enter');
  await second.waitForFunction(() => window.orvelant.program === 'PELIX');
  await second.waitForFunction(async (times) => {
    const db = await new Promise((done) => {
      const request = indexedDB.open('/orvelant');
      request.onsuccess = () => done(request.result);
    });
    const entry = await new Promise((done) => {
      const request = db.transaction('FILE_DATA').objectStore('FILE_DATA').get('/orvelant/COMMON.TMP');
      request.onsuccess = () => done(request.result);
    });
    db.close();
    return entry.timestamp.getTime() !== times['/orvelant/COMMON.TMP'];
  }, before, { polling: 200 });
  assert.equal(await storedFile(second, 'COMMON.TMP'), game);
});

test('"Hier fortsetzen" in the tab that lost the run takes it back as it stands', { timeout: 120000 }, async () => {
  const [first, second] = context.pages().slice(-2);
  await first.bringToFront();
  await first.getByRole('button', { name: 'Hier fortsetzen' }).click();
  await second.getByText('Die Präsentation läuft jetzt in einem anderen Tab.').waitFor();
  await wentOnAsItStood(first);
  assert.equal(await first.locator('#elsewhere').isVisible(), false);
});

test('a later load of either tab goes as its address says, as every load does', { timeout: 120000 }, async () => {
  const [first, second] = context.pages().slice(-2);
  // The first one's plain address asks.
  await first.reload();
  await first.getByRole('button', { name: 'Weiterspielen' }).waitFor();
  assert.equal(await first.evaluate(() => window.orvelant.shown), 0);
  await first.getByRole('button', { name: 'Weiterspielen' }).click();
  await wentOnAsItStood(first);
  // The second one's ?new begins anew, once the first has gone.
  await first.close();
  await second.reload();
  await second.waitForFunction(() => window.orvelant.frames[0]?.width === 640);
  assert.equal(await storedFile(second, 'COMMON.TMP'), null);
});
