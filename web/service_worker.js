// Keeps the whole site for use without a network. The build writes in the
// site's version (a hash of all its files) and their list: a new build is
// a new worker, which fetches the whole new site into a cache of its own
// and takes over once no page of the old build is open any more (the
// browser's rule), then drops the old cache at once, so a page is always
// served one build's files, never an old .wasm with a new .js. The
// programs' stored folder (IndexedDB) is not touched.
'use strict';
const version = '@SITE_VERSION@';
const files = @SITE_FILES@;
const cacheName = `orvelant-${version}`;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) =>
    // All or nothing: a file that cannot be fetched leaves the old site in place.
    cache.addAll(files.map((file) => new Request(file, { cache: 'reload' })))));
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

self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  const navigation = request.mode === 'navigate';
  // ?continue and ?new are the same page.
  event.respondWith(caches.open(cacheName)
    .then((cache) => cache.match(request, { ignoreSearch: navigation }))
    .then((kept) => {
      if (!kept) return fetch(request);
      return navigation ? markedPage(kept) : kept;
    }));
});
