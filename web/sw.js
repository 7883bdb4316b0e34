// Keeps one whole version of the game offline. At install it fills this version's cache from
// the build's list of files (the page, its manifest and icons, the program, and the packages
// the page named in `?use=`), each checked by its size and SHA-256; files already in the cache
// (the page puts what it fetches there) or in an older version's cache under the same name
// (a hashed name is always the same bytes) are not fetched again. A file missing or damaged
// fails the install, and the version before stays in charge, whole. Once the new one takes
// over, the older caches go. The page comes from the host when it answers in time, so a
// returning phone starts the version the host has now, and that version's files (other names)
// follow; offline, from a host that fails, or where a network answers with a page of its own
// (a hotel's login page), the kept page of this version starts. Every other
// request is answered from the cache first. The folder's address, index.html and any ?args=
// are the same page.
'use strict';
const BUILD = @BUILD@;
const PREFIX = 'quarrytale-';
const CACHE = PREFIX + BUILD.version;
// A network that accepts and never answers: after this long the request fails, so the page
// can say so (the cached copy has answered long before where there is one).
const NETWORK_WAIT_MS = 4000;
// Past this the kept page starts: a slow host does not hold a child in front of a blank screen.
const PAGE_WAIT_MS = 2000;
// At install it waits as long as the page does for a host to start answering a file.
const INSTALL_WAIT_MS = 8000;

function wanted() {
  const use = (new URL(self.location.href).searchParams.get('use') || '').split(',');
  // Only names of this build's list: the address names packages, never a file.
  return BUILD.always.concat(use.filter((name) => Object.hasOwn(BUILD.packages, name)).map((name) => BUILD.packages[name]));
}

function withTimeout(promise, ms) {
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('no answer in ' + ms + ' ms')), ms);
    promise.then((v) => { clearTimeout(timer); resolve(v); }, (e) => { clearTimeout(timer); reject(e); });
  });
}

const hex = (buffer) => Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
async function isWhole(answer, entry) {
  if (!answer || !answer.ok) return false;
  const bytes = await answer.clone().arrayBuffer();
  return bytes.byteLength === entry.bytes && hex(await crypto.subtle.digest('SHA-256', bytes)) === entry.sha256;
}

// The page and the worker take the same lock per file, so that one of them fetches it.
const locked = (name, work) => (self.navigator.locks ? navigator.locks.request('quarrytale:' + name, work) : work());

async function keep(cache, older, entry) {
  const url = new URL(entry.name, self.location.href).href;
  if (await isWhole(await cache.match(url), entry)) return;
  for (const old of older) {
    const answer = await old.match(url);
    if (await isWhole(answer, entry)) return cache.put(url, answer);
  }
  // What the browser fetched for the page (the manifest, an icon) comes from its own cache;
  // the network only when that copy is not this version's.
  for (const mode of ['force-cache', 'no-cache']) {
    const answer = await withTimeout(fetch(url, { cache: mode }), INSTALL_WAIT_MS).catch(() => null);
    if (await isWhole(answer, entry)) return cache.put(url, answer);
  }
  throw new Error(entry.name + ' did not arrive whole');
}

self.addEventListener('install', (event) => event.waitUntil((async () => {
  const cache = await caches.open(CACHE);
  const names = (await caches.keys()).filter((name) => name.startsWith(PREFIX) && name !== CACHE);
  const older = await Promise.all(names.map((name) => caches.open(name)));
  for (const entry of wanted()) await locked(entry.name, () => keep(cache, older, entry));
})()));

self.addEventListener('activate', (event) => event.waitUntil((async () => {
  for (const name of await caches.keys()) {
    if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
  }
  await self.clients.claim();
})()));

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  const scope = new URL('./', self.location.href);
  const page = url.pathname === scope.pathname || url.pathname === scope.pathname + 'index.html';
  const key = page ? new URL('index.html', scope).href : url.href;
  event.respondWith((async () => {
    if (page) {
      const fresh = await withTimeout(fetch(request), PAGE_WAIT_MS).catch(() => null);
      const ours = fresh && fresh.ok && !fresh.redirected && (await fresh.clone().text().catch(() => '')).includes('id="qt-build"');
      if (ours) return fresh;
      return (await caches.match(key, { cacheName: CACHE })) || fresh || Response.error();
    }
    const kept = await caches.match(key, { cacheName: CACHE });
    if (kept) return kept;
    try {
      return await withTimeout(fetch(request), NETWORK_WAIT_MS);
    } catch (e) {
      return Response.error();
    }
  })());
});
