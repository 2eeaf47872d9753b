// The site server (tools/serve-site.mjs) as a classroom runs it, in a process
// of its own over a small site made here: downloads broken off by the browser
// leave no file open, and links lead nowhere outside the site.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import { mkdirSync, mkdtempSync, readdirSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { connect } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { gunzipSync } from 'node:zlib';

import { startServer } from './serve_site_support.mjs';

let folder;
let site;
let server;
let port;

before(async () => {
  folder = mkdtempSync(join(tmpdir(), 'orvelant-serve-'));
  site = join(folder, 'site');
  const outside = join(folder, 'outside');
  // Beside the site, with a name that begins with the site's.
  const sibling = join(folder, 'site-secret');
  mkdirSync(join(site, 'data'), { recursive: true });
  mkdirSync(join(site, 'sub'));
  mkdirSync(outside);
  mkdirSync(sibling);
  writeFileSync(join(site, 'index.html'), '<!doctype html><title>Seite</title>\n');
  // Larger than what the sockets buffer, so a download broken off after
  // 100 bytes is still being sent; random, so gzip cannot shrink it away.
  writeFileSync(join(site, 'orvelant.wasm'), randomBytes(8 << 20));
  writeFileSync(join(site, 'sub', 'inside.txt'), 'drinnen\n');
  writeFileSync(join(outside, 'secret.txt'), 'geheim\n');
  writeFileSync(join(sibling, 'secret.txt'), 'geheim\n');
  symlinkSync('/etc/passwd', join(site, 'data', 'evil'));
  symlinkSync(join(outside, 'secret.txt'), join(site, 'data', 'secret.txt'));
  symlinkSync(outside, join(site, 'data', 'outside'));
  symlinkSync(join(sibling, 'secret.txt'), join(site, 'data', 'sibling.txt'));
  symlinkSync(join(site, 'sub', 'inside.txt'), join(site, 'data', 'alias.txt'));
  symlinkSync(join(site, 'sub'), join(site, 'data', 'sub-alias'));
  execFileSync('mkfifo', [join(site, 'data', 'fifo')]);

  server = await startServer(site);
  port = server.port;
});

after(() => {
  server?.stop();
  if (folder) rmSync(folder, { recursive: true, force: true });
});

function get(path, headers = {}) {
  return new Promise((done, failed) => {
    const asking = request({ host: '127.0.0.1', port, path, headers }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => done({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
      response.on('error', failed);
    });
    asking.on('error', failed);
    asking.end();
  });
}

// Asks for a file over a connection of its own, reads the first bytes of the
// answer and closes the connection, as a reload in the middle of a download does.
function brokenOffDownload(path, gzip) {
  return new Promise((done, failed) => {
    const socket = connect(port, '127.0.0.1', () => {
      socket.write(`GET ${path} HTTP/1.1\r\nHost: 127.0.0.1\r\n${gzip ? 'Accept-Encoding: gzip\r\n' : ''}\r\n`);
    });
    let received = 0;
    socket.on('data', (chunk) => {
      received += chunk.length;
      if (received >= 100) {
        socket.destroy();
        done();
      }
    });
    socket.on('error', failed);
    socket.on('close', () => (received >= 100 ? done() : failed(new Error('closed before 100 bytes'))));
  });
}

const openFiles = () => readdirSync(`/proc/${server.child.pid}/fd`).length;

// The count once the server has dealt with the closed connections.
async function settledOpenFiles(limit) {
  let count = openFiles();
  for (let tries = 0; tries < 50 && count > limit; ++tries) {
    await new Promise((done) => setTimeout(done, 100));
    count = openFiles();
  }
  return count;
}

test('downloads broken off leave no file open, and the server still answers', async () => {
  assert.equal((await get('/')).status, 200);
  const before = openFiles();
  // Plain and compressed bodies, ten connections at a time.
  for (let round = 0; round < 50; ++round) {
    await Promise.all(Array.from({ length: 10 }, (_, i) => brokenOffDownload('/orvelant.wasm', i % 2 === 1)));
  }
  const left = await settledOpenFiles(before + 5);
  assert.ok(left <= before + 5, `${left - before} more files open after 500 broken-off downloads`);
  const page = await get('/');
  assert.equal(page.status, 200);
  assert.match(page.body.toString(), /<title>Seite<\/title>/);
  const whole = await get('/orvelant.wasm', { 'Accept-Encoding': 'gzip' });
  assert.equal(whole.status, 200);
  assert.equal(gunzipSync(whole.body).length, 8 << 20);
});

test('links are followed only inside the site, and only regular files are served', async () => {
  const cases = [
    ['/data/evil', 404],                  // a link to a file of the system
    ['/data/secret.txt', 404],            // a link to a file beside the site
    ['/data/outside/secret.txt', 404],    // through a link to a folder beside it
    ['/data/outside/', 404],
    ['/data/alias.txt', 200, 'drinnen\n'],           // a link within the site
    ['/data/sub-alias/inside.txt', 200, 'drinnen\n'], // through a folder link within it
    ['/sub/inside.txt', 200, 'drinnen\n'],
    ['/../outside/secret.txt', 404],
    ['/%2e%2e/outside/secret.txt', 404],
    ['/../site-secret/secret.txt', 404],  // a folder beside it whose name begins with the site's
    ['/%2e%2e/site-secret/secret.txt', 404],
    ['/data/sibling.txt', 404],           // a link into that folder
    ['/data', 404],                       // a folder is no file
    ['/data/fifo', 404],                  // nor is a FIFO, which nobody writes: no answer may wait for it
  ];
  for (const [path, status, body] of cases) {
    const answer = await get(path);
    assert.equal(answer.status, status, path);
    if (body !== undefined) assert.equal(answer.body.toString(), body, path);
    else assert.doesNotMatch(answer.body.toString(), /geheim|root:/, path);
  }
});
