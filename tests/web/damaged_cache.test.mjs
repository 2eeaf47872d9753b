// A file of the site kept by the service worker that is damaged in the
// browser's cache (other bytes than the build's): with the server there the
// next load fetches it again and keeps it anew, and the page starts; without
// the server the page says which file is damaged and that the server is
// needed, instead of blaming the server's files.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { chromium } from 'playwright-core';

import { serve } from '../../tools/serve-site.mjs';
import { closeServer, site, titleText } from './support.mjs';

const work = mkdtempSync(join(tmpdir(), 'orvelant-damaged-cache-'));
let title;
let server = null;
let url;
let context;
let page;

function stopServer() {
  const stopping = server;
  server = null;
  return closeServer(stopping);
}

before(async () => {
  title = titleText();
  ({ server, url } = await serve(site, 0));
  context = await chromium.launchPersistentContext(join(work, 'profile'), {
    executablePath: process.env.ORVELANT_CHROMIUM || '/usr/bin/chromium',
  });
  page = context.pages()[0] || (await context.newPage());
  // The first visit keeps the site.
  await page.goto(`${url}?new`);
  await page.waitForFunction((text) => window.orvelant.screenText === text, title);
  await page.evaluate(() => navigator.serviceWorker.ready);
});

after(async () => {
  await context?.close();
  if (server) await stopServer();
  rmSync(work, { recursive: true, force: true });
});

// Puts other bytes in place of the kept file.
function damage(name) {
  return page.evaluate(async (file) => {
    const [kept] = await caches.keys();
    await (await caches.open(kept)).put(file, new Response('kaputt'));
  }, name);
}

// The size of the kept file.
function keptSize(name) {
  return page.evaluate(async (file) => {
    const [kept] = await caches.keys();
    const response = await (await caches.open(kept)).match(file);
    return response ? (await response.arrayBuffer()).byteLength : null;
  }, name);
}

const sizeOf = (name) => statSync(join(site, name === './' ? 'index.html' : name)).size;

for (const name of ['orvelant.wasm', 'page/start.js', 'data/SINN.TXT', './']) {
  test(`a damaged ${name} is fetched again from the server, kept anew, and the page starts`, { timeout: 60000 }, async () => {
    await damage(name);
    assert.equal(await keptSize(name), 'kaputt'.length);
    await page.goto(`${url}?new`);
    await page.waitForFunction((text) => window.orvelant?.screenText === text, title);
    assert.equal(await keptSize(name), sizeOf(name));
  });
}

test('without the server the page names the damaged file and asks for the server; with it back it starts', { timeout: 60000 }, async () => {
  const port = Number(new URL(url).port);
  await damage('orvelant.wasm');
  await stopServer();
  await page.goto(`${url}?new`);
  assert.equal(await page.locator('#failure').textContent(),
    'Die im Browser gespeicherte Kopie der Präsentation ist beschädigt (orvelant.wasm), und der Webserver ist '
    + 'gerade nicht erreichbar. Sobald er erreichbar ist, die Seite neu laden: dann wird die Kopie ersetzt, und '
    + 'der Spielstand bleibt.');
  ({ server } = await serve(site, port));
  await page.goto(`${url}?new`);
  await page.waitForFunction((text) => window.orvelant?.screenText === text, title);
  assert.equal(await keptSize('orvelant.wasm'), sizeOf('orvelant.wasm'));
});
