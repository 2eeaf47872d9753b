// Keeps the whole site for use without a network. The build writes in the
// site's version (a hash of all its files) and each file's size and SHA-256:
// a new build is a new worker, which fetches the whole new site into a cache
// of its own and takes over once no page of the old build is open any more
// (the browser's rule), then drops the old cache at once, so a page is always
// served one build's files, never an old .wasm with a new .js. The programs'
// stored folder (IndexedDB) is not touched.
//
// Before a page is served, every kept file is checked against the build: one
// that is damaged or missing is fetched again and kept anew, so a damaged
// entry of the cache breaks no load while the server is there; without it
// the page says which file is damaged and that the server is needed.
'use strict';
const version = '@SITE_VERSION@';
const files = @SITE_FILES@;
const cacheName = `orvelant-${version}`;

function hex(bytes) {
  return Array.from(new Uint8Array(bytes), (byte) => byte.toString(16).padStart(2, '0')).join('');
}

// Whether an answer holds the build's file of that name: its size, then its SHA-256.
async function isBuildsFile(name, response) {
  const bytes = await response.clone().arrayBuffer();
  const { size, sha256 } = files[name];
  return bytes.byteLength === size && hex(await crypto.subtle.digest('SHA-256', bytes)) === sha256;
}

// The build's file, fetched from the server past the browser's own cache and
// checked; null without a server or when it serves another build's file.
async function fetchBuildsFile(name) {
  try {
    const response = await fetch(new Request(name, { cache: 'reload' }));
    return response.ok && (await isBuildsFile(name, response)) ? response : null;
  } catch {
    return null;
  }
}

self.addEventListener('install', (event) => {
  // All or nothing: a file that cannot be fetched, or is not this build's (the
  // server got a newer one meanwhile), leaves the old site in place.
  event.waitUntil((async () => {
    const cache = await caches.open(cacheName);
    const fetched = await Promise.all(Object.keys(files).map(async (name) => [name, await fetchBuildsFile(name)]));
    const missing = fetched.filter(([, response]) => !response).map(([name]) => name);
    if (missing.length > 0) throw new Error(`not this build's: ${missing.join(', ')}`);
    await Promise.all(fetched.map(([name, response]) => cache.put(name, response)));
  })());
});

// The old build's files go once this one has taken over (not waited for:
// its pages must not wait for the deletion).
self.addEventListener('activate', () => {
  caches.keys().then((names) => Promise.all(
    names.filter((name) => name.startsWith('orvelant-') && name !== cacheName).map((name) => caches.delete(name))));
});

// A page asks which build serves it now.
self.addEventListener('message', (event) => {
  if (event.data === 'build') event.ports[0]?.postMessage(version);
});

// Checks every kept file against the build; one that is damaged or missing
// is kept anew from the server. Returns the names of those that could not be.
async function keptWhole(cache) {
  const unmended = [];
  await Promise.all(Object.keys(files).map(async (name) => {
    const kept = await cache.match(name);
    if (kept && (await isBuildsFile(name, kept))) return;
    const fetched = await fetchBuildsFile(name);
    if (fetched) await cache.put(name, fetched);
    else unmended.push(name);
  }));
  return unmended.sort();
}

// The page itself says which build it is, so that a page whose build was
// replaced while it loaded can tell and load again.
async function markedPage(response) {
  const text = await response.text();
  return new Response(text.replace('<html lang="de"', `<html lang="de" data-build="${version}"`), {
    status: response.status,
    statusText: response.statusText,
    headers: response.headers,
  });
}

// In place of the page when kept files are damaged and the server cannot be
// reached: a page of its own, since the page's own scripts may be among them.
function damagedSitePage(names) {
  const listed = names.map((name) => (name === './' ? 'index.html' : name)).filter((name, i, all) => all.indexOf(name) === i);
  const text = `Die im Browser gespeicherte Kopie der Präsentation ist beschädigt (${listed.join(', ')}), `
    + 'und der Webserver ist gerade nicht erreichbar. Sobald er erreichbar ist, die Seite neu laden: '
    + 'dann wird die Kopie ersetzt, und der Spielstand bleibt.';
  const page = `<!doctype html><html lang="de"><meta charset="utf-8"><title>Das ORVELANT</title>`
    + `<meta name="viewport" content="width=device-width, initial-scale=1"><p id="failure">${text}</p></html>\n`;
  return new Response(page, { status: 503, headers: { 'Content-Type': 'text/html; charset=utf-8' } });
}

async function servedPage(request) {
  const cache = await caches.open(cacheName);
  const unmended = await keptWhole(cache);
  if (unmended.length > 0) {
    let answer;
    try {
      answer = await fetch(request);
    } catch {
      return damagedSitePage(unmended);
    }
    // The server has another build: this one's files are dropped, so that
    // the page is that build's, all of it from the server, until its own
    // worker takes over.
    await caches.delete(cacheName);
    return answer;
  }
  // ?continue and ?new are the same page.
  const kept = await cache.match(request, { ignoreSearch: true });
  return kept ? markedPage(kept) : fetch(request);
}

self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    event.respondWith(servedPage(request));
    return;
  }
  event.respondWith(caches.open(cacheName)
    .then((cache) => cache.match(request))
    .then((kept) => kept || fetch(request)));
});
