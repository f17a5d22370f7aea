// The page's service worker: it keeps one version of the game's files, so that a second visit
// loads from here and the game plays with the network gone. The versioned files never change
// under their names; the page itself is asked of the network first, so a new version is seen
// as soon as there is one, and this worker's own change (its version) replaces the old set.
const VERSION = self.VERSION;
const FILES = self.FILES;
const CACHE = 'blockshot-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('blockshot-') && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  if (request.mode === 'navigate') {
    // The page: the network's copy when there is one (and it is kept), else the kept one.
    event.respondWith(fetch(request)
      .then((response) => {
        if (response.ok) {
          const copy = response.clone();
          caches.open(CACHE).then((cache) => cache.put('./', copy));
        }
        return response;
      })
      .catch(() => caches.match('./', { cacheName: CACHE })));
    return;
  }
  event.respondWith(caches.match(request, { cacheName: CACHE, ignoreSearch: true }).then((kept) => kept || fetch(request)));
});
