// The key line: what it says in each step, from the keys the step tells
// (the title's key that goes on, the main screen's, the quit question's
// answers as the keys they take, the viewer's text, its help and its Enter
// line, the game's question), that it and the touch keys fit a phone, a
// tablet, a laptop and a large display without scrolling, that it grows
// with the picture, that it names only keys the programs' host can be
// handed, and what "Vollbild" says in the full screen.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import {
  commonBytes, keyLine, layoutFaults, onFasterClock, openWithProgress, padKeys, startSite, waitForStep,
} from './support.mjs';

const fresh = commonBytes('EST', 1, 1, 1);
const windows = [[390, 844], [1024, 768], [1280, 800], [2560, 1440]];
const viewerLine = ['↑ ↓ Zeile', 'F1 Hilfe', 'F3 Drucken', 'Esc Zurück'];

let site;

before(async () => {
  site = await startSite();
});

after(async () => {
  if (site) await site.close();
});

// The viewer of Estonia, whose key line is the longest.
async function openViewer(context) {
  const page = await openWithProgress(context, site.url, fresh);
  await page.waitForFunction(() => /ESTLAND/.test(window.orvelant.screenText));
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => window.orvelant.program === 'PELIX');
  return page;
}

// The key line's text size against the height of the picture's place.
function textToPicture(page) {
  return page.evaluate(() => parseFloat(getComputedStyle(document.getElementById('bar')).fontSize)
    / document.getElementById('stage').getBoundingClientRect().height);
}

// The key line once the step is there.
async function lineOf(page, step, text = null) {
  await waitForStep(page, step, text);
  return keyLine(page);
}

// Holds the pad's Down until the step's current line holds the text, the
// repeat on the faster clock.
async function holdDownUntil(page, text) {
  const box = await page.locator('#pad button[data-key="Down"]').boundingBox();
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  await page.mouse.down();
  try {
    await onFasterClock(page, () => waitForStep(page, 'chapter_text', text, 60000));
  } finally {
    await page.mouse.up();
  }
}

test('the key line says what each step takes', async (t) => {
  const context = await site.browser.newContext();
  const page = await context.newPage();
  await page.goto(`${site.url}?new`);
  assert.deepEqual(await lineOf(page, 'title'), ['Leertaste Weiter']);
  await page.close();
  const main = await openWithProgress(context, site.url, fresh);
  const mainLine = ['↑ ↓ Land', 'Enter Lesen', 'D Vorführung', 'Esc Beenden'];

  await t.test('the main screen and the quit question over it, whose "Nein" answers as the program needs', async () => {
    assert.deepEqual(await lineOf(main, 'main_screen'), mainLine);
    await main.keyboard.press('Escape');
    assert.deepEqual(await lineOf(main, 'quit_question'), ['J Enter Ja', 'N Enter Nein']);
    await main.getByRole('button', { name: 'Tasten' }).click();
    assert.deepEqual(await padKeys(main), ['J Enter', 'N Enter']);
    await main.locator('#pad button[data-key="N Enter"]').click();
    assert.deepEqual(await lineOf(main, 'main_screen'), mainLine);
  });

  await t.test('the viewer\'s text, its help, the Enter line, and the game\'s question', async () => {
    await main.keyboard.press('Enter');
    assert.deepEqual(await lineOf(main, 'chapter_text'), viewerLine);
    await main.keyboard.press('F1');
    assert.deepEqual(await lineOf(main, 'help'), ['↑ ↓ Zeile', 'F2 Text', 'F3 Drucken', 'Esc Zurück']);
    await main.keyboard.press('F2');
    const text = await waitForStep(main, 'chapter_text');
    const lines = Number(/von (\d+)/.exec(text.texts[1].text)[1]);
    // The typed keys have hidden the pad.
    await main.getByRole('button', { name: 'Tasten' }).click();
    await holdDownUntil(main, `Zeile ${lines} von`);
    assert.deepEqual(await keyLine(main), ['↑ ↓ Zeile', 'Enter Spiel', 'F1 Hilfe', 'F3 Drucken', 'Esc Zurück']);
    await main.keyboard.press('Enter');
    assert.deepEqual(await lineOf(main, 'question'), ['← → Zeit', '↑ ↓ 100 Jahre', 'Enter Setzen', 'Esc Zurück']);
  });
  await context.close();
});

test('the key line and the touch keys fit every window, and the line grows with the picture', async () => {
  const context = await site.browser.newContext();
  const page = await openViewer(context);
  assert.deepEqual(await keyLine(page), viewerLine);
  const toggle = page.getByRole('button', { name: 'Tasten' });
  const ratios = {};
  for (const [width, height] of windows) {
    await page.setViewportSize({ width, height });
    for (const pad of ['hidden', 'shown']) {
      if (pad === 'shown') await toggle.click();
      assert.deepEqual(await layoutFaults(page), [], `${width}x${height}, touch keys ${pad}`);
    }
    await toggle.click();
    ratios[width] = await textToPicture(page);
  }
  const large = await page.evaluate(() => parseFloat(getComputedStyle(document.getElementById('bar')).fontSize));
  assert.ok(large >= 24, `the key line is ${large} px on a 2560x1440 display`);
  assert.ok(Math.abs(ratios[2560] / ratios[1280] - 1) < 0.25, `the text grows unlike the picture: ${JSON.stringify(ratios)}`);
  await context.close();
});

test('the key line names only keys the programs\' host lists', async () => {
  const context = await site.browser.newContext();
  // A host that lists every name but F3.
  await context.route('**/orvelant.js', async (route) => {
    const response = await route.fetch();
    const script = await response.text();
    const call = 'Module.page.keyNames(UTF8ToString(names,length))';
    assert.ok(script.includes(call), 'the host\'s call of keyNames has another form');
    await route.fulfill({ response, body: script.replace(call, `Module.page.keyNames(UTF8ToString(names,length).replace(/^F3\\n/m, ''))`) });
  });
  const page = await openViewer(context);
  assert.deepEqual(await keyLine(page), viewerLine.filter((item) => item !== 'F3 Drucken'));
  await page.getByRole('button', { name: 'Tasten' }).click();
  assert.equal(await page.locator('#pad button[data-key="F3"]').count(), 0);
  assert.equal(await page.locator('#pad button[data-key="F1"]').count(), 1);
  await context.close();
});

test('"Vollbild" fills the screen with the whole page and then says "Vollbild beenden"', async () => {
  const context = await site.browser.newContext();
  const page = await context.newPage();
  await page.goto(site.url);
  await page.waitForFunction(() => window.orvelant.shown > 0);
  await page.getByRole('button', { name: 'Vollbild' }).click();
  await page.getByRole('button', { name: 'Vollbild beenden' }).waitFor();
  assert.equal(await page.evaluate(() => document.fullscreenElement === document.documentElement), true);
  assert.ok(await page.locator('#bar').isVisible());
  await page.getByRole('button', { name: 'Vollbild beenden' }).click();
  await page.getByRole('button', { name: 'Vollbild', exact: true }).waitFor();
  assert.equal(await page.evaluate(() => document.fullscreenElement), null);
  await context.close();
});
