// The text of the screen for reading by hand (#screen-text): the rows the
// headless host's text action writes, without the drawing characters, on
// Latvia's fact sheet, in the viewer's chapter window and label row, in the
// quit question and on the end-of-game screen; the running lines of the
// demonstration are left out and the mirror changes at most a few times a
// second. It is no live region: what a screen reader hears is the steps'
// (screen_reader.test.mjs).
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { commonBytes, openWithProgress, screenTexts, startSite } from './support.mjs';

const fresh = commonBytes('EST', 1, 1, 1);
const allPlayed = commonBytes('LET', 2, 2, 2);

// The rows of a headless text file as a reader hears them: without shades,
// blocks and frames, blanks run together, empty rows left out.
function readable(text) {
  return text.split('\n').map((row) => row.replace(/[\u2500-\u25ff]/g, ' ').replace(/\s+/g, ' ').trim())
    .filter((row) => row !== '');
}

const texts = {};
let runningRows = [];
let site;

before(async () => {
  [texts.latvia, texts.viewer, texts.label, texts.quit] = screenTexts('lumaro',
    ['2 key Down', '3 text @latvia.txt', '3.5 key Enter', '6 text @viewer.txt', '6.5 key Down', '8 text @label.txt',
      '8.5 key Esc', '11 key Esc', '12 text @quit.txt', '13 quit'],
    { files: { 'COMMON.TMP': fresh } }, ['latvia', 'viewer', 'label', 'quit']);
  [texts.end] = screenTexts('lumaro', ['2 text @end.txt', '3 quit'], { files: { 'COMMON.TMP': allPlayed } }, ['end']);
  // The demonstration's running lines are the rows that change between any
  // two looks 0.4 seconds apart (its text window moves up every 3 seconds).
  const looks = ['a', 'b', 'c', 'd', 'e'];
  const demo = screenTexts('lumaro', ['2 key D', ...looks.map((name, i) => `${8 + i * 0.4} text @${name}.txt`), '11 quit'],
    { files: { 'COMMON.TMP': fresh } }, looks).map((text) => text.split('\n'));
  runningRows = demo[0].map((_, row) => row)
    .filter((row) => demo.slice(1).every((text, i) => text[row] !== demo[i][row]));
  site = await startSite();
});

after(async () => {
  if (site) await site.close();
});

function mirrorRows(page) {
  return page.locator('#screen-text > p:not([hidden])').evaluateAll((rows) => rows.map((row) => row.textContent));
}

// Waits until the mirror reads as the headless host's text.
async function waitForMirror(page, text, timeout = 10000) {
  const want = readable(text);
  const until = Date.now() + timeout;
  let got;
  do {
    got = await mirrorRows(page);
    if (JSON.stringify(got) === JSON.stringify(want)) return;
    await page.waitForTimeout(100);
  } while (Date.now() < until);
  assert.deepEqual(got, want, 'the screen text never read as the screen');
}

test('the screen text reads the fact sheet, the chapter window and the quit question', async (t) => {
  const context = await site.browser.newContext();
  const page = await openWithProgress(context, site.url, fresh);
  assert.equal(await page.locator('#screen-text').getAttribute('aria-live'), null);
  await page.waitForFunction(() => /ESTLAND/.test(window.orvelant.screenText));

  await t.test('Latvia\'s fact sheet', async () => {
    await page.keyboard.press('ArrowDown');
    await waitForMirror(page, texts.latvia);
    assert.ok((await mirrorRows(page)).some((row) => /Hauptstadt : Riga/.test(row)));
  });

  await t.test('the viewer\'s chapter window, then its label row', async () => {
    await page.keyboard.press('Enter');
    await waitForMirror(page, texts.viewer);
    // The window's first line of LET1.TXT, the key bar beside it left aside.
    const firstLine = texts.viewer.split('\n')[0].slice(0, 31).trim();
    assert.match(firstLine, /^LETTLAND/);
    assert.ok((await mirrorRows(page))[0].startsWith(firstLine));
    await page.keyboard.press('ArrowDown');
    await waitForMirror(page, texts.label);
  });

  await t.test('the quit question over the main screen', async () => {
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => window.orvelant.program === 'LUMARO');
    await page.waitForFunction(() => /ESTLAND/.test(window.orvelant.screenText));
    await page.keyboard.press('Escape');
    await waitForMirror(page, texts.quit);
    assert.ok((await mirrorRows(page)).some((row) => row.startsWith('Spiel beenden? (J/N)')));
  });

  await context.close();
});

test('the screen text reads the end-of-game screen', async () => {
  const context = await site.browser.newContext();
  const page = await openWithProgress(context, site.url, allPlayed);
  await waitForMirror(page, texts.end);
  assert.ok((await mirrorRows(page)).includes('Sie haben alle Ereignisse erfolgreich'));
  await context.close();
});

test('the demonstration\'s running lines are left out, and the mirror changes at most twice a second', async () => {
  assert.ok(runningRows.length > 0, 'the demonstration has no running line');
  const context = await site.browser.newContext();
  const page = await openWithProgress(context, site.url, fresh);
  await page.waitForFunction(() => /ESTLAND/.test(window.orvelant.screenText));
  await page.keyboard.press('d');
  await page.waitForFunction(() => !/ESTLAND/.test(window.orvelant.screenText));
  await page.waitForTimeout(1000);
  const seen = await page.evaluate(async (rows) => {
    const mirror = document.getElementById('screen-text');
    const changes = [];
    const observer = new MutationObserver(() => changes.push(performance.now()));
    observer.observe(mirror, { subtree: true, childList: true, characterData: true, attributes: true });
    const shownRunning = [];
    const start = performance.now();
    while (performance.now() - start < 4000) {
      for (const row of rows) if (!mirror.children[row].hidden) shownRunning.push(mirror.children[row].textContent);
      await new Promise((done) => setTimeout(done, 50));
    }
    observer.disconnect();
    const moments = changes.filter((time, i) => i === 0 || time - changes[i - 1] > 50);
    return { shownRunning, moments: moments.length, rows: mirror.children.length };
  }, runningRows);
  assert.equal(seen.rows, 25);
  assert.deepEqual(seen.shownRunning, []);
  assert.ok(seen.moments <= 9, `the mirror changed at ${seen.moments} moments in 4 seconds`);
  await context.close();
});
