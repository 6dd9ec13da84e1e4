// The page's service worker: the files of this build in a cache of its own, so that the
// next visit loads from the cache and the game plays offline. web/pack.mjs puts the
// build's list in front of this file (self.zvBuild: its version, the files every visit
// needs, and those of each of the two builds of the game); a new build is a new version,
// whose cache replaces the old ones once it is complete.
const kCache = `zorvane-${self.zvBuild.version}`;
// A module that uses WebAssembly SIMD: whether the browser runs it picks the build.
const kSimdProbe = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1,
  0, 10, 10, 1, 8, 0, 65, 0, 253, 15, 253, 98, 11]);

function buildFiles() {
  const simd = typeof WebAssembly === 'object' && WebAssembly.validate(kSimdProbe);
  return self.zvBuild.shared.concat(simd ? self.zvBuild.simd : self.zvBuild.plain);
}

self.addEventListener('install', (e) => {
  e.waitUntil(caches.open(kCache).then((c) => c.addAll(buildFiles())).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (e) => {
  e.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('zorvane-') && k !== kCache)
      .map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The cache first; anything else (the game's own web pages, a file of another build) from
// the network. The page answers its address whatever its options (?seed=7).
self.addEventListener('fetch', (e) => {
  const req = e.request;
  const url = new URL(req.url);
  if (req.method !== 'GET' || url.origin !== self.location.origin) return;
  const root = new URL('./', self.registration.scope);
  const page = url.pathname === root.pathname || url.pathname === `${root.pathname}index.html`;
  e.respondWith(caches.open(kCache)
    .then((c) => c.match(page ? root.href : req))
    .then((hit) => hit || fetch(req)));
});
