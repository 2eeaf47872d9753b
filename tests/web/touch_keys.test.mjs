// The touch keys: on an emulated tablet and phone the whole presentation is
// driven by taps only (the picture where a step takes a tap, the pad for the
// rest), from the title through the introduction, Latvia on the main screen,
// the viewer, a printout and a round of the game back to the main screen;
// the canvas is compared with the headless host's snapshots of the same
// states. The pad shows the running step's keys, fingertip-sized, inside
// the window and beside the picture; a typed key hides it until the next
// touch.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import {
  chapterRecords, commonBytes, countPrintDialogs, keyLine, layoutFaults, mainScreenSnapshots, onFasterClock, padKeys, playRound,
  snapshots, startSite, storedFile, tapPicture, throughIntroduction, titleSnapshot, waitForPicture,
} from './support.mjs';

const fresh = commonBytes('EST', 1, 1, 1);
const devices = {
  tablet: { viewport: { width: 1024, height: 768 }, hasTouch: true, isMobile: true },
  phone: { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true },
};
// The pad of each step.
const padOf = {
  title: ['Space'],
  main_screen: ['Up', 'Down', 'Enter', 'D', 'Esc'],
  chapter_text: ['Up', 'Down', 'F1', 'F3', 'Esc'],
  enter_line: ['Up', 'Down', 'Enter', 'F1', 'F3', 'Esc'],
  question: ['Left', 'Right', 'Up', 'Down', 'Enter', 'Esc'],
};

// A stand-in for the browser's audio that starts, as browsers do, only once
// the user has pressed or touched something: so the test sees what the first
// touch does for the sound.
function audioAfterActivation() {
  const node = () => ({ connect() {}, start() {}, stop() {}, gain: { value: 0 }, frequency: { value: 0 } });
  window.AudioContext = class {
    constructor() {
      this.state = 'suspended';
      this.currentTime = 0;
      this.destination = {};
    }

    createGain() { return node(); }

    createOscillator() { return node(); }

    resume() {
      if (navigator.userActivation.hasBeenActive) this.state = 'running';
      return Promise.resolve();
    }

    suspend() {
      this.state = 'suspended';
      return Promise.resolve();
    }
  };
}

const expected = {};
let site;

before(async () => {
  expected.title = titleSnapshot();
  expected.main = mainScreenSnapshots(fresh);
  // The viewer's Enter line follows the lines of LET1.TXT.
  const lines = chapterRecords('LET1.TXT');
  const toEnterLine = Array.from({ length: lines }, (_, i) => `${(6 + i / 10).toFixed(1)} key Down`);
  const atEnterLine = (6 + lines / 10 + 1).toFixed(1);
  [expected.viewer, expected.enterLine] = snapshots('lumaro',
    ['1 key Down', '2 key Enter', '4 snap @viewer.png', ...toEnterLine, `${atEnterLine} snap @enter.png`,
      `${Number(atEnterLine) + 1} quit`],
    { files: { 'COMMON.TMP': fresh } }, ['viewer', 'enter']);
  site = await startSite();
});

after(async () => {
  if (site) await site.close();
});

function program(page) {
  return page.evaluate(() => window.orvelant.program);
}

async function tapKey(page, key) {
  const shown = await page.evaluate(() => window.orvelant.shown);
  await page.locator(`#pad button[data-key="${key}"]`).tap();
  return shown;
}

// Taps a key of the pad and waits for a picture after it.
async function tapForFrame(page, key) {
  const shown = await tapKey(page, key);
  await page.waitForFunction((before) => window.orvelant.shown > before, shown);
}

// Holds a key of the pad with one finger until the canvas shows the picture,
// the repeat on the faster clock.
async function holdUntil(page, key, picture) {
  const box = await page.locator(`#pad button[data-key="${key}"]`).boundingBox();
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Input.dispatchTouchEvent',
    { type: 'touchStart', touchPoints: [{ x: box.x + box.width / 2, y: box.y + box.height / 2 }] });
  try {
    await onFasterClock(page, () => waitForPicture(page, picture, { timeout: 60000 }));
  } finally {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await cdp.detach();
  }
}

// The pad has the step's keys once the program runs, and it and the key
// line fit the device.
async function checkKeys(page, program, pad) {
  await page.waitForFunction((want) => window.orvelant.program === want, program);
  await page.waitForFunction((want) => [...document.querySelectorAll('#pad button[data-key]')]
    .map((b) => b.dataset.key).join(' ') === want.join(' '), padOf[pad]);
  assert.deepEqual(await padKeys(page), padOf[pad]);
  assert.deepEqual(await layoutFaults(page), []);
}

for (const [device, options] of Object.entries(devices)) {
  test(`a whole visit by taps only on a ${device}`, async (t) => {
    const context = await site.browser.newContext({ ...options, acceptDownloads: true });
    await context.addInitScript(audioAfterActivation);
    await countPrintDialogs(context);
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));

    await t.test('the title, with the pad shown from the start', async () => {
      await page.goto(site.url);
      await waitForPicture(page, expected.title, { timeout: 10000 });
      await checkKeys(page, 'LUMARO', 'title');
      assert.equal(await page.evaluate(() => window.orvelant.soundState()), 'suspended');
    });

    await t.test('the first touch starts the sound, and taps on the picture lead through the introduction', async () => {
      // A key of the pad is pressed as the finger comes down, before the browser lets the sound start.
      await tapKey(page, 'Space');
      await page.waitForFunction(() => window.orvelant.soundState() === 'running');
      await throughIntroduction(page, expected.main, () => tapPicture(page));
      await checkKeys(page, 'LUMARO', 'main_screen');
      assert.deepEqual(await keyLine(page), ['↑ ↓ Land', 'Enter Lesen', 'D Vorführung', 'Esc Beenden']);
    });

    await t.test('Down shows Latvia, Enter opens its texts', async () => {
      await tapKey(page, 'Down');
      await page.waitForFunction(() => /Riga/.test(window.orvelant.screenText));
      await tapKey(page, 'Enter');
      await waitForPicture(page, expected.viewer);
      await checkKeys(page, 'PELIX', 'chapter_text');
      assert.deepEqual(await keyLine(page), ['↑ ↓ Zeile', 'F1 Hilfe', 'F3 Drucken', 'Esc Zurück']);
      assert.equal(await storedFile(page, 'COMMON.TMP'), commonBytes('LET', 1, 1, 1));
    });

    await t.test('F3 opens the print view, which saves the printout as a file and closes with a tap', async () => {
      await tapKey(page, 'F3');
      await page.locator('#printout').waitFor();
      await page.waitForFunction(() => window.printCalls === 1);
      const [download] = await Promise.all([page.waitForEvent('download'),
        page.getByRole('button', { name: 'Als Datei speichern' }).tap()]);
      assert.match(download.suggestedFilename(), /^Ausdruck-\d{8}-\d{6}\.txt$/);
      assert.match(await page.locator('#printout-status').textContent(), /^Als Datei gespeichert .*: Ausdruck-/);
      await page.getByRole('button', { name: 'Schließen' }).tap();
      await page.locator('#printout').waitFor({ state: 'hidden' });
    });

    await t.test('Down held goes to the Enter line, and Enter starts the game', async () => {
      await holdUntil(page, 'Down', expected.enterLine);
      await checkKeys(page, 'PELIX', 'enter_line');
      await tapKey(page, 'Enter');
      await checkKeys(page, 'TOMBEL', 'question');
      assert.deepEqual(await keyLine(page), ['← → Zeit', '↑ ↓ 100 Jahre', 'Enter Setzen', 'Esc Zurück']);
    });

    await t.test('a round won on the pad opens the second chapter and goes back to the main screen', async () => {
      // Space, which goes on after an answer, is a tap on the picture, which the answer takes.
      await playRound(page, 'LET', async (key) => {
        if (key !== 'Space') return tapForFrame(page, key);
        const shown = await page.evaluate(() => window.orvelant.shown);
        await tapPicture(page);
        await page.waitForFunction((before) => window.orvelant.shown > before, shown);
      });
      await tapKey(page, 'Enter');
      await waitForPicture(page, expected.main);
      assert.equal(await program(page), 'LUMARO');
      assert.equal(await storedFile(page, 'COMMON.TMP'), commonBytes('LET', 1, 2, 1));
    });

    await t.test('a typed key hides the pad until the next touch', async () => {
      await page.keyboard.press('ArrowDown');
      await page.waitForFunction(() => /Riga/.test(window.orvelant.screenText));
      assert.equal(await page.locator('#pad').isVisible(), false);
      await tapPicture(page);
      assert.deepEqual(await padKeys(page), padOf.main_screen);
      await tapForFrame(page, 'Up');
      await waitForPicture(page, expected.main);
    });

    assert.deepEqual(errors, []);
    await context.close();
  });
}

test('with a mouse the pad comes only with "Tasten", and its keys and a click on the picture are the typed keys', async () => {
  const context = await site.browser.newContext({ viewport: { width: 1280, height: 800 } });
  const page = await context.newPage();
  await page.goto(site.url);
  await waitForPicture(page, expected.title, { timeout: 10000 });
  const toggle = page.getByRole('button', { name: 'Tasten' });
  assert.equal(await page.locator('#pad').isVisible(), false);
  assert.equal(await toggle.getAttribute('aria-pressed'), 'false');
  await toggle.click();
  assert.equal(await toggle.getAttribute('aria-pressed'), 'true');
  assert.deepEqual(await padKeys(page), padOf.title);
  assert.deepEqual(await layoutFaults(page), []);
  // A click on a key is that key, and a click on the title is Space, as a finger's tap.
  await page.locator('#pad button[data-key="Space"]').click();
  await page.waitForFunction(() => window.orvelant.step?.step === 'introduction');
  await page.locator('#picture').click();
  await page.waitForFunction(() => window.orvelant.keys.length === 2);
  assert.deepEqual(await page.evaluate(() => window.orvelant.keys.map(({ key }) => key)), ['Space', 'Space']);
  await toggle.click();
  assert.equal(await page.locator('#pad').isVisible(), false);
  await context.close();
});
