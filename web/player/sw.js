// The player offline and at once: every file it needs is kept at the
// first visit; later each is answered from the cache straight away and
// fetched afresh behind it for the next visit, so that a slow or absent
// network never holds the page up.
const kCache = 'zerone-player-2';
const kFiles = ['./', 'index.html', 'player.css', 'zerone.js', 'days.js', 'address.js', 'sun_moon.js', 'words.js',
                'saved.js', 'game.js', 'board.js', 'lesson.js', 'entering.js', 'menu.js', 'hints.js', 'making.js',
                'make_worker.js', 'today.js', 'result.js', 'player.js', 'icon.svg', 'manifest.webmanifest'];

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
  const fresh = fetch(event.request).then(async (response) => {
    if (response.ok) await (await caches.open(kCache)).put(event.request, response.clone());
    return response;
  });
  event.waitUntil(fresh.catch(() => {}));  // the update behind, kept alive until it is in
  event.respondWith(caches.match(event.request, { ignoreSearch: true })
    .then((kept) => kept ?? fresh.catch(() => caches.match('index.html'))));
});
