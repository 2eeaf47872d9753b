// What the page tests share: the site on a loopback server, headless
// Chromium, the canvas and the stored folder of a page, and snapshots of the
// same states made by the headless host of the desktop build.
import { spawnSync } from 'node:child_process';
import { copyFileSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';
import { PNG } from 'pngjs';

import { serve } from '../../tools/serve-site.mjs';

const repository = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
export const site = process.env.ORVELANT_WEB_SITE || join(repository, 'build-web/site');
const binaries = process.env.ORVELANT_BIN_DIR || join(repository, 'build/bin');
const installedData = process.env.ORVELANT_DATA_DIR || join(repository, 'build/share/orvelant');

// The records of an installed chapter file, one a line.
export function chapterRecords(name) {
  return readFileSync(join(installedData, name), 'latin1').split('\r\n').filter((line) => line !== '').length;
}

// The 16 colours of the headless contract.
const palette = [0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
  0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff];
const indexOf = new Map(palette.map((colour, index) => [colour, index]));

// Pictures are palette indices, one character a pixel ('0'-'9', 'a'-'f';
// '?' for a colour outside the palette), so that they compare as strings.
export function readPicture(file) {
  const png = PNG.sync.read(readFileSync(file));
  const pixels = [];
  for (let i = 0; i < png.data.length; i += 4) {
    const index = indexOf.get(png.data[i] << 16 | png.data[i + 1] << 8 | png.data[i + 2]);
    pixels.push(index === undefined ? '?' : index.toString(16));
  }
  return { width: png.width, height: png.height, pixels: pixels.join('') };
}

// How two pictures differ, for a failure message; '' when they are equal.
export function difference(got, want) {
  if (got.width !== want.width || got.height !== want.height) {
    return `${got.width}x${got.height} instead of ${want.width}x${want.height}`;
  }
  let count = 0;
  let first = -1;
  for (let i = 0; i < got.pixels.length; ++i) {
    if (got.pixels[i] !== want.pixels[i] && count++ === 0) first = i;
  }
  return count === 0 ? '' : `${count} pixels differ, the first at x ${first % got.width} y ${Math.floor(first / got.width)}`;
}

export function samePicture(got, want) {
  return got.width === want.width && got.height === want.height && got.pixels === want.pixels;
}

// ---- The page ---------------------------------------------------------------

export async function startSite() {
  const { server, url } = await serve(site, 0);
  const browser = await chromium.launch({ executablePath: process.env.ORVELANT_CHROMIUM || '/usr/bin/chromium' });
  return {
    url,
    browser,
    async close() {
      await browser.close();
      await new Promise((done) => server.close(done));
    },
  };
}

// The print dialog of a headless browser opens nothing: the pages of the
// context count the page's calls of it instead (window.printCalls).
export function countPrintDialogs(context) {
  return context.addInitScript(() => {
    window.printCalls = 0;
    window.print = () => { window.printCalls += 1; };
  });
}

export function canvasPicture(page) {
  return page.evaluate((colours) => {
    const canvas = document.getElementById('screen');
    const rgba = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const indexOf = new Map(colours.map((colour, index) => [colour, index.toString(16)]));
    const pixels = [];
    for (let i = 0; i < rgba.length; i += 4) pixels.push(indexOf.get(rgba[i] << 16 | rgba[i + 1] << 8 | rgba[i + 2]) ?? '?');
    return { width: canvas.width, height: canvas.height, pixels: pixels.join('') };
  }, palette);
}

// Waits until the canvas shows one of the pictures; `meanwhile` runs between
// two looks (keys to press). Fails with how the canvas differs at the end.
export async function waitForPicture(page, pictures, { timeout = 20000, meanwhile = null } = {}) {
  const wanted = Array.isArray(pictures) ? pictures : [pictures];
  const until = Date.now() + timeout;
  let got;
  for (;;) {
    got = await canvasPicture(page);
    if (wanted.some((picture) => samePicture(got, picture))) return got;
    if (Date.now() > until) break;
    if (meanwhile) await meanwhile();
    await page.waitForTimeout(100);
  }
  throw new Error(`the canvas never showed the picture: ${difference(got, wanted[0])}`);
}

// Runs `during` with the programs' clock eight times as fast (their waits,
// their melody and the touch keys' repeat; the page's own clock, as the
// headless host's is virtual), then back at the machine's pace. Resolves
// with the rate.
export async function onFasterClock(page, during) {
  const rate = 8;
  await page.evaluate((faster) => { window.orvelant.clockRate = faster; }, rate);
  try {
    await during();
  } finally {
    await page.evaluate(() => { window.orvelant.clockRate = 1; });
  }
  return rate;
}

// Plays the introduction up to the main screen on the faster clock; `key`
// ends the title and each pause of the credits. Resolves with the rate.
export function throughIntroduction(page, pictures, key) {
  return onFasterClock(page, () => waitForPicture(page, pictures, { timeout: 60000, meanwhile: key }));
}

// The stored copy of a file of the installation folder (IndexedDB), or null.
export function storedFile(page, name) {
  return page.evaluate(async (key) => {
    const db = await new Promise((done, failed) => {
      const request = indexedDB.open('/orvelant');
      request.onsuccess = () => done(request.result);
      request.onerror = () => failed(request.error);
    });
    const entry = await new Promise((done, failed) => {
      const request = db.transaction('FILE_DATA').objectStore('FILE_DATA').get(key);
      request.onsuccess = () => done(request.result);
      request.onerror = () => failed(request.error);
    });
    db.close();
    return entry ? Array.from(entry.contents, (byte) => String.fromCharCode(byte)).join('') : null;
  }, `/orvelant/${name}`);
}

// Replaces the stored copy of a file (bytes as a latin1 string) in a folder
// that a page of the site has stored before.
export function storeFile(page, name, bytes) {
  return page.evaluate(async ({ key, bytes }) => {
    const db = await new Promise((done, failed) => {
      const request = indexedDB.open('/orvelant');
      request.onsuccess = () => done(request.result);
      request.onerror = () => failed(request.error);
    });
    const contents = Uint8Array.from(bytes, (c) => c.charCodeAt(0));
    await new Promise((done, failed) => {
      const transaction = db.transaction('FILE_DATA', 'readwrite');
      transaction.objectStore('FILE_DATA').put({ timestamp: new Date(), mode: 0o100666, contents }, key);
      transaction.oncomplete = done;
      transaction.onerror = () => failed(transaction.error);
    });
    db.close();
  }, { key: `/orvelant/${name}`, bytes });
}

// COMMON.TMP as the programs write it.
export function commonBytes(code, ...progress) {
  return [code, ...progress.map((p) => ` ${p} `)].map((line) => `${line}\r\n`).join('');
}

// A new page of the context on the main screen (the hand-over `common`
// stored, with the other `files` given as name: latin1 bytes, and
// ?continue); the first start, a new game whatever the context has stored,
// makes the stored folder.
export async function openMainScreen(context, url, common = commonBytes('EST', 1, 1, 1), files = {}) {
  const page = await context.newPage();
  await page.goto(`${url}?new`);
  await page.waitForFunction(() => window.orvelant.shown > 0);
  await page.goto(`${url}data/files.json`);
  await storeFile(page, 'COMMON.TMP', common);
  for (const [name, bytes] of Object.entries(files)) await storeFile(page, name, bytes);
  await page.goto(`${url}?continue`);
  await page.waitForFunction(() => window.orvelant.frames.some((frame) => frame.program === 'LUMARO'));
  return page;
}

// Makes the page hidden or visible as a browser reports it when its tab goes
// to the background or comes back (document.hidden, visibilityState and the
// visibilitychange event). Headless Chromium keeps every page visible: a
// tab in front of it, a minimised window or CDP's lifecycle states do not
// hide it.
export function setPageHidden(page, hidden) {
  return page.evaluate((hide) => {
    for (const [name, value] of [['hidden', hide], ['visibilityState', hide ? 'hidden' : 'visible']]) {
      Object.defineProperty(document, name, { configurable: true, get: () => value });
    }
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// ---- The headless host --------------------------------------------------------

// Runs a program of the desktop build on the headless host in a fresh folder
// with the installed data (and the given files put in), driven by the script
// ("@" in it and in the environment's values stands for the working folder);
// returns the working folder with what the script's snaps wrote.
export function runHeadless(program, script, { files = {}, env = {} } = {}) {
  const work = mkdtempSync(join(tmpdir(), 'orvelant-web-'));
  const folder = join(work, 'kurs');
  mkdirSync(folder);
  for (const name of readdirSync(installedData)) copyFileSync(join(installedData, name), join(folder, name));
  for (const [name, bytes] of Object.entries(files)) writeFileSync(join(folder, name), bytes, 'latin1');
  writeFileSync(join(work, 'script.txt'), script.map((line) => line.replaceAll('@', `${work}/`)).join('\n') + '\n');
  const environment = Object.fromEntries(Object.entries(process.env).filter(([name]) => !name.startsWith('ORVELANT_')));
  for (const [name, value] of Object.entries(env)) environment[name] = value.replaceAll('@', `${work}/`);
  const result = spawnSync(join(binaries, program), ['LPT1', `${folder}/`], {
    cwd: work,
    env: { ...environment, ORVELANT_HOST: 'headless', ORVELANT_SCRIPT: join(work, 'script.txt') },
    encoding: 'utf8',
    timeout: 60000,
  });
  if (result.error) throw result.error;
  return { work, status: result.status, stderr: result.stderr, remove: () => rmSync(work, { recursive: true, force: true }) };
}

// What a headless run's snaps (NAME.png) or text actions (NAME.txt) wrote.
function headlessOutputs(program, script, options, files, read) {
  const run = runHeadless(program, script, options);
  try {
    if (run.status !== 0 && run.status !== 255) throw new Error(`${program} ended with ${run.status}: ${run.stderr}`);
    return files.map((file) => read(join(run.work, file)));
  } finally {
    run.remove();
  }
}

// The pictures of a headless run's snaps @NAME.png, in the order of `names`.
export function snapshots(program, script, options, names) {
  return headlessOutputs(program, script, options, names.map((name) => `${name}.png`), readPicture);
}

// The title as the headless host shows it.
export function titleSnapshot() {
  return snapshots('lumaro', ['1 snap @title.png', '2 quit'], {}, ['title'])[0];
}

// The title's screen text as the headless host reads it.
export function titleText() {
  return screenTexts('lumaro', ['1 text @title.txt', '2 quit'], {}, ['title'])[0];
}

// Stops a server of serve() at once, with the connections it still holds.
export function closeServer(server) {
  return new Promise((done) => {
    server.closeAllConnections();
    server.close(done);
  });
}

// The main screen of a game stored as `common` (COMMON.TMP's bytes), after
// the script lines `keys`, taken at second `at`: the selected flag's frame
// shimmers through three colours, one a clock tick.
export function mainScreenSnapshots(common, { keys = [], at = 2 } = {}) {
  const snap = (offset, name) => `${(at + offset).toFixed(2)} snap @${name}.png`;
  return snapshots('lumaro', [...keys, snap(0, 'a'), snap(0.06, 'b'), snap(0.12, 'c'), `${at + 1} quit`],
    { files: { 'COMMON.TMP': common } }, ['a', 'b', 'c']);
}

// The screen texts of a headless run's text actions @NAME.txt.
export function screenTexts(program, script, options, names) {
  return headlessOutputs(program, script, options, names.map((name) => `${name}.txt`), (file) => readFileSync(file, 'utf8'));
}

// Code page 437 bytes (a latin1 string) as the UTF-8 text with LF line ends
// that the programs write for a printout without a printer.
const upperHalf = 'ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀'
  + 'αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00a0';
export function printoutText(cp437) {
  let text = '';
  for (const c of cp437.replaceAll('\r\n', '\n')) {
    const byte = c.charCodeAt(0);
    text += byte >= 0x80 ? upperHalf[byte - 0x80] : c;
  }
  return text;
}

// ---- The page's keys ------------------------------------------------------------

// A tap on the middle of the picture.
export async function tapPicture(page) {
  const box = await page.locator('#stage').boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
}

// The script names of the touch keys shown, in their order.
export function padKeys(page) {
  return page.locator('#pad:not([hidden]) button[data-key]').evaluateAll((buttons) => buttons.map((b) => b.dataset.key));
}

// What the key line says of the running program's keys, item by item.
export function keyLine(page) {
  return page.locator('#keys > *').evaluateAll((items) => items.map((item) => item.textContent.trim()));
}

// ---- The steps ----------------------------------------------------------------

// Waits until the running step is `name`, with a text that holds `text`
// where one is given; the step.
export async function waitForStep(page, name, text = null, timeout = 20000) {
  await page.waitForFunction(({ want, part }) => {
    const step = window.orvelant.step;
    return step?.step === want && (part === null || step.texts.some((t) => t.text.includes(part)));
  }, { want: name, part: text }, { timeout });
  return page.evaluate(() => window.orvelant.step);
}

// The page's point (CSS pixels) over the middle of a told region, or over
// a screen pixel (x, y of the 320x200 grid).
export async function pointOnPicture(page, { box, x, y }) {
  const picture = await page.locator('#picture').boundingBox();
  const [sx, sy] = box ? [(box[0] + box[2] + 1) / 2, (box[1] + box[3] + 1) / 2] : [x + 0.5, y + 0.5];
  return { x: picture.x + (sx * picture.width) / 320, y: picture.y + (sy * picture.height) / 200 };
}

// A region of the step by its name.
export function regionOf(step, name) {
  const region = step.regions.find((r) => r.name === name);
  if (!region) throw new Error(`step ${step.step} has no region ${name}`);
  return region;
}

// The nodes of Chromium's accessibility tree that are not ignored, each
// with its role, name, live politeness and the names of the static texts
// below it (what a screen reader reads of it).
export async function accessibilityTree(page) {
  const cdp = await page.context().newCDPSession(page);
  try {
    const { nodes } = await cdp.send('Accessibility.getFullAXTree');
    const byId = new Map(nodes.map((node) => [node.nodeId, node]));
    const textBelow = (node) => (node.childIds ?? []).map((id) => byId.get(id)).filter(Boolean)
      .flatMap((child) => (child.role?.value === 'StaticText' ? [child.name?.value ?? ''] : textBelow(child)));
    return nodes.filter((node) => !node.ignored).map((node) => ({
      role: node.role?.value ?? '',
      name: node.name?.value ?? '',
      live: node.properties?.find((p) => p.name === 'live')?.value?.value ?? '',
      text: textBelow(node).join(' '),
      below: (node.childIds ?? []).length,
      id: node.nodeId,
      children: node.childIds ?? [],
    })).map((node, _, all) => ({ ...node, descendants: () => descendantsOf(node, all) }));
  } finally {
    await cdp.detach();
  }
}

function descendantsOf(node, all) {
  const byId = new Map(all.map((n) => [n.id, n]));
  const found = [];
  const walk = (n) => {
    for (const id of n.children) {
      const child = byId.get(id);
      if (!child) continue;
      found.push(child);
      walk(child);
    }
  };
  walk(node);
  return found;
}

// What of the key line and the touch keys cannot be reached or is too small:
// a page wider than the window, an element of them not wholly inside the
// window, a touch key under 44 CSS px or over the picture's area. [] when
// everything is right.
export function layoutFaults(page) {
  return page.evaluate(() => {
    const faults = [];
    const { innerWidth: width, innerHeight: height } = window;
    if (document.documentElement.scrollWidth > width) faults.push(`the page is ${document.documentElement.scrollWidth} px wide`);
    const picture = document.getElementById('stage').getBoundingClientRect();
    const elements = [...document.querySelectorAll('#keys > *, #bar > button:not([hidden]), #pad:not([hidden]) button')];
    if (elements.length === 0) faults.push('no key line');
    for (const element of elements) {
      const box = element.getBoundingClientRect();
      const name = element.dataset.key ?? element.textContent.trim();
      if (box.left < 0 || box.top < 0 || box.right > width + 0.5 || box.bottom > height + 0.5) {
        faults.push(`${name} outside the window at ${Math.round(box.left)},${Math.round(box.top)}`);
      }
      if (!element.closest('#pad')) continue;
      if (box.width < 44 || box.height < 44) faults.push(`${name} is ${box.width}x${box.height}`);
      if (box.left < picture.right && box.right > picture.left && box.top < picture.bottom && box.bottom > picture.top) {
        faults.push(`${name} covers the picture`);
      }
    }
    return faults;
  });
}

// ---- The game ----------------------------------------------------------------------

// The questions of a country's question file as the screen shows them.
export function gameQuestions(code) {
  return readFileSync(join(installedData, `${code}SPIEL.TXT`), 'latin1').split('\r\n').filter((line) => line !== '')
    .map((line) => {
      const [, year, text] = /^(\d+),"(.*)"$/.exec(line);
      return { year: Number(year), text: printoutText(text) };
    });
}

// The keys (script names) that take the game's pointer from its start (x
// 170, 1600) to where the year is (x 10 is 1200, 2.5 years a pixel): Up or
// Down by 100 years, then Right or Left by a pixel.
export function pointerKeys(year) {
  const pixels = Math.round((year - 1200) / 2.5) + 10 - 170;
  const centuries = Math.trunc(pixels / 40);
  const rest = pixels - 40 * centuries;
  return [...Array(Math.abs(centuries)).fill(centuries > 0 ? 'Up' : 'Down'),
    ...Array(Math.abs(rest)).fill(rest > 0 ? 'Right' : 'Left')];
}

// The screen's text rows (from 1) as the page's host read them last.
function screenRow(page, row) {
  return page.evaluate((r) => window.orvelant.screenText.split('\n')[r - 1] ?? '', row);
}

// Waits until the game asks question n of its round; its text, as the frame shows it.
export async function gameQuestion(page, n) {
  await page.waitForFunction((want) => window.orvelant.program === 'TOMBEL'
    && (window.orvelant.screenText.split('\n')[0] ?? '').includes(want), `Frage ${n} von 6`);
  return (await screenRow(page, 7)).slice(1, 39).trim();
}

// Plays a round of the game as a pupil who knows the years: each question
// read off the screen, the pointer moved to its year and set, and the
// answer's "Richtig!" waited for before a key goes on. `press` presses a key
// by its script name and waits for the picture that answers it.
export async function playRound(page, code, press) {
  const questions = gameQuestions(code);
  for (let n = 1; n <= 6; ++n) {
    const asked = await gameQuestion(page, n);
    const question = questions.find(({ text }) => text === asked);
    if (!question) throw new Error(`question ${n} "${asked}" is not in ${code}SPIEL.TXT`);
    for (const key of pointerKeys(question.year)) await press(key);
    await press('Enter');
    await page.waitForFunction(() => (window.orvelant.screenText.split('\n')[10] ?? '').startsWith(' Richtig!'));
    await press('Space');
  }
  await page.waitForFunction(() => (window.orvelant.screenText.split('\n')[6] ?? '').includes('6 von 6 richtig'));
}

// ---- Progress in the page ------------------------------------------------------

// A page of the context that goes on from the hand-over file `common`: a
// first load (a new game) fills the browser's stored folder, then
// COMMON.TMP is put in and the page loaded again with ?continue.
export async function openWithProgress(context, url, common) {
  const page = await context.newPage();
  await page.goto(`${url}?new`);
  await page.waitForFunction(() => window.orvelant.shown > 0);
  for (let tries = 0; ; ++tries) {
    const stored = await storedFile(page, 'SINN.TXT').catch(() => null);
    if (stored !== null) break;
    if (tries > 100) throw new Error('the page never stored its folder');
    await page.waitForTimeout(100);
  }
  await storeFile(page, 'COMMON.TMP', common);
  await page.goto(`${url}?continue`);
  return page;
}
