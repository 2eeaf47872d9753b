// The page's audio context runs only while there is something to sound:
// from a second after the last tone it rests (a running context costs CPU in
// silence), and the next tone wakes it.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { openMainScreen, startSite } from './support.mjs';

let site;

before(async () => {
  site = await startSite();
});

after(async () => {
  if (site) await site.close();
});

// The state of the speaker's audio context, and a tone queued from now (on
// the page's own speaker module).
const soundState = (page) => page.evaluate(() => window.orvelant.soundState());
const soundIs = (page, state, timeout) => page.waitForFunction((wanted) => window.orvelant.soundState() === wanted,
  state, { timeout });
const toneFromNow = (page, seconds) => page.evaluate((duration) => {
  window.orvelant.speaker.tone(performance.now() / 1000, 440, duration);
}, seconds);

test('the sound rests a second after the last tone and wakes for the next', async () => {
  const context = await site.browser.newContext();
  try {
    const page = await openMainScreen(context, site.url);
    // The main screen has no melody: after the first key the context rests.
    await page.keyboard.press('Shift');
    await soundIs(page, 'running', 3000);
    await soundIs(page, 'suspended', 3000);
    await toneFromNow(page, 1.5);
    await soundIs(page, 'running', 1000);
    // Still sounding a second on, resting a second after it ended.
    await page.waitForTimeout(1000);
    assert.equal(await soundState(page), 'running');
    await page.waitForTimeout(2000);
    assert.equal(await soundState(page), 'suspended');
  } finally {
    await context.close();
  }
});
