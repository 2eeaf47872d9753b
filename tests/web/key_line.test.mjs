// The key line: what it says in each program (the whole visit by taps holds
// the menu's, the viewer's and the game's), that it and the touch keys fit a
// phone, a tablet, a laptop and a large display without scrolling, that it
// grows with the picture, that it names only keys the programs' host can be
// handed, and what "Vollbild" says in the full screen.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { commonBytes, keyLine, layoutFaults, openWithProgress, startSite } from './support.mjs';

const fresh = commonBytes('EST', 1, 1, 1);
const windows = [[390, 844], [1024, 768], [1280, 800], [2560, 1440]];
const viewerLine = ['↑ ↓ Zeile', 'F1 Hilfe', 'F2 Text', 'F3 Drucken', 'Esc Zurück'];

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
  assert.equal(await page.locator('#pad button[data-key="F2"]').count(), 1);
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
