// The page's service worker: keeps this build's files in a cache named after the build and
// answers the page's requests for them from it, so the game starts without the network, and
// quickly. A new build's worker fetches all its files first, then takes over and drops the
// older builds' files.
// The build fills in its version and the list of files (see finish_page.py).
'use strict';

const VERSION = '/*version*/';
const FILES = [/*files*/];
// Caches are shared by every page of the site: this folder's copy of the game keeps its own.
const PREFIX = 'palisade ' + new URL('./', self.registration.scope).pathname + ' ';
const CACHE = PREFIX + VERSION;

self.addEventListener('install', (event) => {
  // The files come fresh from the server (revalidated, never a stale HTTP cache copy).
  event.waitUntil(
    caches.open(CACHE)
      .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'no-cache' }))))
      .then(() => self.skipWaiting()),
  );
});

// Only the newest worker activates: the older builds' files go, and pages already open are taken
// on at once (a first visit plays offline from then on).
self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith(PREFIX) && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()),
  );
});

// A page asks for its code and data with its own build's version (?v=...), so a page that began
// loading before this worker took over gets the files of its build while they are kept, never
// this build's files under an older page.
function cacheFor(url) {
  const version = url.searchParams.get('v');
  return version && version !== VERSION ? PREFIX + version : CACHE;
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  const name = url.pathname.slice(scope.pathname.length) || 'palisade.html';
  if (!FILES.includes(name)) return;
  const cacheName = request.mode === 'navigate' ? CACHE : cacheFor(url);
  // caches.open would make a cache that is gone anew: look only into one that is there.
  event.respondWith(
    caches.has(cacheName)
      .then((there) => (there ? caches.open(cacheName).then((cache) => cache.match(name)) : undefined))
      .then((kept) => kept || fetch(request)),
  );
});
