// Which keys of the page reach the programs, and how the tones sound: keys
// typed on "Das Programm ist beendet." are not for the program started
// again, Enter on one of the page's buttons is the button's, Alt with a
// letter is no letter; the speaker sounds the folk song's notes one after
// the other at the times the host queued them, and a hand-over silences
// what the old program still had queued. One browser profile: a new game,
// so that no stored game is in the way of the restart, then a return.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import {
  commonBytes, mainScreenSnapshots, startSite, storeFile, throughIntroduction, titleSnapshot, waitForPicture,
} from './support.mjs';

const fresh = commonBytes('EST', 1, 1, 1);
const expected = {};
let site;

before(async () => {
  expected.title = titleSnapshot();
  expected.main = mainScreenSnapshots(fresh);
  site = await startSite();
});

after(async () => {
  if (site) await site.close();
});


// The widths of the frames shown since the count stood at `since`.
function frameWidthsSince(page, since) {
  return page.evaluate((count) => window.orvelant.frames.slice(count - window.orvelant.shown).map((f) => f.width), since);
}

// The tones the speaker holds that are yet to end, seconds on the page's clock.
function tonesToSound(page) {
  return page.evaluate(() => {
    const now = performance.now() / 1000;
    return window.orvelant.speaker.tones.filter((tone) => tone.start + tone.duration > now).length;
  });
}

test('keys and tones in the page', async (t) => {
  const context = await site.browser.newContext();
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(site.url);
  await waitForPicture(page, expected.title, { timeout: 10000 });

  await t.test('the speaker sounds each note of the folk song at its queued time, after the notes before it', async () => {
    // Space ends the title and each pause of the credits; the main screen
    // comes once the folk song's notes are queued.
    await throughIntroduction(page, expected.main, () => page.keyboard.press('Space'));
    const queued = await page.evaluate(() => window.orvelant.tones);
    const scheduled = await page.evaluate(() => window.orvelant.scheduled);
    assert.ok(queued.length > 40, `only ${queued.length} notes queued`);
    // Each note on the audio clock as far from the second as the host queued
    // it (the two clocks may drift by some milliseconds; the first may have
    // begun while the resting audio woke); a note sounded at once would start
    // with the first.
    assert.deepEqual(scheduled.map(({ start }) => start), queued.map(({ start }) => start));
    const [, second] = scheduled;
    scheduled.forEach(({ start, at }, i) => {
      const late = at - second.at - (start - second.start);
      assert.ok(i === 0 ? late > -0.05 : Math.abs(late) < 0.05, `note ${i} sounds ${late.toFixed(3)} s off its time`);
    });
  });

  await t.test('Enter on a focused button of the page is the button\'s, not the program\'s', async () => {
    // Enter on the main screen would open the viewer.
    const names = await page.locator('#bar button:visible').evaluateAll((all) => all.map((button) => button.id));
    assert.ok(names.includes('sound') && names.includes('pad-toggle'), `the buttons: ${names}`);
    for (const id of names) {
      await page.focus(`#${id}`);
      await page.keyboard.press('Enter');
    }
    assert.equal(await page.locator('#sound').textContent(), 'Ton an');
    await page.evaluate(() => document.fullscreenElement && document.exitFullscreen());
    for (const id of ['sound', 'pad-toggle']) {
      await page.focus(`#${id}`);
      await page.keyboard.press('Enter');
    }
    assert.equal(await page.locator('#sound').textContent(), 'Ton aus');
    await page.focus('#picture');
    await page.waitForTimeout(1000);
    await waitForPicture(page, expected.main, { timeout: 0 });
    assert.equal(await page.evaluate(() => window.orvelant.program), 'LUMARO');
  });

  await t.test('Alt with a letter is no letter', async () => {
    // D would start the demonstration (and the next key end it).
    for (const key of ['Alt+d', 'Alt+Shift+D']) {
      await page.keyboard.press(key);
      await page.waitForTimeout(1000);
      await waitForPicture(page, expected.main, { timeout: 0 });
    }
  });

  await t.test('keys typed on "Das Programm ist beendet." do not reach the program started again', async () => {
    await page.keyboard.press('Escape');
    await page.keyboard.press('j');
    await page.keyboard.press('Enter');
    await page.getByText('Das Programm ist beendet.').waitFor();
    // A new game never handed over, so the start again is a new game with
    // nothing to ask: a key left over would end its title at once.
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('x');
    const shown = await page.evaluate(() => window.orvelant.shown);
    await page.getByRole('button', { name: 'Neu starten' }).click();
    await waitForPicture(page, expected.title, { timeout: 10000 });
    await page.waitForTimeout(2000);
    await waitForPicture(page, expected.title, { timeout: 0 });
    assert.ok((await frameWidthsSince(page, shown)).every((width) => width === 640), 'the title did not stay');
  });

  await t.test('a hand-over silences the notes the old program still had queued', async () => {
    await storeFile(page, 'COMMON.TMP', fresh);
    await page.goto(`${site.url}?continue`);
    await waitForPicture(page, expected.main, { timeout: 10000 });
    // The folk song is over long before the main screen: a note as the host
    // queues it, half a minute ahead.
    await page.evaluate(() => window.orvelant.speaker.tone(performance.now() / 1000 + 30, 440, 1));
    assert.equal(await tonesToSound(page), 1);
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => window.orvelant.program === 'PELIX');
    assert.equal(await tonesToSound(page), 0);
  });

  assert.deepEqual(errors, []);
  await context.close();
});
