// The engine's side of the page, run before the program starts (emcc --pre-js).
//
// Storage: the documents and caches folders live in memory; every file the program writes
// there is copied at once into localStorage (whose writes are done when setItem returns), and
// all of them are put back before main() runs. A write that only completes asynchronously
// (IndexedDB) is lost when the page reloads right after it.
//
// Sound: browsers start an AudioContext only inside a user gesture, and touchstart is none:
// SDL's own resume listens to it. The context is resumed on the gestures that count.
(function () {
  // The page names its own keys (Module.storagePrefix), so two programs on one site never
  // read each other's files; without a name nothing is kept.
  const prefix = Module.storagePrefix;
  const hasStorage = typeof localStorage !== 'undefined' && typeof prefix === 'string' && prefix !== '';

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

  Module.qtStorage = {
    keep(path) {
      if (!hasStorage) return;
      try {
        localStorage.setItem(prefix + path, toBase64(FS.readFile(path)));
      } catch (e) {
        err('Storage: cannot keep ' + path + ': ' + e);
      }
    },
    forget(path) {
      if (hasStorage) localStorage.removeItem(prefix + path);
    },
    restore() {
      if (!hasStorage) return;
      for (let i = 0; i < localStorage.length; ++i) {
        const key = localStorage.key(i);
        if (!key.startsWith(prefix)) continue;
        const path = key.substring(prefix.length);
        try {
          FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
          FS.writeFile(path, fromBase64(localStorage.getItem(key)));
        } catch (e) {
          err('Storage: cannot restore ' + path + ': ' + e);
        }
      }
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
