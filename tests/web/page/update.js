// A new version put on a host that keeps hashed files for a year: the release as built is
// version 1; version 2 is the same build with one resource file changed (so one package takes a
// new name), laid out and released by the same tools. Both are served by the rules of their own
// _headers file. A phone plays version 1 and digs a find, and the tab is closed; version 2 goes
// up; the next visit runs version 2 whole (its page, its package) with the find, fetching only
// what version 2 changed; after it, offline, the phone still runs version 2, and version 1's
// offline copy is gone; and where the network answers with a login page of its own, the kept
// version 2 starts.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { sleep, read, waitFor, dump, firstFrame, savedState, findsIn, enterLevel, digAFind, openPage, gameUrl,
        devices } = require('../page-kit.js');
const { startHost } = require('../hosts.js');

const repo = path.resolve(__dirname, '../../..');
const kChanged = 'Resource/Fonts/fonts-comic-neue.LICENSE.txt';
const kMark = '\n(version 2 of the page test)\n';
const scale = devices.phone.viewport.deviceScaleFactor;

function resourcesOf(buildDir) {
  const cache = fs.readFileSync(path.join(buildDir, 'CMakeCache.txt'), 'utf8');
  return cache.match(/^QT_RESOURCE_DIR:PATH=(.*)$/m)[1];
}

// Version 2: the build's own program, icons and page, over its resource tree with one file changed.
function version2(t, scratch) {
  const resources = path.join(scratch, 'resources');
  fs.cpSync(resourcesOf(t.buildDir), resources, { recursive: true });
  fs.appendFileSync(path.join(resources, kChanged), kMark);
  // Laid out where version 1's brotli copies lie, as a maker's next build finds them: the
  // packages version 2 did not change keep theirs.
  const build = path.join(scratch, 'build2');
  fs.mkdirSync(build);
  for (const e of listOf(t.buildDir).files.filter((f) => f.hashed && f.brotli)) {
    fs.copyFileSync(path.join(t.buildDir, e.name + '.br'), path.join(build, e.name + '.br'));
  }
  const python = (tool, ...args) => execFileSync('python3', [path.join(repo, 'tools/web', tool), ...args], { stdio: 'pipe' });
  python('package.py', '--resources', resources, '--program', path.join(t.buildDir, 'program'), '--page', path.join(repo, 'web'),
         '--icons', path.join(t.buildDir, 'icons'), '--out', build);
  python('dist.py', '--build', build, '--out', path.join(scratch, 'dist2'), '--zip', path.join(scratch, 'dist2.zip'));
  return path.join(scratch, 'dist2');
}

const listOf = (dist) => JSON.parse(fs.readFileSync(path.join(dist, 'files.json'), 'utf8'));

// What the running page is: its version, the changed file as it mounted it, its finds.
async function visit(page) {
  const licence = await read(page, `FS.readFile('/resources/${kChanged}', { encoding: 'utf8' })`);
  return { version: await read(page, 'window.quarrytale.version'), marked: licence.endsWith(kMark),
           finds: findsIn((await dump(page)).globalState) };
}

async function run(t) {
  const { check } = t;
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'quarrytale-update-'));
  const site = path.join(scratch, 'site');
  fs.symlinkSync(t.distDir, site);
  let host = null;
  try {
    const started = Date.now();
    const dist2 = version2(t, scratch);
    t.figures.version2Seconds = +((Date.now() - started) / 1000).toFixed(1);
    const [one, two] = [listOf(t.distDir), listOf(dist2)];
    const oneNames = new Set(one.files.map((e) => e.name));
    const renamed = two.files.filter((e) => e.hashed && !oneNames.has(e.name)).map((e) => e.name);
    check(one.version !== two.version && renamed.length === 1 && renamed[0].startsWith('menu.'),
          'version 2 changes one package\'s name: ' + renamed.join(','));

    host = await startHost('headers', site);
    const address = gameUrl({ url: host.url });

    // ---- version 1, played and closed ----
    const first = await openPage(t, 'phone');
    await first.goto(address);
    await firstFrame(first);
    await waitFor(first, 'window.quarrytale.allLoaded', 60000);
    await sleep(1000);  // the menu's buttons come in
    const dug = await digAFind(first, await enterLevel(first, await dump(first), scale), scale);
    check(dug.after > dug.before, 'version 1: a find is dug and saved (' + dug.after + ')');
    await waitFor(first, "navigator.serviceWorker.ready.then((r) => r.active.state === 'activated')", 60000);
    await first.close();

    // ---- version 2 goes up; the next visit runs it ----
    fs.symlinkSync(dist2, site + '.new');
    fs.renameSync(site + '.new', site);
    host.requests.length = 0;
    const second = await openPage(t, 'phone');
    await second.goto(address);
    await firstFrame(second);
    const seen = await visit(second);
    check(seen.version === two.version && seen.marked, 'the next visit runs version 2 and its package: ' +
          JSON.stringify({ ...seen, versions: [one.version, two.version] }));
    check(seen.finds === dug.after, 'version 2 starts with the saved finds: ' + seen.finds);
    await waitFor(second, 'window.quarrytale.allLoaded', 60000);
    // Version 2's worker, whole, waits for version 1's last tab to close.
    await waitFor(second, "navigator.serviceWorker.getRegistration().then((r) => !!r && ((r.waiting && r.waiting.state === 'installed') || " +
                          `(r.active && r.active.state === 'activated' && caches.has('quarrytale-${one.version}').then((has) => !has))))`, 60000);
    const hashedFetched = [...new Set(host.requests.map((r) => r.slice(1)).filter((n) => two.files.some((e) => e.hashed && e.name === n)))];
    check(hashedFetched.length === 1 && hashedFetched[0] === renamed[0],
          'of the hashed files, version 2 fetches only its new one: ' + hashedFetched.join(','));
    await second.close();

    // ---- offline, version 2 again, and version 1's copy is gone ----
    const offline = await openPage(t, 'phone');
    await offline.setOfflineMode(true);
    await offline.goto(address);
    await firstFrame(offline, 30000);
    const again = await visit(offline);
    const caches = await read(offline, 'caches.keys()');
    check(again.version === two.version && again.marked && again.finds === dug.after,
          'offline, the phone runs version 2 with its finds: ' + JSON.stringify(again));
    check(caches.length === 1 && caches[0] === 'quarrytale-' + two.version, 'one offline copy is kept, version 2\'s: ' +
          caches.join(','));
    await offline.close();

    // ---- a network that answers with a login page of its own: the kept version starts ----
    const portal = path.join(scratch, 'portal');
    fs.mkdirSync(portal);
    fs.writeFileSync(path.join(portal, 'index.html'), '<!doctype html><title>Log in to the Wi-Fi</title>');
    fs.writeFileSync(path.join(portal, '_headers'), '');
    fs.symlinkSync(portal, site + '.new');
    fs.renameSync(site + '.new', site);
    const hotel = await openPage(t, 'phone');
    await hotel.goto(address);
    await firstFrame(hotel, 30000);
    const kept = await visit(hotel);
    check(kept.version === two.version && kept.finds === dug.after,
          'where the network answers with its own page, the kept version 2 starts: ' + JSON.stringify(kept));
    await hotel.close();
  } finally {
    if (host) await host.close();
    fs.rmSync(scratch, { recursive: true, force: true });
  }
}

module.exports = { run };
