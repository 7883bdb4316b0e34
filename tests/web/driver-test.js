#!/usr/bin/env node
// The same game on both builds: every script of tests/web/scripts runs with a fixed seed in
// the desktop's headless driver and in the browser build's driver under node, and each dump
// must agree on the scene, the clock, the content area, the sound channels, the level (the dig
// strokes' pacing, a dig sound's length, too: the engine trims every MP3 to its gapless tag,
// whichever decoder the build has), the saved state, the alerts, the opened addresses and every
// display object's position and size.
//   node tests/web/driver-test.js DESKTOP_PROGRAM NODE_DRIVER_JS RESOURCES
// Not compared: the launch's wall-clock time stamp.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawnSync } = require('child_process');

const [desktop, nodeDriver, resources] = process.argv.slice(2).map((p) => path.resolve(p));
const scripts = path.join(__dirname, 'scripts');
const common = ['--seed', '5', '--window', '570x320', '--resources', resources];
const extra = { 'dig.script': ['--start-scene', 'GameScene'] };

function run(kind, script, folder) {
  fs.mkdirSync(folder, { recursive: true });
  const args = ['--headless', '--script', path.join(scripts, script), '--data-dir', 'data', '--cache-dir', 'cache',
                ...common, ...(extra[script] || [])];
  const r = kind === 'desktop'
    ? spawnSync(desktop, args, { cwd: folder, encoding: 'utf8', timeout: 120000 })
    // This emscripten's loader takes node's own fetch for a browser's: without it, it reads the file.
    : spawnSync(process.execPath, ['--no-experimental-fetch', nodeDriver, ...args], { cwd: folder, encoding: 'utf8', timeout: 120000 });
  if (r.status !== 0) throw new Error(kind + ' ' + script + ' ended with ' + r.status + ':\n' + r.stdout + r.stderr);
}

// The compared part of a dump, with numbers rounded to a millionth.
function comparable(d) {
  const state = { ...d.globalState };
  delete state.appLaunchTimeStamp;
  const keep = { scene: d.scene, clock: d.clock, content: d.content, channels: d.channels, levelInfo: d.levelInfo, globalState: state,
                 alerts: d.alerts, openedUrls: d.openedUrls, tree: d.tree };
  return JSON.parse(JSON.stringify(keep, (k, v) => (typeof v === 'number' ? Math.round(v * 1e6) / 1e6 : v)));
}

function differences(a, b, where = '', out = []) {
  if (out.length >= 10) return out;
  if (typeof a !== typeof b || Array.isArray(a) !== Array.isArray(b) || a === null || b === null || typeof a !== 'object') {
    if (JSON.stringify(a) !== JSON.stringify(b)) out.push(where + ': ' + JSON.stringify(a) + ' vs ' + JSON.stringify(b));
    return out;
  }
  for (const k of new Set([...Object.keys(a), ...Object.keys(b)])) differences(a[k], b[k], where + '/' + k, out);
  return out;
}

const root = fs.mkdtempSync(path.join(os.tmpdir(), 'quarrytale-drivers-'));
let failed = 0;
try {
  for (const script of fs.readdirSync(scripts).filter((f) => f.endsWith('.script')).sort()) {
    const a = path.join(root, 'desktop-' + script), b = path.join(root, 'wasm-' + script);
    run('desktop', script, a);
    run('wasm', script, b);
    const dumps = fs.readdirSync(a).filter((f) => f.endsWith('.json')).sort();
    for (const dump of dumps) {
      const other = path.join(b, dump);
      const diff = fs.existsSync(other)
        ? differences(comparable(JSON.parse(fs.readFileSync(path.join(a, dump)))), comparable(JSON.parse(fs.readFileSync(other))))
        : ['no such dump from the node driver'];
      console.log((diff.length ? 'FAIL ' : 'ok   ') + script + ' ' + dump + ' is the same on both builds');
      for (const line of diff) console.log('       ' + line);
      if (diff.length) failed += 1;
    }
    if (!dumps.length) { console.log('FAIL ' + script + ' dumped nothing'); failed += 1; }
  }
} finally {
  fs.rmSync(root, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
