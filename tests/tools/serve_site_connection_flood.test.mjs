// The site server under a flood of connections that are opened and then
// left (half-open: nothing sent, or headers that never end), as anyone on
// the network can send when it serves a classroom with --lan: the flood is
// refused beyond a limit, and an ordinary request is still answered
// meanwhile. The server runs with few descriptors (256), so that a flood of
// a thousand connections would use them all up.
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { connect } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { serve } from '../../tools/serve-site.mjs';
import { startServer } from './serve_site_support.mjs';

const floodSize = 1000;
// The flood comes from another address of this machine than the ordinary request.
const floodAddress = '127.0.0.2';

let folder;
let site;

before(() => {
  folder = mkdtempSync(join(tmpdir(), 'orvelant-flood-'));
  site = join(folder, 'site');
  mkdirSync(site);
  writeFileSync(join(site, 'index.html'), '<!doctype html><title>Seite</title>\n');
});

after(() => {
  if (folder) rmSync(folder, { recursive: true, force: true });
});

// Opens a connection from `localAddress` and sends `said`; resolves with the
// socket once it is connected (it may be closed by the server at once).
function opened(port, localAddress, said) {
  return new Promise((done) => {
    const socket = connect({ port, host: '127.0.0.1', localAddress }, () => {
      if (said) socket.write(said);
      done(socket);
    });
    socket.closedByServer = false;
    socket.resume();  // what the server says before it closes is read, so that the close is seen
    socket.on('close', () => { socket.closedByServer = true; });
    socket.on('error', () => done(socket));
  });
}

// The status and the time an ordinary request takes, or an error.
function timedGet(port) {
  const start = performance.now();
  return new Promise((done) => {
    const asking = request({ host: '127.0.0.1', port, path: '/', timeout: 20000 }, (response) => {
      response.resume();
      response.on('end', () => done({ status: response.statusCode, milliseconds: performance.now() - start }));
    });
    asking.on('timeout', () => asking.destroy(new Error('no answer in 20 s')));
    asking.on('error', (error) => done({ error: error.message, milliseconds: performance.now() - start }));
    asking.end();
  });
}

const pause = (milliseconds) => new Promise((done) => setTimeout(done, milliseconds));

test('a flood of half-open connections is refused, and an ordinary request is answered meanwhile', { timeout: 60000 }, async () => {
  const server = await startServer(site, { descriptors: 256 });
  const flood = [];
  try {
    for (let i = 0; i < floodSize; ++i) {
      // Half of them send nothing, half a request whose headers never end.
      flood.push(await opened(server.port, floodAddress, i % 2 ? 'GET / HTTP/1.1\r\nHost: x\r\n' : ''));
    }
    await pause(500);
    const refused = flood.filter((socket) => socket.closedByServer).length;
    const answer = await timedGet(server.port);
    console.log(`${floodSize} connections from one address: ${refused} refused; an ordinary request meanwhile: `
                + `${answer.status ?? answer.error} in ${answer.milliseconds.toFixed(1)} ms`);
    assert.equal(answer.status, 200, answer.error);
    assert.ok(refused >= floodSize - 100, `only ${refused} of ${floodSize} connections refused`);
  } finally {
    for (const socket of flood) socket.destroy();
    server.stop();
  }
});

test('a connection that sends nothing, or trickles headers that never end, is closed in time', { timeout: 30000 }, async () => {
  const { server, url } = await serve(site, 0, '127.0.0.1', { headerSeconds: 1, idleSeconds: 2 });
  const port = Number(new URL(url).port);
  const silent = await opened(port, '127.0.0.1', '');
  // A byte of a header every 200 ms: never idle, never done.
  const trickling = await opened(port, '127.0.0.1', 'GET / HTTP/1.1\r\n');
  const trickle = setInterval(() => trickling.closedByServer || trickling.write('X'), 200);
  try {
    const start = performance.now();
    while (!trickling.closedByServer && performance.now() - start < 10000) await pause(50);
    const trickledFor = performance.now() - start;
    while (!silent.closedByServer && performance.now() - start < 10000) await pause(50);
    assert.ok(trickling.closedByServer, 'headers that never end hold their connection');
    assert.ok(trickledFor < 1900, `headers that never end are cut only after ${trickledFor} ms, at the idle time`);
    assert.ok(silent.closedByServer, 'a connection that sends nothing stays open');
  } finally {
    clearInterval(trickle);
    silent.destroy();
    trickling.destroy();
    server.closeAllConnections();
    await new Promise((done) => server.close(done));
  }
});
