// The site as one archive (build-web/orvelant-site-VERSION.zip): every file
// of the site that the service worker keeps, and the worker, each whole.
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { test } from 'node:test';
import { inflateRawSync } from 'node:zlib';

import { site } from './support.mjs';

// The entries of a zip archive from its central directory: name and contents.
function zipEntries(bytes) {
  const end = bytes.lastIndexOf(Buffer.from([0x50, 0x4b, 0x05, 0x06]));
  assert.ok(end >= 0, 'no end of the central directory');
  const count = bytes.readUInt16LE(end + 10);
  let at = bytes.readUInt32LE(end + 16);
  const entries = new Map();
  for (let i = 0; i < count; ++i) {
    assert.equal(bytes.readUInt32LE(at), 0x02014b50, 'a central directory entry');
    const method = bytes.readUInt16LE(at + 10);
    const packed = bytes.readUInt32LE(at + 20);
    const nameLength = bytes.readUInt16LE(at + 28);
    const extraLength = bytes.readUInt16LE(at + 30);
    const commentLength = bytes.readUInt16LE(at + 32);
    const local = bytes.readUInt32LE(at + 42);
    const name = bytes.toString('utf8', at + 46, at + 46 + nameLength);
    const start = local + 30 + bytes.readUInt16LE(local + 26) + bytes.readUInt16LE(local + 28);
    const data = bytes.subarray(start, start + packed);
    entries.set(name, method === 8 ? inflateRawSync(data) : data);
    at += 46 + nameLength + extraLength + commentLength;
  }
  return entries;
}

test('the archive holds the whole site as the service worker keeps it', () => {
  const folder = dirname(site);
  const [archive] = readdirSync(folder).filter((name) => /^orvelant-site-\d+\.\d+(\.\d+)?\.zip$/.test(name));
  assert.ok(archive, `no orvelant-site-VERSION.zip in ${folder}`);
  const entries = zipEntries(readFileSync(join(folder, archive)));
  const worker = readFileSync(join(site, 'service-worker.js'), 'utf8');
  const kept = Object.keys(JSON.parse(worker.match(/^const files = (\{[^]*?\n\});$/m)[1])).filter((name) => name !== './');
  assert.deepEqual([...entries.keys()].sort(), [...kept, 'service-worker.js'].sort());
  for (const [name, contents] of entries) assert.ok(contents.equals(readFileSync(join(site, name))), name);
  assert.ok(entries.has('orvelant.wasm') && entries.has('index.html') && entries.has('data/START.BGR'));
});
