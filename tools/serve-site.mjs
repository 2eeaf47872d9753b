// Serves a static site (build-web/site/) on the loopback address, compressed
// with gzip where the browser accepts it, as a classroom's web server would.
//
//   node tools/serve-site.mjs [SITE [PORT]]     (defaults build-web/site and 8000; port 0: any free one)
//
// The tests and the figures import serve() to get a server of their own.
import { createReadStream } from 'node:fs';
import { realpath, stat } from 'node:fs/promises';
import { createServer } from 'node:http';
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
export function serve(site, port = 0) {
  const root = resolve(site);
  const server = createServer((request, response) => {
    answer(root, request, response).catch(() => response.destroy());
  });
  return new Promise((done, failed) => {
    server.once('error', failed);
    server.listen(port, '127.0.0.1', () => done({ server, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const site = process.argv[2] || 'build-web/site';
  const port = Number(process.argv[3] ?? 8000);
  try {
    const { url } = await serve(site, port);
    console.log(`Das ORVELANT im Browser: ${url}  (Strg+C beendet den Server)`);
  } catch (error) {
    if (error.code !== 'EADDRINUSE') throw error;
    console.error(
      `Port ${port} ist schon belegt (port ${port} is in use): ` +
        `node tools/serve-site.mjs ${site} PORT nimmt einen anderen (takes another one)`,
    );
    process.exit(1);
  }
}
