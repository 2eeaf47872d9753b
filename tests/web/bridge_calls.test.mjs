// The page and the programs' host name the same calls: every Module.page
// call of the host's sources is a method of the page's bridge object and
// every method is called, and every function of the programs the page calls
// is one the programs export.
import assert from 'node:assert/strict';
import { existsSync, readdirSync, readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

const repository = resolve(dirname(fileURLToPath(import.meta.url)), '../..');

// The browser host's C++ sources, wherever the host's folder is.
function hostSources() {
  const places = [['services/host', /^browser_.*\.cpp$/], ['hosts/browser', /\.cpp$/]];
  return places.flatMap(([folder, pattern]) => {
    const path = join(repository, folder);
    if (!existsSync(path)) return [];
    return readdirSync(path).filter((name) => pattern.test(name)).map((name) => readFileSync(join(path, name), 'utf8'));
  }).join('\n');
}

function pageSources() {
  const folder = join(repository, 'web/page');
  return readdirSync(folder).filter((name) => name.endsWith('.js')).map((name) => readFileSync(join(folder, name), 'utf8'));
}

function names(text, pattern) {
  return [...new Set([...text.matchAll(pattern)].map((match) => match[1]))].sort();
}

// The keys of `export const page = { ... };` in bridge.js: methods and shorthand properties.
function bridgeMethods() {
  const bridge = readFileSync(join(repository, 'web/page/bridge.js'), 'utf8');
  const body = bridge.match(/^export const page = \{\n([\s\S]*?)^\};/m);
  assert.ok(body, 'bridge.js has no `export const page = {` object');
  return names(body[1], /^ {2}(\w+)(?:\(|,)/gm);
}

test('the host calls exactly the methods of the page\'s bridge', () => {
  const called = names(hostSources(), /Module\.page\.(\w+)\(/g);
  assert.ok(called.length >= 10, `too few calls found: ${called}`);
  assert.deepEqual(bridgeMethods(), called);
});

test('the page calls only functions the programs export', () => {
  const called = names(pageSources().join('\n'), /programs\._(\w+)\(/g);
  const exported = names(hostSources(), /EMSCRIPTEN_KEEPALIVE\s+\w+\s+(\w+)\(/g);
  assert.ok(called.length > 0, 'the page calls nothing of the programs');
  assert.deepEqual(called, exported);
});
