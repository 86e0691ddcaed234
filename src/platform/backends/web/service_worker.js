// The page's service worker: keeps this build's files in a cache named after the build, answers
// the page's requests for them from it (so the game starts without the network, and quickly),
// and once a new build's worker has all its files, drops the older builds' caches.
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

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith(PREFIX) && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()),
  );
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  const name = url.pathname.slice(scope.pathname.length) || 'palisade.html';
  if (!FILES.includes(name)) return;
  // The page's options live in its address: every address of the page is the one page.
  event.respondWith(
    caches.open(CACHE)
      .then((cache) => cache.match(name))
      .then((kept) => kept || fetch(request)),
  );
});
