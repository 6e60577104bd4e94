// The service worker: keeps the page's files, so that the game starts with
// the network off and installs like an app. Each build stamps its version
// and its files below; every file but the page lies in a folder named by
// the version, so a page only ever loads the files of its own version,
// whichever worker answers.
'use strict';

const VERSION = '@VERSION@';
const CACHE = 'matka-' + VERSION;
const FILES = [@FILES@];
const ASSETS = '@ASSETS@/';

// The files as the page has just fetched them, from the browser's cache
// (a first visit downloads each file once); a name in the version's folder
// never stands for other contents. The page itself is checked: a page of
// another version is fetched afresh.
async function keep(cache, file) {
  let response = await fetch(file, { cache: 'force-cache' });
  if (file === './' && response.ok && !(await response.clone().text()).includes(ASSETS)) {
    response = await fetch(file, { cache: 'no-cache' });
  }
  if (!response.ok) throw new Error(`${file}: HTTP ${response.status}`);
  await cache.put(file, response);
}

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => Promise.all(FILES.map((file) => keep(cache, file))))
    .then(() => self.skipWaiting()));
});

// The version before stays too: a page of it that was still loading when
// this one took over finds its files.
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => {
      const kept = names.filter((name) => name.startsWith('matka-') && name !== CACHE);
      return Promise.all(kept.slice(0, -1).map((name) => caches.delete(name)));
    })
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const kept = request.mode === 'navigate'
      ? await (await caches.open(CACHE)).match('./')
      : await caches.match(request, { ignoreSearch: true });
    return kept || fetch(request);
  })());
});
