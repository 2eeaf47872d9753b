// A round of the game by taps only, as on a tablet: each question read from
// what the step tells, a tap on the ruler where its year lies puts the
// pointer there, Enter on the pad sets it, a tap on the picture goes on; the
// round won hands back to the menu with the country's second chapter open.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import {
  commonBytes, gameQuestions, openMainScreen, padKeys, pointOnPicture, regionOf, startSite, storedFile, waitForStep,
} from './support.mjs';

const touch = { viewport: { width: 1024, height: 768 }, hasTouch: true, isMobile: true };
// A first chapter of one record: the viewer's Enter line is its second line.
const oneRecordChapter = '1,10,"Label","Zeile                         "\r\n';
let site;

before(async () => {
  site = await startSite();
});

after(async () => {
  if (site) await site.close();
});

function announcements(page) {
  return page.evaluate(() => window.orvelant.announcements.map(({ text }) => text));
}

async function tapOn(page, where) {
  const { x, y } = await pointOnPicture(page, where);
  await page.touchscreen.tap(x, y);
}

test('a round by taps (ruler and pad) reaches the menu with the chapter opened', async () => {
  const context = await site.browser.newContext(touch);
  const page = await openMainScreen(context, site.url, commonBytes('EST', 1, 1, 1), { 'EST1.TXT': oneRecordChapter });
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  const main = await waitForStep(page, 'main_screen', 'Estland');
  await tapOn(page, { box: regionOf(main, 'fact_sheet').box });
  const viewer = await waitForStep(page, 'chapter_text');
  await tapOn(page, { box: regionOf(viewer, 'enter_line').box });

  const questions = gameQuestions('EST');
  for (let n = 1; n <= 6; ++n) {
    const step = await waitForStep(page, 'question', `Frage ${n} von 6`);
    const asked = step.texts.find(({ name }) => name === 'question').text.split('Wann war das? ')[1];
    const question = questions.find(({ text }) => text === asked);
    assert.ok(question, `question ${n} "${asked}" is not in ESTSPIEL.TXT`);
    const x = Math.round((question.year - 1200) / 2.5) + 10;
    const ruler = regionOf(step, 'time_ruler');
    await tapOn(page, { x, y: (ruler.box[1] + ruler.box[3]) >> 1 });
    await page.waitForFunction((want) => window.orvelant.step?.regions
      .find(({ name }) => name === 'time_ruler')?.scale.at === want, x);
    assert.deepEqual(await padKeys(page), ['Left', 'Right', 'Up', 'Down', 'Enter', 'Esc']);
    // A screen reader has heard the question and, last, the year the pointer stopped on.
    const heard = await announcements(page);
    assert.ok(heard.some((text) => text.includes(`Frage ${n} von 6: Wann war das? ${asked}.`)), heard.join(' | '));
    assert.ok(heard.at(-1).endsWith(`Zeiger auf ${1200 + Math.floor(((x - 10) * 5) / 2)}.`), heard.at(-1));
    await page.locator('#pad button[data-key="Enter"]').tap();
    const answer = await waitForStep(page, 'answer', 'Richtig!');
    assert.match((await announcements(page)).at(-1), /Richtig! .* Gesucht war \d{4}: /);
    await tapOn(page, { box: regionOf(answer, 'screen').box });
  }
  const won = await waitForStep(page, 'round_won', 'Kapitel 2 ist jetzt offen.');
  await tapOn(page, { box: regionOf(won, 'screen').box });
  await waitForStep(page, 'main_screen', 'Estland');
  assert.equal(await storedFile(page, 'COMMON.TMP'), commonBytes('EST', 2, 1, 1));
  assert.deepEqual(errors, []);
  await context.close();
});
