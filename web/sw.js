// The game's service worker: after the first visit the page, its code and the menu's package
// come from here, so a reload without a network still plays; each story's packages are kept
// when they are first fetched. Every kept file has its content's hash in its name and never
// changes; index.html is asked of the network first and kept as the fallback.
// web/site.mjs fills in the version and the file lists.
'use strict';
const VERSION = '__VERSION__';
const CACHE = `veyrun-${VERSION}`;
const START_FILES = [/*START_FILES*/];
const ALL_FILES = new Set([/*ALL_FILES*/]);

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(['./', ...START_FILES]))
    .then(() => self.skipWaiting()));
});

// A new site's worker drops every older site's files.
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('veyrun-') && name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

function fileName(request) {
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return null;
  return url.pathname.slice(url.pathname.lastIndexOf('/') + 1);
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const name = fileName(request);
  if (request.method !== 'GET' || name === null) return;
  if (name === '' || name === 'index.html') {
    // The page: the network's when there is one (a new site), else the kept one.
    event.respondWith(fetch(request).then((response) => {
      if (response.ok) {
        const copy = response.clone();
        caches.open(CACHE).then((cache) => cache.put('./', copy));
      }
      return response;
    }).catch(() => caches.match('./')));
    return;
  }
  if (!ALL_FILES.has(name)) return;
  // A download resumed from the middle (a Range request) goes to the network as it is.
  if (request.headers.has('range')) return;
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(name).then((kept) => kept ||
    fetch(request).then((response) => {
      if (response.status === 200) cache.put(name, response.clone());
      return response;
    }))));
});
