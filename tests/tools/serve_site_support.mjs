// The site server (tools/serve-site.mjs) in a process of its own, as a
// classroom runs it, for the server's tests.
import { spawn } from 'node:child_process';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const serverScript = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'tools', 'serve-site.mjs');

// Starts serving `site` on a free port of 127.0.0.1; with `descriptors` the
// server may hold only that many open files (sockets included). Resolves
// once it says its address.
export async function startServer(site, { descriptors } = {}) {
  const command = [process.execPath, serverScript, site, '0'];
  const child = descriptors === undefined
    ? spawn(command[0], command.slice(1), { stdio: ['ignore', 'pipe', 'inherit'] })
    // Soft and hard limit both, so that node cannot raise it again.
    : spawn('sh', ['-c', `ulimit -n ${Number(descriptors)} && exec "$@"`, 'sh', ...command],
      { stdio: ['ignore', 'pipe', 'inherit'] });
  const port = await new Promise((done, failed) => {
    let said = '';
    child.stdout.on('data', (chunk) => {
      said += chunk;
      const found = /127\.0\.0\.1:(\d+)\//.exec(said);
      if (found) done(Number(found[1]));
    });
    child.once('exit', (code) => failed(new Error(`the server ended with ${code}: ${said}`)));
  });
  return { child, port, stop: () => child.kill() };
}
