// The site kept by its service worker: after one visit the page starts with
// the server gone, it is installable, and a new build replaces the kept
// site as a whole (the old build's page stays whole until it takes over),
// with the stored folder kept.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

import { serve } from '../../tools/serve-site.mjs';
import { closeServer, commonBytes, site as builtSite, storedFile, storeFile, titleText as titleFromTheHeadlessHost } from './support.mjs';

const repository = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const work = mkdtempSync(join(tmpdir(), 'orvelant-offline-'));
const siteA = join(work, 'a');
const siteB = join(work, 'b');
const siteAgain = join(work, 'a-again');
const game = commonBytes('LET', 2, 1, 1);
let titleText;
let server = null;
let url;
let context;
let page;

function stopServer() {
  const stopping = server;
  server = null;
  return closeServer(stopping);
}

const workerOf = (folder) => readFileSync(join(folder, 'service-worker.js'), 'utf8');
const versionOf = (folder) => /const version = '(\w+)'/.exec(workerOf(folder))[1];

// Writes the worker of a site folder as the build does, over the files the
// built worker names.
function writeWorkerAsTheBuildDoes(folder) {
  const names = [...workerOf(builtSite).matchAll(/^\s*"([^"]+)": \{/gm)].map((found) => found[1]).filter((name) => name !== './');
  execFileSync('cmake', [`-DSITE_DIR=${folder}`, `-DSITE_FILES=${names.join('|')}`,
    `-DTEMPLATE=${join(repository, 'web/service_worker.js')}`, '-P', join(repository, 'cmake/service_worker.cmake')]);
}

before(async () => {
  cpSync(builtSite, siteA, { recursive: true });
  // The same build again, and the next build: another page and another
  // text, each with its worker written as the build writes it.
  cpSync(siteA, siteAgain, { recursive: true });
  cpSync(siteA, siteB, { recursive: true });
  const index = join(siteB, 'index.html');
  writeFileSync(index, readFileSync(index, 'utf8').replace('<head>', '<head>\n<meta name="build" content="B">'));
  writeFileSync(join(siteB, 'data/SINN.TXT'), `${readFileSync(join(siteA, 'data/SINN.TXT'), 'latin1')}\r\n`, 'latin1');
  writeWorkerAsTheBuildDoes(siteAgain);
  writeWorkerAsTheBuildDoes(siteB);

  titleText = titleFromTheHeadlessHost();

  ({ server, url } = await serve(siteA, 0));
  context = await chromium.launchPersistentContext(join(work, 'profile'), {
    executablePath: process.env.ORVELANT_CHROMIUM || '/usr/bin/chromium',
  });
  page = context.pages()[0] || (await context.newPage());
});

after(async () => {
  await context?.close();
  if (server) await stopServer();
  rmSync(work, { recursive: true, force: true });
});

const build = () => page.evaluate(() => document.querySelector('meta[name=build]')?.content ?? 'A');
// The size of a file as the page gets it (the new build's SINN.TXT is two bytes longer).
const size = (name) => page.evaluate((file) => fetch(file).then((response) => response.arrayBuffer()).then((bytes) => bytes.byteLength), name);

// Until the new build's worker has fetched the site and waits.
async function waitForWaitingBuild() {
  for (const until = Date.now() + 30000; Date.now() < until; await page.waitForTimeout(200)) {
    if (await page.evaluate(async () => Boolean((await navigator.serviceWorker.getRegistration())?.waiting))) return;
  }
  throw new Error('the new build never got ready');
}

test('the version of the worker comes from the contents of the files: one for the same build, another for a changed one', () => {
  assert.equal(versionOf(siteAgain), versionOf(builtSite));
  assert.equal(workerOf(siteAgain), workerOf(builtSite));
  assert.notEqual(versionOf(siteB), versionOf(siteA));
});

test('the first visit keeps the whole site, and the page is installable', { timeout: 120000 }, async () => {
  await page.goto(`${url}?new`);
  await page.waitForFunction((title) => window.orvelant.screenText === title, titleText);
  const kept = await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    const names = await caches.keys();
    const cache = await caches.open(names[0]);
    return { names, count: (await cache.keys()).length };
  });
  assert.equal(kept.names.length, 1);
  assert.ok(kept.count > 30, `only ${kept.count} files kept`);
  const session = await context.newCDPSession(page);
  const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
});

test('with the server gone the page starts and shows the title', { timeout: 120000 }, async () => {
  await stopServer();
  await page.goto(`${url}?new`);
  await page.waitForFunction((title) => window.orvelant.screenText === title, titleText);
  assert.equal(await page.evaluate(() => window.orvelant.program), 'LUMARO');
});

test('a new build is fetched whole while the old one runs on, and takes over whole once its pages are closed', { timeout: 120000 }, async () => {
  await page.goto(`${url}data/files.json`);
  await storeFile(page, 'COMMON.TMP', game);
  ({ server } = await serve(siteB, Number(new URL(url).port)));

  // This load is the old build's, all of it; the new one is fetched meanwhile.
  await page.goto(`${url}?continue`);
  await page.waitForFunction(() => window.orvelant.shown > 0);
  assert.equal(await build(), 'A');
  assert.equal(await size('data/SINN.TXT'), statSync(join(siteA, 'data/SINN.TXT')).size);
  await waitForWaitingBuild();

  // A reload is still the old build's, all of it: its page is open.
  await page.goto(`${url}?continue`);
  await page.waitForFunction(() => window.orvelant.shown > 0);
  assert.equal(await build(), 'A');
  assert.equal(await size('data/SINN.TXT'), statSync(join(siteA, 'data/SINN.TXT')).size);

  // Once it is closed, the next page is the new build's, all of it, with the stored game still there.
  await page.close();
  for (let tries = 0; ; ++tries) {
    await new Promise((done) => setTimeout(done, 300));
    page = await context.newPage();
    await page.goto(`${url}?continue`);
    await page.waitForFunction(() => window.orvelant.shown > 0);
    if ((await build()) === 'B' || tries === 10) break;
    await page.close();
  }
  assert.equal(await build(), 'B');
  assert.equal(await size('data/SINN.TXT'), statSync(join(siteB, 'data/SINN.TXT')).size);
  assert.equal(await storedFile(page, 'COMMON.TMP'), game);
  // The old build's files are gone.
  let kept;
  for (const until = Date.now() + 10000; Date.now() < until; await page.waitForTimeout(200)) {
    kept = await page.evaluate(() => caches.keys());
    if (kept.length === 1) break;
  }
  assert.equal(kept.length, 1);
  assert.equal(kept[0], `orvelant-${versionOf(siteB)}`);
});
