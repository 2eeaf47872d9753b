// Serves a static site (build-web/site/), compressed with gzip where the
// browser accepts it, as a classroom's web server would: on this machine
// only, or with --lan on all its addresses, so that the other machines of a
// classroom can open it.
//
//   node tools/serve-site.mjs [SITE] [--port N] [--lan]     (defaults build-web/site and 8000; port 0: any free one)
//
// The tests and the figures import serve() to get a server of their own.
// Only regular files inside the site are served, and connections are
// limited (see `limits`), so that a flood of them is refused while ordinary
// requests are still answered.
import { constants, readFileSync } from 'node:fs';
import { open, readlink, realpath } from 'node:fs/promises';
import { createServer } from 'node:http';
import { networkInterfaces } from 'node:os';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { pipeline } from 'node:stream';
import { pathToFileURL } from 'node:url';
import { createGzip } from 'node:zlib';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.json': 'application/json',
  '.wasm': 'application/wasm',
  '.css': 'text/css; charset=utf-8',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// The file of the site a request path names, or null outside the site.
function fileOf(root, urlPath) {
  let path;
  try {
    path = decodeURIComponent(urlPath.split('?')[0]);
  } catch {
    return null;
  }
  if (path.endsWith('/')) path += 'index.html';
  const file = normalize(join(root, path));
  return inside(root, file) ? file : null;
}

function inside(root, file) {
  return file === root || file.startsWith(root + sep);
}

// Without waiting on a FIFO, and never as a controlling terminal.
const openFlags = constants.O_RDONLY | constants.O_NONBLOCK | constants.O_NOCTTY;

// The regular file a request path names, opened (as named, its open handle
// and its status), or null. A link is followed only as far as the site
// goes, so a link to /etc or to a file beside the site serves nothing.
//
// The file is opened first and then checked by what was opened: the real
// path of the descriptor must lie inside the site's own real folder, and it
// must be a regular file. Checked by name only, a folder of the site
// swapped for a link to /etc between the check and the opening would be
// followed. The check of the name before the opening only keeps the server
// from opening anything outside the site at all while nobody swaps.
async function openServedFile(root, urlPath) {
  const file = fileOf(root, urlPath);
  if (!file) return null;
  let realRoot;
  let handle;
  try {
    realRoot = await realpath(root);
    if (!inside(realRoot, await realpath(file))) return null;
    handle = await open(file, openFlags);
  } catch {
    return null;
  }
  try {
    const [opened, info] = await Promise.all([readlink(`/proc/self/fd/${handle.fd}`), handle.stat()]);
    if (inside(realRoot, opened) && info.isFile()) return { named: file, handle, info };
  } catch {
    // what cannot be checked is not served
  }
  await handle.close();
  return null;
}

async function answer(root, request, response) {
  const plain = { 'Content-Type': 'text/plain; charset=utf-8' };
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.writeHead(405, plain);
    response.end('Nicht erlaubt\n');
    return;
  }
  const found = await openServedFile(root, request.url);
  if (!found) {
    response.writeHead(404, plain);
    response.end('Nicht gefunden\n');
    return;
  }
  const { named, handle, info } = found;
  const headers = {
    'Content-Type': types[extname(named).toLowerCase()] || 'application/octet-stream',
    'Cache-Control': 'no-cache',
    Vary: 'Accept-Encoding',
  };
  const gzip = /\bgzip\b/.test(request.headers['accept-encoding'] || '');
  if (gzip) headers['Content-Encoding'] = 'gzip';
  else headers['Content-Length'] = info.size;
  if (request.method === 'HEAD') {
    await handle.close();
    response.writeHead(200, headers);
    response.end();
    return;
  }
  response.writeHead(200, headers);
  // A browser that goes away mid-download (a reload while the page loads)
  // closes the response: pipeline then destroys the file's stream, which
  // closes the file, and the compressor too, so no descriptor stays open; a
  // read error cuts the answer. The file is read from the descriptor that
  // was checked, never opened again by name.
  const file = handle.createReadStream();
  const streams = gzip ? [file, createGzip({ level: 9 }), response] : [file, response];
  pipeline(...streams, () => {});
}

// What a flood of connections (opened and then left, as anyone on the
// network can send with --lan on) may take of the server, so that it is
// refused and ordinary requests are still answered. A browser opens six
// connections at a time; a few tabs of one machine stay far below the
// limit of one address.
export const limits = {
  perAddress: 64,
  headerSeconds: 10,  // to send a request's headers
  idleSeconds: 30,    // a connection that sends and takes nothing for that long is closed
};

// The descriptors this process may open (node raises its limit to the
// hard one at its start); 1024 where /proc does not say.
function descriptorLimit() {
  try {
    const line = /^Max open files\s+(\d+|unlimited)/m.exec(readFileSync('/proc/self/limits', 'utf8'));
    if (line) return line[1] === 'unlimited' ? Infinity : Number(line[1]);
  } catch {
    // as below
  }
  return 1024;
}

// All connections together: each may hold a file of the site open too, and
// the server needs a few descriptors of its own.
function connectionLimit() {
  return Math.max(16, Math.min(2000, Math.floor((descriptorLimit() - 32) / 2)));
}

// Counts each address's open connections and closes one past its limit at once.
function limitEachAddress(server, perAddress) {
  const open = new Map();
  server.on('connection', (socket) => {
    const address = socket.remoteAddress;
    const count = (open.get(address) ?? 0) + 1;
    if (count > perAddress) {
      socket.destroy();
      return;
    }
    open.set(address, count);
    socket.once('close', () => {
      const left = open.get(address) - 1;
      if (left > 0) open.set(address, left);
      else open.delete(address);
    });
  });
}

// Starts serving; resolves to the server and its address (http://127.0.0.1:PORT/).
// host '0.0.0.0' listens on every address of the machine. The tests may
// shorten the limits.
export function serve(site, port = 0, host = '127.0.0.1', shorter = {}) {
  const root = resolve(site);
  const { perAddress, headerSeconds, idleSeconds } = { ...limits, ...shorter };
  const server = createServer({
    headersTimeout: headerSeconds * 1000,
    requestTimeout: 2 * headerSeconds * 1000,
    // How often the times above are looked at (by default every 30 s).
    connectionsCheckingInterval: Math.min(1000, headerSeconds * 500),
  }, (request, response) => {
    answer(root, request, response).catch(() => response.destroy());
  });
  server.maxConnections = connectionLimit();
  server.timeout = idleSeconds * 1000;
  limitEachAddress(server, perAddress);
  return new Promise((done, failed) => {
    server.once('error', failed);
    server.listen(port, host, () => done({ server, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}

// The machine's own IPv4 addresses that other machines can reach.
export function lanAddresses() {
  return Object.values(networkInterfaces()).flat()
    .filter((address) => address && address.family === 'IPv4' && !address.internal)
    .map((address) => address.address);
}

const usage = 'Aufruf (usage): node tools/serve-site.mjs [ORDNER] [--port N] [--lan]';

// The command line: the site folder, --port N (or a plain number after the folder) and --lan.
export function parseArguments(words) {
  const options = { site: 'build-web/site', port: 8000, lan: false };
  let sawSite = false;
  for (let i = 0; i < words.length; ++i) {
    const word = words[i];
    let port = null;
    if (word === '--lan') {
      options.lan = true;
    } else if (word === '--port' || word.startsWith('--port=')) {
      port = word === '--port' ? words[++i] : word.slice('--port='.length);
      if (port === undefined) throw new Error(`--port braucht eine Zahl (--port needs a number). ${usage}`);
    } else if (word.startsWith('-')) {
      throw new Error(`Unbekannte Angabe ${word} (unknown option). ${usage}`);
    } else if (!sawSite) {
      options.site = word;
      sawSite = true;
    } else {
      port = word;
    }
    if (port !== null) {
      if (!/^\d{1,5}$/.test(port) || Number(port) > 65535) {
        throw new Error(`Kein Port: ${port} (not a port; 0 to 65535). ${usage}`);
      }
      options.port = Number(port);
    }
  }
  return options;
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  let options;
  try {
    options = parseArguments(process.argv.slice(2));
  } catch (error) {
    console.error(error.message);
    process.exit(2);
  }
  const { site, port, lan } = options;
  try {
    const { server } = await serve(site, port, lan ? '0.0.0.0' : '127.0.0.1');
    const listening = server.address().port;
    console.log(`Das ORVELANT im Browser: http://127.0.0.1:${listening}/  (Strg+C beendet den Server)`);
    if (lan) {
      const others = lanAddresses().map((address) => `http://${address}:${listening}/`);
      console.log(others.length > 0
        ? `Auf den anderen Rechnern im Netz: ${others.join('  ')}`
        : 'Dieser Rechner hat keine Adresse im Netz; nur er selbst erreicht die Seite.');
    }
  } catch (error) {
    if (error.code !== 'EADDRINUSE') throw error;
    console.error(
      `Port ${port} ist schon belegt (port ${port} is in use): ` +
        `--port N nimmt einen anderen (takes another one)`,
    );
    process.exit(1);
  }
}
