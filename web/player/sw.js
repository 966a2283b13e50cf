// The player offline: every file it needs is kept at the first visit;
// later, each is fetched afresh when the network answers (and kept), and
// taken from the cache when it does not.
const kCache = 'zerone-player-1';
const kFiles = ['./', 'index.html', 'player.css', 'zerone.js', 'words.js', 'saved.js', 'game.js', 'board.js',
                'lesson.js', 'entering.js', 'menu.js', 'hints.js', 'player.js', 'icon.svg', 'manifest.webmanifest'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name !== kCache).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET' || new URL(event.request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(event.request)
    .then((response) => {
      if (response.ok) {
        const copy = response.clone();
        caches.open(kCache).then((cache) => cache.put(event.request, copy));
      }
      return response;
    })
    .catch(() => caches.match(event.request, { ignoreSearch: true })
      .then((kept) => kept ?? caches.match('index.html'))));
});
