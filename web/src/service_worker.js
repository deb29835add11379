// The site kept for play without a network. The build writes in the site's files and a version
// made from their contents, so a new site is a new cache and the old one is dropped. Pages come
// from the network when it answers them, so a new version is picked up on the next visit; every
// other file has its content in its name and comes from the cache.
const VERSION = '{{version}}';
const FILES = {{files}};
// Fetched only when the game needs them, and kept from then on.
const KEPT_WHEN_FETCHED = {{keptWhenFetched}};
const CACHE = `talven-${VERSION}`;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name !== CACHE).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

async function keptPage(request) {
  return (await caches.match(request, {ignoreSearch: true})) ?? caches.match('./');
}

// A host that answers with an error (503, say) is no better than no network: the kept page plays.
async function fromNetworkFirst(request) {
  try {
    const response = await fetch(request);
    if (response.ok) return response;
    return (await keptPage(request)) ?? response;
  } catch (offline) {
    return keptPage(request);
  }
}

async function fromCacheFirst(request) {
  const kept = await caches.match(request);
  if (kept) return kept;
  const response = await fetch(request);
  const file = new URL(request.url).pathname.split('/').pop();
  if (response.ok && KEPT_WHEN_FETCHED.includes(file)) await (await caches.open(CACHE)).put(request, response.clone());
  return response;
}

self.addEventListener('fetch', (event) => {
  const {request} = event;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(request.mode === 'navigate' ? fromNetworkFirst(request) : fromCacheFirst(request));
});
