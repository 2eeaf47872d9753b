// Serves a static site (build-web/site/), compressed with gzip where the
// browser accepts it, as a classroom's web server would: on this machine
// only, or with --lan on all its addresses, so that the other machines of a
// classroom can open it.
//
//   node tools/serve-site.mjs [SITE] [--port N] [--lan]     (defaults build-web/site and 8000; port 0: any free one)
//
// The tests and the figures import serve() to get a server of their own.
import { createReadStream } from 'node:fs';
import { realpath, stat } from 'node:fs/promises';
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

// The regular file a request path names (as named, and its real path), or null. A
// link is followed only as far as the site goes: what it points at must lie
// inside the site's own real folder, so a link to /etc or to a file beside
// the site serves nothing.
async function servedFile(root, urlPath) {
  const file = fileOf(root, urlPath);
  if (!file) return null;
  try {
    const [realRoot, realFile] = await Promise.all([realpath(root), realpath(file)]);
    if (!inside(realRoot, realFile)) return null;
    const info = await stat(realFile);
    return info.isFile() ? { named: file, file: realFile, info } : null;
  } catch {
    return null;
  }
}

async function answer(root, request, response) {
  const plain = { 'Content-Type': 'text/plain; charset=utf-8' };
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.writeHead(405, plain);
    response.end('Nicht erlaubt\n');
    return;
  }
  const found = await servedFile(root, request.url);
  if (!found) {
    response.writeHead(404, plain);
    response.end('Nicht gefunden\n');
    return;
  }
  const { named, file, info } = found;
  const headers = {
    'Content-Type': types[extname(named).toLowerCase()] || 'application/octet-stream',
    'Cache-Control': 'no-cache',
    Vary: 'Accept-Encoding',
  };
  const gzip = /\bgzip\b/.test(request.headers['accept-encoding'] || '');
  if (gzip) headers['Content-Encoding'] = 'gzip';
  else headers['Content-Length'] = info.size;
  response.writeHead(200, headers);
  if (request.method === 'HEAD') {
    response.end();
    return;
  }
  // A browser that goes away mid-download (a reload while the page loads)
  // closes the response: pipeline then destroys the file's stream and the
  // compressor too, so no descriptor stays open; a read error cuts the answer.
  const streams = gzip ? [createReadStream(file), createGzip({ level: 9 }), response] : [createReadStream(file), response];
  pipeline(...streams, () => {});
}

// Starts serving; resolves to the server and its address (http://127.0.0.1:PORT/).
// host '0.0.0.0' listens on every address of the machine.
export function serve(site, port = 0, host = '127.0.0.1') {
  const root = resolve(site);
  const server = createServer((request, response) => {
    answer(root, request, response).catch(() => response.destroy());
  });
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
