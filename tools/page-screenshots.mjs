// Takes the installed app's screenshots that the web app manifest names
// (web/screenshots/), from the built page in headless Chromium: the main
// screen of a fresh game in a wide window and on a phone with the touch keys.
// Run again after a change to what the main screen or the page shows, and
// look at both pictures before committing them.
//
//   node tools/page-screenshots.mjs      (build-web/site/ built, npm ci done)
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { openMainScreen, startSite } from '../tests/web/support.mjs';

const web = join(dirname(fileURLToPath(import.meta.url)), '../web');
const { screenshots } = JSON.parse(readFileSync(join(web, 'manifest.webmanifest'), 'utf8'));
const devices = {
  wide: {},
  narrow: { isMobile: true, hasTouch: true },
};

const site = await startSite();
try {
  for (const { src, sizes, form_factor: formFactor } of screenshots) {
    const [width, height] = sizes.split('x').map(Number);
    const context = await site.browser.newContext({ viewport: { width, height }, deviceScaleFactor: 1, ...devices[formFactor] });
    const page = await openMainScreen(context, site.url);
    await page.waitForFunction(() => /ESTLAND/.test(window.orvelant.screenText));
    await page.waitForTimeout(1000);
    await page.screenshot({ path: join(web, src) });
    console.log(`${src}: ${sizes}`);
    await context.close();
  }
} finally {
  await site.close();
}
