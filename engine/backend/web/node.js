// The driver under node (emcc --pre-js): node has no Web Audio, so SDL's browser audio driver
// gets a sink that never asks for sound. The headless run only needs the mixer open, to decode
// sounds and learn their lengths, as the desktop's silent device gives it.
if (typeof AudioContext === 'undefined') {
  globalThis.AudioContext = class {
    constructor() {
      this.sampleRate = 44100;
      this.state = 'running';
      this.currentTime = 0;
      this.destination = {};
    }
    createScriptProcessor() { return { connect() {}, disconnect() {}, onaudioprocess: null }; }
    resume() { return Promise.resolve(); }
    suspend() { return Promise.resolve(); }
    close() { return Promise.resolve(); }
  };
}
// SDL's audio start-up reads the browser's navigator and listens on the document for the gesture
// that resumes the sound: neither exists under node, and no gesture ever comes.
if (typeof navigator === 'undefined') globalThis.navigator = { userAgent: 'node' };
if (typeof document === 'undefined') {
  globalThis.document = { addEventListener() {}, removeEventListener() {}, getElementById: () => null, querySelector: () => null };
}
