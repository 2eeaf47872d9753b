// The site's server as `./run web` starts it: --port N, --lan (every
// address of the machine, said so that the other machines can type one),
// loopback only by default, and German refusals of what it cannot take.
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import { once } from 'node:events';
import { dirname, join, resolve } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { lanAddresses, parseArguments } from '../../tools/serve-site.mjs';
import { site } from './support.mjs';

const server = join(resolve(dirname(fileURLToPath(import.meta.url)), '../..'), 'tools/serve-site.mjs');

test('the command line: folder, port and --lan', () => {
  const cases = [
    [[], { site: 'build-web/site', port: 8000, lan: false }],
    [['s'], { site: 's', port: 8000, lan: false }],
    [['s', '9000'], { site: 's', port: 9000, lan: false }],
    [['s', '--port', '8080', '--lan'], { site: 's', port: 8080, lan: true }],
    [['--lan', '--port=0'], { site: 'build-web/site', port: 0, lan: true }],
    [['s', '--port', '65535'], { site: 's', port: 65535, lan: false }],
  ];
  for (const [words, options] of cases) assert.deepEqual(parseArguments(words), options, words.join(' '));
  for (const words of [['--port'], ['--port', 'x'], ['--port', '65536'], ['--port', '-1'], ['--laan']]) {
    assert.throws(() => parseArguments(words), /^Error: (Kein Port|--port braucht|Unbekannte Angabe)/, words.join(' '));
  }
  const refused = spawnSync(process.execPath, [server, site, '--port', 'acht'], { encoding: 'utf8' });
  assert.equal(refused.status, 2);
  assert.match(refused.stderr, /^Kein Port: acht/);
});

// Starts the server, resolves to its port and what it said, and whether a LAN address reaches it.
async function started(words) {
  const child = spawn(process.execPath, [server, site, '--port', '0', ...words], { stdio: ['ignore', 'pipe', 'pipe'] });
  let said = '';
  child.stdout.setEncoding('utf8');
  child.stdout.on('data', (text) => { said += text; });
  while (!/127\.0\.0\.1:(\d+)/.test(said) || (words.includes('--lan') && !said.includes('\n', said.indexOf('\n') + 1))) {
    await once(child.stdout, 'data');
  }
  const port = Number(said.match(/127\.0\.0\.1:(\d+)/)[1]);
  const reached = async (address) => fetch(`http://${address}:${port}/`).then((response) => response.status, () => 'refused');
  return { child, said, port, reached };
}

test('--lan listens on every address and says those to type; without it only this machine', async () => {
  const addresses = lanAddresses();
  const lan = await started(['--lan']);
  try {
    assert.equal(await lan.reached('127.0.0.1'), 200);
    if (addresses.length === 0) {
      assert.match(lan.said, /Dieser Rechner hat keine Adresse im Netz/);
    } else {
      assert.match(lan.said, new RegExp(`Auf den anderen Rechnern im Netz: ${addresses.map((a) => `http://${a.replaceAll('.', '\\.')}:${lan.port}/`).join('  ')}\n`));
      assert.equal(await lan.reached(addresses[0]), 200);
    }
  } finally {
    lan.child.kill();
  }
  const local = await started([]);
  try {
    assert.equal(await local.reached('127.0.0.1'), 200);
    assert.doesNotMatch(local.said, /Netz/);
    if (addresses.length > 0) assert.equal(await local.reached(addresses[0]), 'refused');
  } finally {
    local.child.kill();
  }
});
