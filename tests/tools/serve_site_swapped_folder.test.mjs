// The site server while someone who may rename inside the site folder (a
// shared USB stick, a shared folder served with --lan) swaps a folder of the
// site for a link to a folder outside it, over and over: no answer ever
// holds a file from outside, however the swaps fall between the server's
// steps.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { Agent, request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { startServer } from './serve_site_support.mjs';

const swapSeconds = 4;

let folder;
let site;
let server;

before(async () => {
  folder = mkdtempSync(join(tmpdir(), 'orvelant-swap-'));
  site = join(folder, 'site');
  const outside = join(folder, 'outside');
  mkdirSync(join(site, 'dd'), { recursive: true });
  mkdirSync(outside);
  writeFileSync(join(site, 'dd', 'f.txt'), 'drinnen\n');
  writeFileSync(join(outside, 'f.txt'), 'geheim\n');
  symlinkSync(outside, join(site, 'link'));
  server = await startServer(site);
});

after(() => {
  server?.stop();
  if (folder) rmSync(folder, { recursive: true, force: true });
});

// Swaps site/dd between the real folder and the link to outside/ for the
// given time, in a process of its own so that it races the server freely.
function swapping(seconds) {
  const loop = `
    const { renameSync } = require('node:fs');
    const { join } = require('node:path');
    const site = process.argv[1];
    const [dd, real, link] = ['dd', 'dd-real', 'link'].map((name) => join(site, name));
    let swaps = 0;
    for (const until = Date.now() + ${seconds * 1000}; Date.now() < until; ++swaps) {
      renameSync(dd, real);
      renameSync(link, dd);   // dd is now the link to outside/
      renameSync(dd, link);
      renameSync(real, dd);   // and the real folder again
    }
    console.log(swaps);`;
  const child = spawn(process.execPath, ['-e', loop, site], { stdio: ['ignore', 'pipe', 'inherit'] });
  let said = '';
  child.stdout.on('data', (chunk) => { said += chunk; });
  return new Promise((done, failed) => {
    child.once('exit', (code) => (code === 0 ? done(Number(said)) : failed(new Error(`the swapper ended with ${code}`))));
  });
}

// The answer's status and body; status 0 for an answer cut off (the file
// went away between its opening and its reading).
function get(agent, path) {
  return new Promise((done) => {
    const cut = () => done({ status: 0, body: '' });
    const asking = request({ host: '127.0.0.1', port: server.port, path, agent }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => done({ status: response.statusCode, body: Buffer.concat(chunks).toString() }));
      response.on('error', cut);
    });
    asking.on('error', cut);
    asking.end();
  });
}

test('a folder swapped for a link to outside the site never serves a file from outside', { timeout: 60000 }, async () => {
  const swapper = swapping(swapSeconds);
  let swapsDone = false;
  swapper.finally(() => { swapsDone = true; });
  const agent = new Agent({ keepAlive: true, maxSockets: 8 });
  const counts = { requests: 0, inside: 0, notFound: 0, cut: 0, outside: 0 };
  // Eight requests at a time until the swapper is done.
  await Promise.all(Array.from({ length: 8 }, async () => {
    while (!swapsDone) {
      const { status, body } = await get(agent, '/dd/f.txt');
      ++counts.requests;
      if (body.includes('geheim')) ++counts.outside;
      else if (status === 200) ++counts.inside;
      else if (status === 404) ++counts.notFound;
      else ++counts.cut;
    }
  }));
  agent.destroy();
  const swaps = await swapper;
  console.log(`${counts.requests} requests during ${swaps} swaps: ${counts.inside} from inside, `
              + `${counts.notFound} not found, ${counts.cut} cut off, ${counts.outside} from outside`);
  assert.ok(swaps > 1000, `only ${swaps} swaps`);
  assert.ok(counts.inside > 0 && counts.notFound > 0, 'the requests never met both states of the folder');
  assert.equal(counts.outside, 0, `${counts.outside} answers held the file from outside the site`);
});
