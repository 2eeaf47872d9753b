// The page as an installable app: Chromium reads its manifest without an
// error and can install it; the app turns with the device, has one id, an
// icon for shapes the system cuts out of it, and screenshots for the wide
// and the narrow install sheet; each picture is what the manifest says; the
// page has a description for search engines.
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { chromium } from 'playwright-core';
import { PNG } from 'pngjs';

import { serve } from '../../tools/serve-site.mjs';
import { site } from './support.mjs';

const manifest = JSON.parse(readFileSync(join(site, 'manifest.webmanifest'), 'utf8'));
const profile = mkdtempSync(join(tmpdir(), 'orvelant-install-'));
let server;
let url;
let context;
let page;

before(async () => {
  ({ server, url } = await serve(site, 0));
  // Chromium installs nothing from an incognito context, which a new context of a browser is.
  context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.ORVELANT_CHROMIUM || '/usr/bin/chromium',
  });
  page = context.pages()[0] || (await context.newPage());
  await page.goto(`${url}?new`);
  await page.waitForFunction(() => window.orvelant.shown > 0);
});

after(async () => {
  await context?.close();
  if (server) await new Promise((done) => server.close(done));
  rmSync(profile, { recursive: true, force: true });
});

function picture(name) {
  return PNG.sync.read(readFileSync(join(site, name)));
}

function colourAt(png, x, y) {
  return png.data.readUInt32BE((y * png.width + x) * 4);
}

test('Chromium reads the manifest without an error, and the page can be installed', async () => {
  const cdp = await context.newCDPSession(page);
  const { errors, manifest: read } = await cdp.send('Page.getAppManifest');
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  await cdp.detach();
  assert.deepEqual(errors, []);
  assert.deepEqual(installabilityErrors, []);
  // Both orientations, and an id that stays when the start address changes.
  assert.equal(read.orientation, 'ANY');
  assert.equal(read.id, url);
  assert.equal(manifest.id, './');
});

test('every icon and screenshot is the picture the manifest says', () => {
  const shapes = { wide: (width, height) => width > height, narrow: (width, height) => height > width };
  for (const { src, sizes, form_factor: formFactor } of [...manifest.icons, ...manifest.screenshots]) {
    const png = picture(src);
    assert.equal(`${png.width}x${png.height}`, sizes, src);
    if (formFactor) assert.ok(shapes[formFactor](png.width, png.height), `${src} is not ${formFactor}`);
  }
  assert.deepEqual(manifest.screenshots.map((shot) => shot.form_factor).sort(), ['narrow', 'wide']);
});

test('the icons are whole: the flags stand in the middle, the same to the left and to the right', () => {
  for (const { src } of manifest.icons) {
    const png = picture(src);
    const unlike = [];
    for (let y = 0; y < png.height; ++y) {
      for (let x = 0; x < png.width / 2; ++x) if (colourAt(png, x, y) !== colourAt(png, png.width - 1 - x, y)) unlike.push([x, y]);
    }
    assert.deepEqual(unlike.slice(0, 3), [], `${src}: ${unlike.length} pixels unlike their mirror`);
  }
});

test('the maskable icon has its flags inside the circle every cut-out shape keeps, on its background to the edges', () => {
  const maskable = manifest.icons.filter(({ purpose }) => purpose === 'maskable');
  assert.equal(maskable.length, 1);
  const png = picture(maskable[0].src);
  const background = colourAt(png, 0, 0);
  const middle = png.width / 2;
  const outside = [];
  for (let y = 0; y < png.height; ++y) {
    for (let x = 0; x < png.width; ++x) {
      if (colourAt(png, x, y) !== background && Math.hypot(x + 0.5 - middle, y + 0.5 - middle) > 0.4 * png.width) outside.push([x, y]);
    }
  }
  assert.deepEqual(outside.slice(0, 3), [], `${outside.length} pixels of the flags outside the circle`);
  assert.notEqual(colourAt(png, middle, middle), background, 'no flag in the middle');
});

test('the page describes itself for search engines', async () => {
  const description = await page.locator('meta[name="description"]').getAttribute('content');
  assert.match(description, /Estland, Lettland und Litauen/);
});
