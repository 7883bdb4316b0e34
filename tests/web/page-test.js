#!/usr/bin/env node
// The browser build's page test, in the machine's own Chromium (headless, through CDP), on
// 127.0.0.1:
//   - the menu's first frame on a phone (its time and the bytes fetched before it reported),
//     screenshots of the menu and a level at a phone and a tablet size, their borders checked;
//   - a CDP tap on Play enters the level; CDP drags dig until a find is saved;
//   - a reload keeps the find and counts the launch;
//   - a tap turns the audio context to running (read by an evaluation that is no gesture);
//   - a second page, offline, starts from the service worker's copy; its launch (the third)
//     asks for a rating, and the store's page is opened through window.open only after the
//     parental gate's right answer;
//   - a promotion server on another origin, with CORS headers, fills More Games;
//   - pagehide / pageshow suspend and resume the game; the back key goes back in the browser.
//   node tests/web/page-test.js BUILD_WEB_DIR
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { serve } = require('../../tools/web/serve.js');
const { decodePng } = require('./png.js');

const buildDir = path.resolve(process.argv[2] || 'build-web');
const failures = [];
const figures = {};
function check(ok, what) {
  console.log((ok ? 'ok   ' : 'FAIL ') + what);
  if (!ok) failures.push(what);
}

const phone = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true };
const tablet = { width: 1180, height: 820, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true };
const phoneAgent = 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0 Mobile Safari/537.36';
const tabletAgent = 'Mozilla/5.0 (iPad; CPU OS 17_0 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.0 Mobile/15E148 Safari/604.1';
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Every read of the page is an evaluation that is no user gesture: puppeteer's own evaluate
// and waitForFunction count as one, and a gesture unlocks the page's audio by itself.
const sessions = new WeakMap();
async function read(page, expression) {
  if (!sessions.has(page)) sessions.set(page, await page.createCDPSession());
  const answer = await sessions.get(page).send('Runtime.evaluate', { expression, userGesture: false, returnByValue: true,
                                                                     awaitPromise: true });
  if (answer.exceptionDetails) throw new Error(expression + ': ' + answer.exceptionDetails.text);
  return answer.result.value;
}
async function waitFor(page, expression, timeout = 30000) {
  const end = Date.now() + timeout;
  for (;;) {
    let value = null;
    try { value = await read(page, expression); } catch (e) { value = null; }
    if (value) return value;
    if (Date.now() > end) throw new Error('timed out waiting for ' + expression);
    await sleep(50);
  }
}

// The engine's dump of the running game.
async function dump(page) {
  return read(page, 'window.Module.qtDump()');
}

// Content units to CSS pixels of the page.
function toCss(d, x, y, scaleFactor) {
  const t = d.toPixels;
  return { x: (x - t.originX) * t.scaleX / scaleFactor, y: (y - t.originY) * t.scaleY / scaleFactor };
}

// Where a touch on the named node lands, in content units: positions add up from the root,
// and a widget's position is its top-left corner.
function touchPoint(node, name, x = 0, y = 0) {
  x += node.x || 0;
  y += node.y || 0;
  if (node.name === name) {
    if (['button', 'switch', 'label', 'slider'].includes(node.type)) return { x: x + node.width / 2, y: y + node.height / 2 };
    return { x, y };
  }
  for (const child of node.children || []) {
    const hit = touchPoint(child, name, x, y);
    if (hit) return hit;
  }
  return null;
}

function findNode(node, name) {
  if (node.name === name) return node;
  for (const child of node.children || []) {
    const hit = findNode(child, name);
    if (hit) return hit;
  }
  return null;
}

async function firstFrame(page, timeout = 60000) {
  await waitFor(page, 'window.quarrytale && window.quarrytale.firstFrameMs !== null', timeout);
  return read(page, 'window.quarrytale.firstFrameMs');
}

// The canvas must fill the page to its edges, and every screen covers the whole window: no
// edge shows the page's own background (#202020, a canvas too small or sized in the wrong
// pixels), nor mostly the engine's clear colour (black, a band the game left undrawn).
// Returns each edge's share of clear colour.
const pageBackground = [32, 32, 32];
function borders(pngBuffer) {
  const img = decodePng(pngBuffer);
  const edges = { top: [], bottom: [], left: [], right: [] };
  for (let x = 0; x < img.width; ++x) { edges.top.push(img.at(x, 0)); edges.bottom.push(img.at(x, img.height - 1)); }
  for (let y = 0; y < img.height; ++y) { edges.left.push(img.at(0, y)); edges.right.push(img.at(img.width - 1, y)); }
  const result = { page: 0 };
  for (const [edge, pixels] of Object.entries(edges)) {
    result[edge] = +(pixels.filter((p) => p.every((v) => v < 8)).length / pixels.length).toFixed(2);
    result.page += pixels.filter((p) => p.every((v, i) => Math.abs(v - pageBackground[i]) < 3)).length;
  }
  return result;
}

async function screenshotChecked(page, name) {
  const png = Buffer.from(await page.screenshot({ type: 'png' }));
  fs.writeFileSync(path.join(buildDir, 'page-test-' + name + '.png'), png);
  const b = borders(png);
  check(b.page === 0 && b.top < 0.5 && b.bottom < 0.5 && b.left < 0.5 && b.right < 0.5,
        name + ': the picture reaches every edge ' + JSON.stringify(b));
}

async function savedState(page) {
  const text = await read(page, "localStorage.getItem('quarrytale:/data/documents/data.json')");
  return text ? JSON.parse(Buffer.from(text, 'base64').toString('utf8')) : null;
}

// Items found and dinosaurs completed, as saved (an array of 90 counts or an object by slot).
const sum = (counts) => Object.values(counts || {}).reduce((n, v) => n + (Number(v) || 0), 0);
const findsIn = (state) => state ? sum(state.dropTrophies) + sum(state.dinoTrophies) : 0;

async function tapContent(page, d, x, y, scaleFactor) {
  const p = toCss(d, x, y, scaleFactor);
  await page.touchscreen.tap(p.x, p.y);
}

// The promotion server on another origin of 127.0.0.1, answering with CORS headers as a real
// one must: its configuration lists four apps of its own for More Games.
function promotionServer(picture) {
  const requests = [];
  const server = http.createServer((req, res) => {
    requests.push(req.url);
    const cors = { 'Access-Control-Allow-Origin': '*' };
    if (req.url.startsWith('/xp/index.php')) {
      const base = 'http://127.0.0.1:' + server.address().port + '/xp/';
      const ids = [101, 102, 103, 104];
      const apps = ids.map((id) => ({ id, package: 'com.velmora.app' + id, icon: 'app' + id + '.png', name: 'App ' + id,
                                      google: 1, amazon: 1, apple: 1, appleid: 1000 + id }));
      res.writeHead(200, { ...cors, 'Content-Type': 'application/json' });
      res.end(JSON.stringify({
        globalconfig: { urlBase: base, configname: 'index.php', icons: 'images/1/icons', backgrounds: 'images/1/backgrounds',
                        frequency: 1 },
        appconfig: { moregames: 1, thankyou: 0, gridinterstitial: 0 },
        mainmenu: { apps: ids, heading: 'From the test server' },
        moregames: { apps: ids },
        apps }));
    } else if (req.url.startsWith('/xp/images/')) {
      res.writeHead(200, { ...cors, 'Content-Type': 'image/png' });
      res.end(picture);
    } else {
      res.writeHead(404, cors);
      res.end();
    }
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({ server, requests,
    base: 'http://127.0.0.1:' + server.address().port + '/xp/' })));
}

function iconIds(node, out = []) {
  if (/^icon:\d+$/.test(node.name || '')) out.push(Number(node.name.slice(5)));
  for (const child of node.children || []) iconIds(child, out);
  return out;
}

async function main() {
  const server = await new Promise((resolve) => serve(buildDir, 0, (s, url) => resolve({ s, url })));
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'quarrytale-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--user-data-dir=' + profile,
                '--autoplay-policy=document-user-activation-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: false, args,
                                           userDataDir: profile, protocolTimeout: 120000 });
  const address = server.url + 'index.html?args=' + encodeURIComponent('--seed 5');
  try {
    // ---- the phone: first frame, menu, Play, digging ----
    const page = await browser.newPage();
    page.on('console', (m) => { if (process.env.QT_PAGE_LOG) console.log('  page: ' + m.text()); });
    await page.emulate({ viewport: phone, userAgent: phoneAgent });
    const cdp = await page.createCDPSession();
    await cdp.send('Performance.enable');
    await page.goto(address);
    figures.firstFrameMs = Math.round(await firstFrame(page));
    const loaded = await read(page, `(() => {
      const first = window.quarrytale.firstFrameMs;
      const entries = performance.getEntriesByType('resource').concat(performance.getEntriesByType('navigation'));
      const early = entries.filter((e) => e.responseEnd <= first);
      return { before: early.reduce((n, e) => n + e.encodedBodySize, 0), packages: window.quarrytale.packages,
               files: early.map((e) => e.name.split('/').pop() + ' ' + e.encodedBodySize) };
    })()`);
    figures.phoneBytesBeforeFirstFrame = loaded.before;
    check(loaded.packages.includes('hd') && !loaded.packages.includes('sd') && !loaded.packages.includes('cjk'),
          'a phone takes the @2x pictures and no CJK font: ' + loaded.packages.join(','));
    check(loaded.before <= 8 * 1024 * 1024, 'a phone fetches at most 8 MB before its first frame: ' + loaded.before +
          (loaded.before > 8 * 1024 * 1024 ? ' ' + loaded.files.join(', ') : ''));
    await waitFor(page, 'window.quarrytale.allLoaded', 60000);

    // The frame's main-thread script time, over two seconds of the menu.
    const metric = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'ScriptDuration').value;
    const frames0 = await read(page, 'window.quarrytale.frames'), script0 = await metric();
    await sleep(2000);
    const frames1 = await read(page, 'window.quarrytale.frames'), script1 = await metric();
    figures.scriptMsPerFrame = +((script1 - script0) * 1000 / Math.max(1, frames1 - frames0)).toFixed(2);
    figures.framesPerSecond = (frames1 - frames0) / 2;

    let d = await dump(page);
    check(d.scene === 'MenuScene', 'the menu comes first: ' + d.scene);
    await screenshotChecked(page, 'phone-menu');

    // Sound: still suspended before a gesture, running after one tap.
    const audioState = () => read(page, 'window.Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"');
    const before = await audioState();
    await tapContent(page, d, 10, 10, phone.deviceScaleFactor);
    await sleep(300);
    const after = await audioState();
    check(before !== 'running' && after === 'running', 'a tap starts the sound: ' + before + ' -> ' + after);

    const play = findNode(d.tree, 'playButton');
    await tapContent(page, d, play.x, play.y, phone.deviceScaleFactor);
    await waitFor(page, 'window.Module.qtDump().scene === "GameScene"', 20000);
    check(true, 'a tap on Play enters the level');
    await sleep(1500);
    d = await dump(page);
    // The first launch's instructions go with the first touch.
    await tapContent(page, d, 300, 20, phone.deviceScaleFactor);
    await sleep(1300);
    d = await dump(page);
    await screenshotChecked(page, 'phone-level');

    const spots = d.levelInfo.digging.spots;
    // The spot whose item (an item is saved as it comes out) lies highest.
    const itemLayer = (s) => Math.min(...Object.entries(s.layers).filter(([, f]) => f.type === 'drop').map(([n]) => Number(n)));
    const spot = spots.filter((s) => isFinite(itemLayer(s))).sort((a, b) => itemLayer(a) - itemLayer(b))[0];
    const home = toCss(d, spot.home.x, spot.home.y, phone.deviceScaleFactor);
    const found0 = findsIn(await savedState(page));
    await page.touchscreen.touchStart(home.x, home.y);
    let saved = found0, moves = 0;
    const started = Date.now();
    while (saved === found0 && Date.now() - started < 30000) {
      const p = toCss(d, spot.rect.x + spot.rect.width * (moves % 2 ? 0.3 : 0.7), spot.rect.y + spot.rect.height * 0.5,
                      phone.deviceScaleFactor);
      await page.touchscreen.touchMove(p.x, p.y);
      moves += 1;
      await sleep(450);
      saved = findsIn(await savedState(page));
    }
    await page.touchscreen.touchEnd();
    check(saved > found0, 'drags dig a find out and it is saved at once (' + moves + ' strokes, finds ' + saved + ')');

    // ---- a reload keeps the find and counts the launch ----
    const launches = (await savedState(page)).numberOfLaunches;
    await page.reload();
    await firstFrame(page);
    d = await dump(page);
    check(findsIn(d.globalState) === saved, 'after a reload the find is still counted: ' + findsIn(d.globalState));
    check(d.globalState.numberOfLaunches === launches + 1,
          'the reload is a launch: ' + launches + ' -> ' + d.globalState.numberOfLaunches);
    await waitFor(page, 'window.quarrytale.allLoaded', 60000);
    await sleep(1000);  // the service worker keeps its copies

    // ---- the page sent away and back: suspend and resume at once ----
    await read(page, "window.dispatchEvent(new Event('pagehide')), 1");
    const hidden = (await dump(page)).suspended;
    await read(page, "window.dispatchEvent(new Event('pageshow')), 1");
    const shown = (await dump(page)).suspended;
    check(hidden === true && shown === false, 'pagehide suspends the game and pageshow resumes it');
    await page.close();

    // ---- offline: a second page starts from the service worker's copy ----
    const offline = await browser.newPage();
    await offline.emulate({ viewport: phone, userAgent: phoneAgent });
    // Addresses the page asks the browser to open are recorded, not opened.
    await offline.evaluateOnNewDocument(() => {
      window.qtOpened = [];
      window.open = (...a) => { window.qtOpened.push(a); return null; };
    });
    await offline.setOfflineMode(true);
    await offline.goto(address);
    await firstFrame(offline, 30000);
    d = await dump(offline);
    check(d.scene === 'MenuScene' && findsIn(d.globalState) === saved, 'offline, the game starts with its finds');

    // ---- the third launch asks for a rating; the store opens only past the parental gate ----
    d = JSON.parse(await waitFor(offline, 'window.Module.qtDump().alerts.length ? JSON.stringify(Module.qtDump()) : ""', 15000));
    await sleep(600);
    d = await dump(offline);
    const rate = touchPoint(d.tree, 'alertButton1');
    await tapContent(offline, d, rate.x, rate.y, phone.deviceScaleFactor);
    await sleep(800);
    d = await dump(offline);
    const question = findNode(d.tree, 'question');
    check(!!question && (await read(offline, 'window.qtOpened.length')) === 0,
          'the rating prompt\'s OK opens the parental gate, not the store: ' + (question && question.text));
    const [a, b] = (question ? question.text : '0 + 0').match(/\d+/g).map(Number);
    const right = touchPoint(d.tree, 'BUT_' + (a + b));
    if (right) {
      await tapContent(offline, d, right.x, right.y, phone.deviceScaleFactor);
    }
    let opened = [];
    for (let i = 0; i < 40 && opened.length === 0; ++i) {
      await sleep(100);
      opened = await read(offline, 'window.qtOpened');
    }
    check(opened.length >= 1 && opened.every((o) => o[1] === '_blank' && o[2] === 'noopener') &&
          opened.some((o) => o[0].includes('com.velmora.quarrytale')),
          'the right answer opens the store page through window.open: ' + JSON.stringify(opened));
    await offline.close();

    // ---- a promotion server with CORS fills More Games ----
    const picture = fs.readFileSync(path.join(buildDir, 'icon.png'));
    const promo = await promotionServer(picture);
    const context = await browser.createBrowserContext();
    const fresh = await context.newPage();
    await fresh.emulate({ viewport: phone, userAgent: phoneAgent });
    const promoArgs = '--seed 5 --today 2026-04-12 --promo-url ' + promo.base;
    await fresh.goto(server.url + 'index.html?args=' + encodeURIComponent(promoArgs));
    await firstFrame(fresh);
    await waitFor(fresh, "(localStorage.getItem('quarrytale:/data/caches/promoConfig.json') || '').length > 0", 20000)
      .catch(() => null);
    await sleep(1500);  // the icons follow the configuration
    await fresh.goto(server.url + 'index.html?args=' + encodeURIComponent(promoArgs + ' --start-scene MoreGamesScene'));
    await firstFrame(fresh);
    let ids = [];
    for (let i = 0; i < 100 && ids.length === 0; ++i) {
      await sleep(200);
      ids = iconIds((await dump(fresh)).tree);
    }
    check(promo.requests.some((r) => r.startsWith('/xp/index.php')), 'the game asks the promotion server for its configuration');
    check(ids.length > 0 && ids.every((id) => id >= 101 && id <= 104),
          'More Games shows the apps of the downloaded configuration: ' + JSON.stringify(ids));
    await context.close();
    promo.server.close();

    // ---- a tablet: the menu and a level fill the screen ----
    const tab = await browser.newPage();
    await tab.emulate({ viewport: tablet, userAgent: tabletAgent });
    await tab.goto(server.url + 'index.html?args=' + encodeURIComponent('--seed 5'));
    await firstFrame(tab);
    await sleep(1000);
    await screenshotChecked(tab, 'tablet-menu');
    d = await dump(tab);
    const tabPlay = findNode(d.tree, 'playButton');
    await tapContent(tab, d, tabPlay.x, tabPlay.y, tablet.deviceScaleFactor);
    await waitFor(tab, 'window.Module.qtDump().scene === "GameScene"', 20000);
    await sleep(1500);
    await screenshotChecked(tab, 'tablet-level');

    // ---- the back key leaves as the browser's back does (to the page before), after a save ----
    await tab.keyboard.press('Escape');
    await sleep(300);
    await tab.keyboard.press('Escape');
    for (let i = 0; i < 30 && tab.url().includes('index.html'); ++i) await sleep(100);
    check(tab.url() === 'about:blank', 'the back key goes back in the browser: ' + tab.url());
    await tab.close();
  } finally {
    await browser.close();
    server.s.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  console.log('figures ' + JSON.stringify(figures));
  if (failures.length) {
    console.log(failures.length + ' page check(s) failed');
    process.exit(1);
  }
}

main().catch((e) => {
  console.log('FAIL ' + (e.stack || e));
  process.exit(1);
});
