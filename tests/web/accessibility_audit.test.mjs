// axe-core's rules of WCAG 2.2 A and AA and its best practices on every
// state of the page a user meets: the title, the introduction, the main
// screen, the quit question, the viewer, its help, a printout, the game
// stand-in, the end-of-game screen, the end of the programs, the start
// question, the note of a second tab and the touch keys shown. None of them
// may have a violation.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { after, before, test } from 'node:test';

import { chapterRecords, commonBytes, startSite, storeFile } from './support.mjs';

const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const rules = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa', 'best-practice'];
const fresh = commonBytes('EST', 1, 1, 1);
const allPlayed = commonBytes('LET', 2, 2, 2);

let site;
let context;
let page;

before(async () => {
  site = await startSite();
  context = await site.browser.newContext();
  page = await context.newPage();
});

after(async () => {
  await context?.close();
  await site?.close();
});

// What axe finds wrong with the page as it is now: one line a rule, with the elements.
async function violations(on = page) {
  if (!(await on.evaluate(() => 'axe' in window))) await on.addScriptTag({ content: axeSource });
  return on.evaluate(async (tags) => {
    const { violations: found } = await window.axe.run(document, {
      runOnly: { type: 'tag', values: tags }, resultTypes: ['violations'],
    });
    return found.map((rule) => `${rule.id}: ${rule.nodes.map((node) => node.target.join(' ')).join(', ')}`);
  }, rules);
}

function screenTextMatches(pattern) {
  return page.waitForFunction((source) => new RegExp(source).test(window.orvelant.screenText), pattern.source);
}

// The page on the main screen with the game `common` stored.
async function loadStored(common, query = '?continue') {
  await page.goto(`${site.url}data/files.json`);
  await storeFile(page, 'COMMON.TMP', common);
  await page.goto(`${site.url}${query}`);
}

// The viewer's Down until the Enter line, where the step offers Enter: a key
// typed while the viewer rewrites its window is dropped, so each waits for
// the step's current line to move on.
async function downToEnterLine() {
  for (let presses = 0; await page.evaluate(() => !window.orvelant.step.keys.some(({ keys }) => keys === 'Enter')); ++presses) {
    assert.ok(presses < 2 * chapterRecords('EST1.TXT'), 'the Enter line was never reached');
    const before = await page.evaluate(() => window.orvelant.step.regions.find(({ name }) => name === 'current_line').text);
    await page.keyboard.press('ArrowDown');
    await page.waitForFunction((text) => window.orvelant.step.regions
      .find(({ name }) => name === 'current_line').text !== text, before);
  }
}

const states = [
  ['the title', async () => {
    await page.goto(`${site.url}?new`);
    await page.waitForFunction(() => window.orvelant.frames[0]?.width === 640);
  }],
  ['the introduction', async () => {
    await page.keyboard.press('Space');
    await page.waitForFunction(() => window.orvelant.frames.at(-1)?.width === 320);
  }],
  ['the main screen', async () => {
    await loadStored(fresh);
    await screenTextMatches(/ESTLAND/);
  }],
  ['the quit question', async () => {
    await page.keyboard.press('Escape');
    await screenTextMatches(/Spiel beenden\?/);
  }],
  ['the viewer', async () => {
    await page.keyboard.press('n');
    await page.keyboard.press('Enter');
    await screenTextMatches(/ESTLAND/);
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => window.orvelant.program === 'PELIX');
  }],
  ['the viewer\'s help', async () => {
    const before = await page.evaluate(() => window.orvelant.screenText);
    await page.keyboard.press('F1');
    await page.waitForFunction((text) => window.orvelant.screenText !== text, before);
  }],
  ['a printout', async () => {
    await page.keyboard.press('F2');
    await page.keyboard.press('F3');
    await page.locator('#printout').waitFor();
  }],
  ['the game stand-in', async () => {
    await page.keyboard.press('Escape');
    await page.locator('#printout').waitFor({ state: 'hidden' });
    await downToEnterLine();
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => window.orvelant.program === 'TOMBEL');
  }],
  ['the end-of-game screen', async () => {
    await loadStored(allPlayed);
    await screenTextMatches(/alle Ereignisse/);
  }],
  ['the end of the programs', async () => {
    await loadStored(fresh);
    await screenTextMatches(/ESTLAND/);
    for (const key of ['Escape', 'j', 'Enter']) await page.keyboard.press(key);
    await page.getByText('Das Programm ist beendet.').waitFor();
  }],
  ['the start question', async () => {
    await loadStored(fresh, '');
    await page.getByRole('button', { name: 'Weiterspielen' }).waitFor();
  }],
  ['the touch keys', async () => {
    await page.getByRole('button', { name: 'Weiterspielen' }).click();
    await screenTextMatches(/ESTLAND/);
    await page.getByRole('button', { name: 'Tasten' }).click();
    await page.locator('#pad button').first().waitFor();
  }],
];

test('no state of the page has a violation of WCAG 2.2 A and AA or of axe\'s best practices', { timeout: 240000 }, async (t) => {
  for (const [state, reach] of states) {
    await t.test(state, async () => {
      await reach();
      assert.deepEqual(await violations(), []);
    });
  }
  await t.test('the note of a second tab', async () => {
    const second = await context.newPage();
    await second.goto(site.url);
    await second.getByRole('button', { name: 'Hier fortsetzen' }).waitFor();
    const found = await violations(second);
    await second.close();
    assert.deepEqual(found, []);
  });
});
