// What a screen reader finds, read from Chromium's accessibility tree: the
// picture as an application named for its use, the flags and the map by
// their text, one polite live region that says a country change with its
// fact sheet within 300 ms of the key, the viewer's new line with its label
// and the document on F1 and F2, the quit question as a dialog with "Ja"
// and "Nein", and each text of the demonstration once; the row mirror of
// the screen is no live region.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { accessibilityTree, commonBytes, openWithProgress, startSite, waitForStep } from './support.mjs';

const fresh = commonBytes('EST', 1, 1, 1);
let site;

before(async () => {
  site = await startSite();
});

after(async () => {
  if (site) await site.close();
});

function announcements(page) {
  return page.evaluate(() => window.orvelant.announcements);
}

// Presses a key and waits for what is announced after it; the text and the
// milliseconds from the key to it.
async function announcedAfter(page, key) {
  const before = (await announcements(page)).length;
  await page.keyboard.press(key);
  await page.waitForFunction((count) => window.orvelant.announcements.length > count, before);
  return page.evaluate(() => {
    const { text, time } = window.orvelant.announcements.at(-1);
    return { text, delay: time - window.orvelant.keys.at(-1).time };
  });
}

// The live region's node and what it says now.
async function liveRegion(page) {
  const live = (await accessibilityTree(page)).filter((node) => node.live === 'polite');
  return live.find((node) => node.text !== '');
}

test('the picture, the flags and the map, and one live region that says a country change', async () => {
  const context = await site.browser.newContext();
  const page = await openWithProgress(context, site.url, fresh);
  await waitForStep(page, 'main_screen', 'Estland');
  const delays = [];
  for (const [country, facts] of [['Lettland', 'Fläche: 64500 km²'], ['Litauen', 'Hauptstadt: Vilnius (Wilna)'],
    ['Estland', 'Oberhaupt: E. Kaldavik']]) {
    const { text, delay } = await announcedAfter(page, 'ArrowDown');
    assert.ok(text.startsWith(`${country}.`), text);
    assert.ok(text.includes(facts), text);
    delays.push(delay);
  }
  assert.ok(Math.max(...delays) < 300, `announced ${delays.map(Math.round).join(', ')} ms after the key`);
  await page.keyboard.press('ArrowDown');
  await waitForStep(page, 'main_screen', 'Lettland');

  const tree = await accessibilityTree(page);
  const picture = tree.find((node) => node.role === 'application');
  assert.match(picture?.name ?? '', /^Präsentation: mit den Tasten unter dem Bild bedienen/);
  const images = tree.filter((node) => node.role === 'image' || node.role === 'img').map((node) => node.name);
  for (const name of ['Flagge Estlands', 'Flagge Lettlands, ausgewählt', 'Flagge Litauens', 'Umriss Lettlands']) {
    assert.ok(images.includes(name), `no "${name}" among ${JSON.stringify(images)}`);
  }
  // One polite live region, which holds the fact sheet; the row mirror is none.
  const live = tree.filter((node) => node.live === 'polite' || node.live === 'assertive');
  const region = live.filter((node) => node.text.startsWith('Lettland.'));
  assert.equal(region.length, 1, JSON.stringify(live.map(({ role, name, text }) => ({ role, name, text }))));
  assert.ok(region[0].text.includes('Hauptstadt: Riga'), region[0].text);
  assert.ok(!live.some((node) => node.name === 'Text auf dem Bildschirm'));
  await context.close();
});

test('the viewer says the new line with its label, and the document on F1 and F2', async () => {
  const context = await site.browser.newContext();
  const page = await openWithProgress(context, site.url, fresh);
  await waitForStep(page, 'main_screen', 'Estland');
  await page.keyboard.press('Enter');
  await waitForStep(page, 'chapter_text');
  const down = await announcedAfter(page, 'ArrowDown');
  const now = await page.evaluate(() => window.orvelant.step);
  // The line and its label, not the document's name again.
  assert.equal(down.text, `${now.texts[1].text.replace(/([^.!?:])$/, '$1.')} ${now.texts[2].text.replace(/([^.!?:])$/, '$1.')}`);
  assert.match(down.text, /^Zeile 2 von \d+: /);
  assert.ok(down.delay < 300, `${down.delay} ms`);
  assert.match((await announcedAfter(page, 'F1')).text, /^Hilfe\. Zeile 1 von \d+: HILFE ZUM TEXTBETRACHTER/);
  assert.match((await announcedAfter(page, 'F2')).text, /^Text\. Zeile 2 von \d+: /);
  assert.equal((await liveRegion(page)).text, (await announcements(page)).at(-1).text);
  await context.close();
});

test('the quit question is a dialog with "Ja" and "Nein", and only the answer is said as it changes', async () => {
  const context = await site.browser.newContext();
  const page = await openWithProgress(context, site.url, fresh);
  await waitForStep(page, 'main_screen', 'Estland');
  const asked = await announcedAfter(page, 'Escape');
  assert.equal(asked.text, 'Wollen Sie wirklich das Spiel beenden? (J/N). Antwort: N.');
  const tree = await accessibilityTree(page);
  const dialog = tree.find((node) => node.role === 'dialog');
  assert.equal(dialog?.name, 'Wollen Sie wirklich das Spiel beenden? (J/N)');
  assert.deepEqual(dialog.descendants().filter((node) => node.role === 'button').map((node) => node.name), ['Ja', 'Nein']);
  assert.equal((await announcedAfter(page, 'j')).text, 'Antwort: J.');
  // The dialog's "Nein", pressed as a screen reader does: N, then Enter.
  await page.locator('#answers button', { hasText: 'Nein' }).dispatchEvent('click');
  await waitForStep(page, 'main_screen', 'Estland');
  assert.ok(!(await accessibilityTree(page)).some((node) => node.role === 'dialog'));
  await context.close();
});

test('15 s of the demonstration say each of its texts at most once', async () => {
  const context = await site.browser.newContext();
  const page = await openWithProgress(context, site.url, fresh);
  await waitForStep(page, 'main_screen', 'Estland');
  const start = await page.evaluate(() => performance.now());
  await page.keyboard.press('d');
  await waitForStep(page, 'demonstration');
  await page.waitForTimeout(15000);
  const said = (await announcements(page)).filter((a) => a.time > start).map((a) => a.text);
  assert.ok(said.length >= 1, 'nothing was said');
  assert.ok(said[0].startsWith('Wozu dient das Programm?'), said[0]);
  assert.equal(new Set(said).size, said.length, JSON.stringify(said));
  await context.close();
});
