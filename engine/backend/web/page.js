// The engine's side of the page, run before the program starts (emcc --pre-js).
//
// Storage: the documents and caches folders live in memory; every file the program writes
// there is copied at once into localStorage (whose writes are done when setItem returns), and
// all of them are put back before main() runs. A write that only completes asynchronously
// (IndexedDB) is lost when the page reloads right after it. Where the browser refuses site
// data (reading localStorage throws) or has no room left, the game plays on without keeping
// anything, and the write says so, so the game can tell the grown-up.
//
// Sound: browsers start an AudioContext only inside a user gesture, and touchstart is none:
// SDL's own resume listens to it. The context is resumed on the gestures that count.
(function () {
  // The page names its own keys (Module.storagePrefix), so two programs on one site never
  // read each other's files; without a name nothing is kept.
  const prefix = Module.storagePrefix;
  // The runtime's own err() is not there yet when this runs.
  const say = (text) => (Module.printErr || console.warn)(text);
  let storage = null;
  let refused = '';
  if (typeof prefix === 'string' && prefix !== '') {
    try {
      storage = typeof localStorage !== 'undefined' ? localStorage : null;
    } catch (e) {
      refused = e.name;
    }
  }
  if (refused) say('Storage: the browser keeps no site data here (' + refused + '); nothing is kept after this visit');

  function toBase64(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }
  function fromBase64(text) {
    const raw = atob(text);
    const bytes = new Uint8Array(raw.length);
    for (let i = 0; i < raw.length; ++i) bytes[i] = raw.charCodeAt(i);
    return bytes;
  }

  let persistAsked = false;
  Module.qtStorage = {
    // 0 when kept (or nothing is to be kept); 1 when there is no room, 2 when refused.
    keep(path) {
      if (refused) return 2;
      if (!storage) return 0;
      try {
        storage.setItem(prefix + path, toBase64(FS.readFile(path)));
        return 0;
      } catch (e) {
        say('Storage: cannot keep ' + path + ': ' + e);
        return e && (e.name === 'QuotaExceededError' || e.code === 22) ? 1 : 2;
      }
    },
    forget(path) {
      try {
        if (storage) storage.removeItem(prefix + path);
      } catch (e) {
        say('Storage: cannot forget ' + path + ': ' + e);
      }
    },
    restore() {
      if (!storage) return;
      for (let i = 0; i < storage.length; ++i) {
        const key = storage.key(i);
        if (!key.startsWith(prefix)) continue;
        const path = key.substring(prefix.length);
        try {
          FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
          FS.writeFile(path, fromBase64(storage.getItem(key)));
        } catch (e) {
          say('Storage: cannot restore ' + path + ': ' + e);
        }
      }
    },
    // Asks once that the browser keep the site's data when it runs short of room, as it may
    // otherwise clear it: a child's collection is worth keeping.
    keepLasting() {
      if (persistAsked || typeof navigator === 'undefined' || !navigator.storage || !navigator.storage.persist) return;
      persistAsked = true;
      navigator.storage.persist().then((granted) => say('Storage: kept for good: ' + granted), () => undefined);
    },
  };
  Module.preRun = [].concat(Module.preRun || [], [() => Module.qtStorage.restore()]);

  if (typeof window !== 'undefined') {
    const resume = () => {
      const context = Module.SDL2 && Module.SDL2.audioContext;
      if (context && context.state !== 'running') context.resume();
    };
    for (const type of ['touchend', 'pointerup', 'click', 'keydown']) window.addEventListener(type, resume, true);
  }
})();
