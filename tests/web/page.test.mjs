// The presentation in the web page, driven as a user would in headless
// Chromium: one browser profile goes from a first start through the
// introduction, the main screen, the viewer, a printout and a round of the
// game, a return with ?continue and the quit question; the canvas is
// compared pixel for pixel with the headless host's snapshots of the same
// states, made here by the desktop build.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { after, before, test } from 'node:test';

import {
  canvasPicture, chapterRecords, commonBytes, countPrintDialogs, mainScreenSnapshots, playRound, printoutText,
  readPicture, runHeadless, samePicture, screenTexts, site as siteFolder, snapshots, startSite, storedFile, storeFile,
  throughIntroduction, titleSnapshot, waitForPicture,
} from './support.mjs';

const fresh = commonBytes('EST', 1, 1, 1);
const damaged = 'EST\r\nkaputt\r\n';
const firstChapterLines = chapterRecords('EST1.TXT');

// The headless host's pictures and texts of the states the page passes through.
const expected = {};
const texts = {};
let printout = '';
let melody = [];

let site;

before(async () => {
  expected.title = titleSnapshot();
  [texts.title] = screenTexts('lumaro', ['1 text @title.txt', '2 quit'], {}, ['title']);
  [texts.latvia] = screenTexts('lumaro', ['2 key Down', '3 text @latvia.txt', '4 quit'],
    { files: { 'COMMON.TMP': fresh } }, ['latvia']);
  expected.main = mainScreenSnapshots(fresh);
  // The viewer's Enter line follows the lines of EST1.TXT.
  const toEnterLine = Array.from({ length: firstChapterLines }, (_, i) => `${(6 + i / 10).toFixed(1)} key Down`);
  const atEnterLine = 7 + firstChapterLines / 10;
  const viewer = runHeadless('lumaro',
    ['1 key Enter', '3 snap @viewer.png', '4 key F3', '5 snap @printed.png', ...toEnterLine,
      `${atEnterLine.toFixed(1)} snap @enter.png`, `${(atEnterLine + 1).toFixed(1)} quit`],
    { files: { 'COMMON.TMP': fresh }, env: { ORVELANT_LPT1: '@lpt1.txt' } });
  expected.viewer = readPicture(join(viewer.work, 'viewer.png'));
  // The first key shows the line marker.
  expected.printed = readPicture(join(viewer.work, 'printed.png'));
  expected.enterLine = readPicture(join(viewer.work, 'enter.png'));
  printout = printoutText(readFileSync(join(viewer.work, 'lpt1.txt'), 'latin1'));
  viewer.remove();
  [expected.fatal] = snapshots('lumaro', ['2 snap @fatal.png', '3 quit'], { files: { 'COMMON.TMP': damaged } },
    ['fatal']);
  const intro = runHeadless('lumaro', ['1 key Space', '40 quit'], { env: { ORVELANT_TONES: '@tones.txt' } });
  // start_s,frequency_hz,duration_s; the page gets the tones, not the silences.
  melody = readFileSync(join(intro.work, 'tones.txt'), 'utf8').trim().split('\n')
    .map((line) => line.split(',').map(Number)).filter(([, frequency]) => frequency > 0);
  intro.remove();
  site = await startSite();
});

after(async () => {
  if (site) await site.close();
});

// The programs' frames since the page was loaded: program and size.
function frames(page) {
  return page.evaluate(() => window.orvelant.frames.map(({ program, width, height }) => ({ program, width, height })));
}

// Presses a key that changes the screen and waits for a frame after it.
async function pressForFrame(page, key) {
  const shown = await page.evaluate(() => window.orvelant.shown);
  await page.keyboard.press(key);
  await page.waitForFunction((before) => window.orvelant.shown > before, shown);
}

test('a classroom session in the page', async (t) => {
  const context = await site.browser.newContext({ acceptDownloads: true });
  // Whether the page kept each key from the browser, seen after the page's handlers.
  await context.addInitScript(() => {
    window.keysSeen = [];
    window.addEventListener('keydown', (event) => {
      setTimeout(() => window.keysSeen.push({ key: event.key, kept: event.defaultPrevented }));
    }, true);
  });
  await countPrintDialogs(context);
  // Every request of the whole session, the service worker's too.
  const requested = [];
  context.on('request', (request) => requested.push(request.url()));
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));

  await t.test('loading the page is a new game: the title on the text screen', async () => {
    await page.goto(site.url);
    await waitForPicture(page, expected.title, { timeout: 10000 });
    // The page knows the program and what its screen says as text.
    await page.waitForFunction((text) => window.orvelant.screenText === text, texts.title);
    assert.equal(await page.evaluate(() => window.orvelant.program), 'LUMARO');
  });

  await t.test('keys lead through the introduction to the main screen', async () => {
    // Space ends the title and each pause of the credits, and on the main
    // screen only redraws it.
    const rate = await throughIntroduction(page, expected.main, () => page.keyboard.press('Space'));
    // The melody reached the speaker as on the desktop: the same tones, each
    // starting where the one before it (and its silence) ends, on the
    // programs' clock that ran `rate` times as fast.
    const tones = await page.evaluate(() => window.orvelant.tones);
    assert.equal(tones.length, melody.length);
    tones.forEach((tone, i) => {
      const [start, frequency, duration] = melody[i];
      assert.equal(tone.frequency.toFixed(2), frequency.toFixed(2), `tone ${i}`);
      assert.equal((tone.duration * rate).toFixed(6), duration.toFixed(6), `tone ${i}`);
      assert.ok(Math.abs((tone.start - tones[0].start) * rate - (start - melody[0][0])) < 1e-6,
        `tone ${i} starts off time`);
    });
  });

  await t.test('a key the page hands in by name is typed as that key', async () => {
    assert.equal(await page.evaluate(() => window.orvelant.press('Down')), true);
    await page.waitForFunction((text) => window.orvelant.screenText === text, texts.latvia);
    assert.match(texts.latvia, /Riga/);
    assert.equal(await page.evaluate(() => window.orvelant.press('Up')), true);
    await waitForPicture(page, expected.main);
    // Tab is the browser's, and a name that is no key is nothing.
    assert.deepEqual(await page.evaluate(() => ['Tab', 'Hoch', ''].map((name) => window.orvelant.press(name))),
      [false, false, false]);
  });

  await t.test('Enter hands over to the viewer, through COMMON.TMP in the browser\'s storage', async () => {
    await page.keyboard.press('Enter');
    await waitForPicture(page, expected.viewer);
    assert.equal(await page.evaluate(() => window.orvelant.program), 'PELIX');
    assert.equal(await storedFile(page, 'COMMON.TMP'), fresh);
    assert.equal(await storedFile(page, 'CHECK.TMP'), 'COMMON.TMP\r\n');
  });

  await t.test('F3 opens the printout in the print view, which saves it as UTF-8 text', async () => {
    await page.keyboard.press('F3');
    await page.locator('#printout').waitFor();
    const [download] = await Promise.all([page.waitForEvent('download'),
      page.getByRole('button', { name: 'Als Datei speichern' }).click()]);
    assert.match(download.suggestedFilename(), /^Ausdruck-\d{8}-\d{6}\.txt$/);
    assert.equal(readFileSync(await download.path(), 'utf8'), printout);
    await page.getByRole('button', { name: 'Schließen' }).click();
    await waitForPicture(page, expected.printed);
  });

  await t.test('Esc leads back to the main screen', async () => {
    await page.keyboard.press('Escape');
    await waitForPicture(page, expected.main);
    assert.equal(await page.evaluate(() => window.orvelant.program), 'LUMARO');
  });

  await t.test('F1, F3, F5 and the arrows are the programs\', not the browser\'s', async () => {
    const keys = ['F1', 'F3', 'F5', 'ArrowDown', 'ArrowUp'];
    await page.evaluate(() => window.keysSeen.splice(0));
    for (const key of keys) await pressForFrame(page, key);
    await waitForPicture(page, expected.main);
    // The last ones: the note of the Esc before may come after the list was emptied.
    await page.waitForFunction((count) => window.keysSeen.length >= count, keys.length);
    assert.deepEqual(
      await page.evaluate((count) => window.keysSeen.slice(-count), keys.length),
      keys.map((key) => ({ key, kept: true })),
    );
  });

  await t.test('a round of the game won opens the second chapter and hands back to the menu', async () => {
    await page.keyboard.press('Enter');
    await waitForPicture(page, expected.viewer);
    // Down to the Enter line; a key typed while the viewer rewrites its
    // window is dropped, so the picture says when it is reached.
    for (let presses = 0; !samePicture(await canvasPicture(page), expected.enterLine); ++presses) {
      assert.ok(presses < 2 * firstChapterLines, 'the Enter line was never reached');
      await pressForFrame(page, 'ArrowDown');
    }
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => window.orvelant.frames.at(-1).program === 'TOMBEL');
    const keyOf = { Up: 'ArrowUp', Down: 'ArrowDown', Left: 'ArrowLeft', Right: 'ArrowRight' };
    await playRound(page, 'EST', (key) => pressForFrame(page, keyOf[key] ?? key));
    await page.keyboard.press('Enter');
    await waitForPicture(page, expected.main);
    assert.equal(await storedFile(page, 'COMMON.TMP'), commonBytes('EST', 2, 1, 1));
    assert.ok(await storedFile(page, 'ZEIT.TMP'));
  });

  await t.test('a reload with ?continue goes straight to the main screen with the saved progress', async () => {
    await page.goto(`${site.url}?continue`);
    await waitForPicture(page, expected.main, { timeout: 10000 });
    const shown = await frames(page);
    assert.ok(shown.every(({ width }) => width === 320), `a text screen was shown: ${JSON.stringify(shown)}`);
    assert.equal(await storedFile(page, 'COMMON.TMP'), commonBytes('EST', 2, 1, 1));
  });

  await t.test('quitting ends the program, and the page starts it again with the choice to go on', async () => {
    await page.keyboard.press('Escape');
    await page.keyboard.press('j');
    await page.keyboard.press('Enter');
    await page.getByText('Das Programm ist beendet.').waitFor();
    // Keys typed on the covers are not for the programs: the arrows would select another country.
    await page.keyboard.press('ArrowDown');
    await page.getByRole('button', { name: 'Neu starten' }).click();
    await page.getByRole('button', { name: 'Weiterspielen' }).waitFor();
    assert.equal(await page.locator('#choice-summary').textContent(), 'Estland gelesen und gespielt');
    // Those typed on the question are not for the programs either.
    await page.keyboard.press('ArrowDown');
    await page.getByRole('button', { name: 'Weiterspielen' }).click();
    await waitForPicture(page, expected.main, { timeout: 10000 });
    await page.waitForTimeout(500);
    await waitForPicture(page, expected.main);
    assert.equal(await page.getByText('Das Programm ist beendet.').isVisible(), false);
  });

  await t.test('a damaged hand-over file in storage gives the fatal report on the canvas', async () => {
    await page.goto(`${site.url}data/files.json`);
    await storeFile(page, 'COMMON.TMP', damaged);
    await page.goto(`${site.url}?continue`);
    await waitForPicture(page, expected.fatal, { timeout: 10000 });
    // The report takes keys after a short pause.
    const ended = page.getByText('Das Programm ist beendet.');
    while (!(await ended.isVisible())) {
      await page.keyboard.press('Space');
      await page.waitForTimeout(200);
    }
  });

  await t.test('"Neues Spiel" removes the saved state and plays the title again', async () => {
    await page.goto(site.url);
    await page.getByRole('button', { name: 'Neues Spiel', exact: true }).waitFor();
    assert.equal(await page.locator('#choice-summary').textContent(), 'Der Spielstand lässt sich nicht lesen');
    await page.getByRole('button', { name: 'Neues Spiel', exact: true }).click();
    await waitForPicture(page, expected.title, { timeout: 10000 });
    assert.equal(await storedFile(page, 'COMMON.TMP'), null);
    // The new game's start check deleted CHECK.TMP, in the storage too.
    assert.equal(await storedFile(page, 'CHECK.TMP'), null);
  });

  await t.test('the page asks nothing of any other site and sets no cookie', async () => {
    const origin = new URL(site.url).origin;
    const elsewhere = requested.filter((url) => !url.startsWith(`${origin}/`) && !url.startsWith(`blob:${origin}/`));
    assert.deepEqual(elsewhere, []);
    assert.ok(requested.length > 40, `only ${requested.length} requests seen`);
    assert.equal(await page.evaluate(() => document.cookie), '');
    assert.deepEqual(await context.cookies(), []);
  });

  assert.deepEqual(errors, []);
  await context.close();
});

test('a page that cannot load its data says so in German', async () => {
  const context = await site.browser.newContext();
  const page = await context.newPage();
  await page.route('**/data/START.BGR', (route) => route.fulfill({ status: 404, body: 'Nicht gefunden' }));
  await page.goto(site.url);
  const failure = page.locator('#failure');
  await failure.waitFor();
  assert.match(await failure.textContent(), /^Die Daten der Präsentation konnten nicht geladen werden \(data\/START\.BGR: 404/);
  await context.close();
});

test('a page opened as a file says that it must come from a web server', async () => {
  const context = await site.browser.newContext();
  const page = await context.newPage();
  await page.goto(pathToFileURL(join(siteFolder, 'index.html')).href);
  const failure = page.locator('#failure');
  await failure.waitFor();
  assert.match(await failure.textContent(), /^Die Seite muss von einem Webserver kommen/);
  assert.equal(await page.locator('#loading').isVisible(), false);
  await context.close();
});
