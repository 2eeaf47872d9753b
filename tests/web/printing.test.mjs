// Printing through the browser: F3 in the viewer opens the print view with
// the printout's lines as the desktop's printer gets them (the headless
// host's LPT1 file), 64 to a page under the page's title and the date, and
// the browser's print dialog, which prints those pages and nothing else;
// the view saves the printout as a file, says what happened in its status
// line, keeps the keys from the programs and gives the focus back to the
// picture when it closes.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { countPrintDialogs, openMainScreen, printoutText, runHeadless, startSite } from './support.mjs';

// The printout of the shown document after `keys` in the viewer, as UTF-8 text.
function headlessPrintout(keys) {
  const run = runHeadless('lumaro', ['1 key Enter', ...keys.map((key, i) => `${3 + i} key ${key}`), '9 quit'],
    { files: { 'COMMON.TMP': 'EST\r\n 1 \r\n 1 \r\n 1 \r\n' }, env: { ORVELANT_LPT1: '@lpt1.txt' } });
  try {
    return printoutText(readFileSync(join(run.work, 'lpt1.txt'), 'latin1'));
  } finally {
    run.remove();
  }
}

const documents = [
  { name: 'the chapter', keys: [], pages: [64, 62] },
  { name: 'the help', keys: ['F1'], pages: [62] },
];
let site;
let context;
let page;

before(async () => {
  for (const document of documents) document.printout = headlessPrintout([...document.keys, 'F3']);
  site = await startSite();
  context = await site.browser.newContext({ acceptDownloads: true });
  await countPrintDialogs(context);
  page = await openMainScreen(context, site.url);
  await page.waitForFunction(() => /ESTLAND/.test(window.orvelant.screenText));
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => window.orvelant.program === 'PELIX');
  await page.waitForFunction(() => window.orvelant.screenText !== '');
});

after(async () => {
  await context?.close();
  await site?.close();
});

// The pages of a PDF as Chromium prints it.
function pdfPages(pdf) {
  return pdf.toString('latin1').match(/\/Type\s*\/Page(?![s\w])/g)?.length ?? 0;
}

function shownPages() {
  return page.locator('#printout .printout-page').evaluateAll((pages) => pages.map((element) => ({
    header: element.querySelector('.printout-header').textContent,
    lines: element.querySelector('pre').textContent.split('\n'),
  })));
}

async function closeView() {
  await page.keyboard.press('Escape');
  await page.locator('#printout').waitFor({ state: 'hidden' });
}

test('F3 shows the printout as the printer gets it, 64 lines a page under the title and the date, and opens the print dialog', async (t) => {
  const today = await page.evaluate(() => new Date().toLocaleDateString('de-DE', { dateStyle: 'long' }));
  for (const { name, keys, pages, printout } of documents) {
    await t.test(name, async () => {
      for (const key of keys) await page.keyboard.press(key);
      const calls = await page.evaluate(() => window.printCalls);
      await page.waitForTimeout(300);
      await page.keyboard.press('F3');
      await page.locator('#printout').waitFor();
      await page.waitForFunction((before) => window.printCalls === before + 1, calls);
      const shown = await shownPages();
      assert.deepEqual(shown.map(({ lines }) => lines.length), pages);
      assert.equal(shown.flatMap(({ lines }) => lines).map((line) => `${line}\n`).join(''), printout);
      shown.forEach(({ header }, i) => {
        assert.ok(header.startsWith(`Das ORVELANT · Ausdruck vom ${today}`), header);
        assert.ok(header.endsWith(`Seite ${i + 1} von ${pages.length}`), header);
      });
      const size = pages.length === 1 ? '1 Seite' : `${pages.length} Seiten`;
      assert.equal(await page.locator('#printout-status').textContent(), `Ausdruck: ${size}. Der Druckdialog des Browsers ist offen.`);
      for (const format of ['A4', 'Letter']) assert.equal(pdfPages(await page.pdf({ format })), pages.length, format);
      await closeView();
      if (keys.length > 0) await page.keyboard.press('F2');
    });
  }
});

test('printing prints the printout\'s pages, each on a sheet of its own, and nothing of the page around them', async () => {
  await page.keyboard.press('F3');
  await page.locator('#printout').waitFor();
  await page.emulateMedia({ media: 'print' });
  const printed = await page.evaluate(() => {
    const shown = ['#picture', '#bar', '#pad', '.printout-bar', '#screen-text', '.printout-page']
      .filter((selector) => [...document.querySelectorAll(selector)].some((element) => element.checkVisibility()));
    // The height a Letter sheet leaves inside the margins, 10 mm each, in CSS px.
    const sheet = ((279.4 - 20) / 25.4) * 96;
    const pages = [...document.querySelectorAll('.printout-page')]
      .map((element) => ({ breakAfter: getComputedStyle(element).breakAfter, fits: element.offsetHeight <= sheet }));
    return { shown, pages };
  });
  await page.emulateMedia({ media: 'screen' });
  assert.deepEqual(printed, {
    shown: ['.printout-page'],
    pages: [{ breakAfter: 'page', fits: true }, { breakAfter: 'auto', fits: true }],
  });
  await closeView();
  // Outside the print view the page prints as it is.
  assert.equal(pdfPages(await page.pdf({ format: 'A4' })), 1);
});

test('"Als Datei speichern" saves the printout as UTF-8 text, and the status line says where', async () => {
  await page.keyboard.press('F3');
  await page.locator('#printout').waitFor();
  const [download] = await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name: 'Als Datei speichern' }).click()]);
  assert.match(download.suggestedFilename(), /^Ausdruck-\d{8}-\d{6}\.txt$/);
  assert.equal(readFileSync(await download.path(), 'utf8'), documents[0].printout);
  assert.equal(await page.locator('#printout-status').textContent(),
    `Als Datei gespeichert (im Ordner für Downloads): ${download.suggestedFilename()}`);
  assert.equal(await page.locator('#printout-status').getAttribute('role'), 'status');
  await closeView();
});

test('keys on the print view are not the programs\', Esc closes it and the picture has the focus again', async () => {
  await page.keyboard.press('F3');
  await page.locator('#printout').waitFor();
  const text = await page.evaluate(() => window.orvelant.screenText);
  // Down would move the viewer's marker; Esc would go back to the menu.
  await page.keyboard.press('ArrowDown');
  await page.waitForTimeout(500);
  assert.equal(await page.evaluate(() => window.orvelant.screenText), text);
  await closeView();
  await page.waitForTimeout(500);
  assert.equal(await page.evaluate(() => window.orvelant.program), 'PELIX');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'picture');
  await page.getByRole('button', { name: 'Schließen' }).waitFor({ state: 'hidden' });
});
