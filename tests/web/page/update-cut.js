// An update whose connection drops half-way: the host serves a new version (its page and
// worker name a new music package) and cuts that package off in the middle. The new worker's
// install fails, and the version before stays in charge with its copy whole: offline the game
// starts as that version, its page and packages together, every sound decoding; online the
// new page explains that its package did not come, over no package of the version before.
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const { sleep, read, waitFor, dump, firstFrame, openPage, gameUrl, startServer, pageLog } = require('../page-kit.js');

const sha256 = (text) => crypto.createHash('sha256').update(text).digest('hex');

// The next version: the same build with another version and a new name for the music package.
function nextVersion(buildDir) {
  const html = fs.readFileSync(path.join(buildDir, 'index.html'), 'utf8');
  const worker = fs.readFileSync(path.join(buildDir, 'sw.js'), 'utf8');
  const version = /"version":"([0-9a-f]+)"/.exec(html)[1];
  const music = /"(music\.[0-9a-f]+\.data)"/.exec(html)[1];
  const musicNext = 'music.' + '0123456789abcdef' + '.data';
  const swap = (text) => text.split(version).join(version + 'n').split(music).join(musicNext);
  const nextHtml = swap(html);
  const oldHash = sha256(html);
  const nextWorker = swap(worker).replace(oldHash, sha256(nextHtml)).replace(
    /("name":"index\.html","bytes":)\d+/, '$1' + Buffer.byteLength(nextHtml));
  return { version, nextHtml, nextWorker, musicNext, musicBytes: fs.readFileSync(path.join(buildDir, music)) };
}

async function run(t) {
  const { check } = t;
  const next = nextVersion(t.buildDir);
  let serveNext = false, down = false;
  const server = await startServer(t, (req, res) => {
    // Offline: the worker's own requests are not the tab's, so the host is what goes away.
    if (down) return req.socket.destroy(), true;
    if (!serveNext) return false;
    const name = new URL(req.url, 'http://x').pathname.slice(1);
    if (name === 'sw.js') {
      res.writeHead(200, { 'Content-Type': 'text/javascript', 'Cache-Control': 'no-cache' });
      res.end(next.nextWorker);
      return true;
    }
    if (name === '' || name === 'index.html') {
      res.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8', 'Cache-Control': 'no-cache' });
      res.end(next.nextHtml);
      return true;
    }
    if (name === next.musicNext) {
      // Half of it, then the connection drops.
      res.writeHead(200, { 'Content-Type': 'application/octet-stream', 'Content-Length': next.musicBytes.length });
      res.write(next.musicBytes.subarray(0, next.musicBytes.length >> 1), () => res.socket.destroy());
      return true;
    }
    return false;
  });
  try {
    const page = await openPage(t, 'phone');
    await page.goto(gameUrl(t, '--seed 5', server.url));
    await firstFrame(page);
    await waitFor(page, 'window.quarrytale.allLoaded && navigator.serviceWorker.controller !== null', 60000);
    const before = await read(page, 'navigator.serviceWorker.controller.scriptURL');

    serveNext = true;
    await read(page, 'navigator.serviceWorker.getRegistration().then((r) => r.update()).then(() => 1, () => 0)');
    // The new worker installs and fails; nothing is waiting to take over.
    const settled = await waitFor(page, `navigator.serviceWorker.getRegistration().then((r) =>
      r.installing === null && r.waiting === null ? r.active.scriptURL : '')`, 60000).catch(() => '');
    check(server.requests.includes('/' + next.musicNext) && settled === before,
          'an update cut off half-way leaves the version before in charge');
    const caches = await read(page, 'caches.keys()');
    check(caches.includes('quarrytale-' + next.version), 'the version before keeps its copy: ' + JSON.stringify(caches));
    await page.close();

    // Online the host's new page starts (the worker asks the host for the page first) and
    // says its package did not come, with a way to try again; never a page of one version
    // over the other version's packages.
    const online = await openPage(t, 'phone');
    await online.goto(gameUrl(t, '--seed 5', server.url));
    const panel = await waitFor(online, "document.getElementById('panel').hidden ? '' : 'shown'", 30000).catch(() => '');
    const shownVersion = await read(online, 'window.quarrytale.version');
    const mixed = (await pageLog(online)).filter((l) => /corrupt|cannot open|not found/i.test(l));
    check(panel === 'shown' && shownVersion === next.version + 'n' && mixed.length === 0,
          'online, the new page says its cut package did not come, mixing nothing (' + shownVersion + ') ' +
          JSON.stringify(mixed.slice(0, 3)));
    await online.close();

    // Offline, the version before starts whole.
    down = true;
    const offline = await openPage(t, 'phone');
    await offline.setOfflineMode(true);
    await offline.goto(gameUrl(t, '--seed 5', server.url)).catch(() => null);
    let whole = false, version = '', broken = [];
    try {
      await firstFrame(offline, 30000);
      await waitFor(offline, 'window.quarrytale.allLoaded', 30000);
      await sleep(500);
      version = await read(offline, 'window.quarrytale.version');
      broken = (await pageLog(offline)).filter((l) => /corrupt|cannot open|not found|Problem/i.test(l));
      whole = version === next.version && broken.length === 0 && (await dump(offline)).scene === 'MenuScene';
    } catch (e) {
      broken.push(String(e));
    }
    check(whole, 'offline, the game starts whole as the version before (' + version + ') ' + JSON.stringify(broken.slice(0, 3)));
    await offline.close();
  } finally {
    server.close();
  }
}

module.exports = { run };
