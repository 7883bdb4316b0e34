// What the page test's topics share: the devices they emulate, reading the running game
// (its dump, its saved state), tapping it in content units, and screenshots checked at their
// edges. Every read of the page is an evaluation that is no user gesture: puppeteer's own
// evaluate and waitForFunction count as one, and a gesture unlocks the page's audio by itself.
'use strict';
const fs = require('fs');
const path = require('path');
const { decodePng } = require('./png.js');

const devices = {
  phone: { viewport: { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true },
           userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0 Mobile Safari/537.36' },
  tablet: { viewport: { width: 1180, height: 820, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true },
            userAgent: 'Mozilla/5.0 (iPad; CPU OS 17_0 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.0 Mobile/15E148 Safari/604.1' },
};

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const sessions = new WeakMap();
async function cdpOf(page) {
  if (!sessions.has(page)) sessions.set(page, await page.createCDPSession());
  return sessions.get(page);
}

async function read(page, expression) {
  const answer = await (await cdpOf(page)).send('Runtime.evaluate', { expression, userGesture: false, returnByValue: true,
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
function dump(page) {
  return read(page, 'window.Module.qtDump()');
}

// Content units to CSS pixels of the page.
function toCss(d, x, y, scaleFactor) {
  const t = d.toPixels;
  return { x: (x - t.originX) * t.scaleX / scaleFactor, y: (y - t.originY) * t.scaleY / scaleFactor };
}

async function tapContent(page, d, x, y, scaleFactor) {
  const p = toCss(d, x, y, scaleFactor);
  await page.touchscreen.tap(p.x, p.y);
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
  // Page shows as a run of its colour along an edge; a lone pixel of it is the game's art.
  const result = { page: 0 };
  for (const [edge, pixels] of Object.entries(edges)) {
    result[edge] = +(pixels.filter((p) => p.every((v) => v < 8)).length / pixels.length).toFixed(2);
    let run = 0;
    for (const p of pixels) {
      run = p.every((v, i) => Math.abs(v - pageBackground[i]) < 3) ? run + 1 : 0;
      if (run >= 4) result.page += 1;
    }
  }
  return result;
}

async function screenshotChecked(t, page, name) {
  const png = Buffer.from(await page.screenshot({ type: 'png' }));
  fs.writeFileSync(path.join(t.buildDir, 'page-test-' + name + '.png'), png);
  const b = borders(png);
  t.check(b.page === 0 && b.top < 0.5 && b.bottom < 0.5 && b.left < 0.5 && b.right < 0.5,
          name + ': the picture reaches every edge ' + JSON.stringify(b));
}

async function savedState(page) {
  const text = await read(page, "localStorage.getItem('quarrytale:/data/documents/data.json')");
  return text ? JSON.parse(Buffer.from(text, 'base64').toString('utf8')) : null;
}

// Items found and dinosaurs completed, as saved (an array of 90 counts or an object by slot).
const sum = (counts) => Object.values(counts || {}).reduce((n, v) => n + (Number(v) || 0), 0);
const findsIn = (state) => state ? sum(state.dropTrophies) + sum(state.dinoTrophies) : 0;

// A tap on the menu's Play (`d`, the menu's dump) and on the level's first-launch instructions,
// which go with the first touch: the level's dump, ready to dig.
async function enterLevel(page, d, scaleFactor) {
  const play = findNode(d.tree, 'playButton');
  await tapContent(page, d, play.x, play.y, scaleFactor);
  await waitFor(page, 'window.Module.qtDump().scene === "GameScene"', 20000);
  await sleep(1500);
  await tapContent(page, await dump(page), 300, 20, scaleFactor);
  await sleep(1300);
  return dump(page);
}

// A finger down on `spot`'s shovel, then strokes across the spot, one every 450 ms, until
// `done()` answers true after one or the time `end` has come; answers the strokes made.
async function strokeSpot(page, d, spot, scale, done, end) {
  const home = toCss(d, spot.home.x, spot.home.y, scale);
  await page.touchscreen.touchStart(home.x, home.y);
  let strokes = 0;
  while (Date.now() < end) {
    const p = toCss(d, spot.rect.x + spot.rect.width * (strokes % 2 ? 0.3 : 0.7), spot.rect.y + spot.rect.height * 0.5, scale);
    await page.touchscreen.touchMove(p.x, p.y);
    strokes += 1;
    await sleep(450);
    if (await done()) break;
  }
  await page.touchscreen.touchEnd();
  return strokes;
}

// A child's strokes over the spot whose item (saved as it comes out) lies highest, until a find
// is saved or 30 s have passed: the finds saved before and after, and the strokes made.
async function digAFind(page, d, scaleFactor) {
  const spots = d.levelInfo.digging.spots;
  const itemLayer = (s) => Math.min(...Object.entries(s.layers).filter(([, f]) => f.type === 'drop').map(([n]) => Number(n)));
  const spot = spots.filter((s) => isFinite(itemLayer(s))).sort((a, b) => itemLayer(a) - itemLayer(b))[0];
  const before = findsIn(await savedState(page));
  let after = before;
  const saved = async () => (after = findsIn(await savedState(page))) !== before;
  const strokes = await strokeSpot(page, d, spot, scaleFactor, saved, Date.now() + 30000);
  return { before, after, strokes };
}

// A new tab of the topic's own browser context, as `device` (a name of `devices`), with the
// page's log printed when QT_PAGE_LOG is set.
async function openPage(t, device) {
  const page = await t.context.newPage();
  page.on('console', (m) => { if (process.env.QT_PAGE_LOG) console.log('  page: ' + m.text()); });
  await page.emulate(devices[device]);
  return page;
}

// Slow 4G as the web's audits take it (1.6 Mbps down, 750 kbps up, 150 ms), and the CPU
// slowed `cpu` times; `null` lifts both.
async function throttle(page, conditions, cpu = 1) {
  const cdp = await cdpOf(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', conditions ||
    { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: cpu });
}
const slow4g = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };

// Digs every spot of the level through CDP touches, stroke after stroke across the spot until
// its finds are out; answers the strokes made. The first launch's instructions go with a first tap.
async function digLevel(page, scale, timeoutMs = 120000) {
  let d = await dump(page);
  await tapContent(page, d, d.content.width / 2, 20, scale);
  await sleep(1300);
  d = await dump(page);
  let strokes = 0;
  const end = Date.now() + timeoutMs;
  for (let i = 0; i < d.levelInfo.digging.spots.length; ++i) {
    const dugOut = async () => {
      const now = (await dump(page)).levelInfo.digging.spots[i];
      return now.state === 2 || Object.keys(now.layers).every((frame) => now.soilFrame >= Number(frame));
    };
    strokes += await strokeSpot(page, d, d.levelInfo.digging.spots[i], scale, dugOut, end);
    await sleep(300);
  }
  return strokes;
}

// Presses button `n` of the alert on top; answers the dump a moment after.
async function tapAlertButton(page, n, scale) {
  const d = await dump(page);
  const button = touchPoint(d.tree, 'alertButton' + n);
  await tapContent(page, d, button.x, button.y, scale);
  await sleep(800);
  return dump(page);
}

// Gives the parental gate on screen its right answer.
async function answerGate(page, scale) {
  const d = await dump(page);
  const question = findNode(d.tree, 'question');
  const [a, b] = (question ? question.text : '0 + 0').match(/\d+/g).map(Number);
  const right = touchPoint(d.tree, 'BUT_' + (a + b));
  if (right) await tapContent(page, d, right.x, right.y, scale);
}

// The lines the game and the page logged so far.
function pageLog(page) {
  return read(page, 'window.quarrytale ? window.quarrytale.log : []');
}

// A server of the topic's own over the build folder (port 0), which logs every request's path
// and lets `intercept(req, res)` answer one itself (returning true).
function startServer(t, intercept = null) {
  const { serve } = require('../../tools/web/serve.js');
  const requests = [];
  return new Promise((resolve) => {
    const server = serve(t.buildDir, 0, (s, url) => resolve({ url, requests, close: () => s.close() }), (req, res) => {
      requests.push(new URL(req.url, 'http://x').pathname);
      return intercept ? intercept(req, res) : false;
    });
    server.keepAliveTimeout = 1000;
  });
}

// The game's address with flags for it (testers' `?args=`).
function gameUrl(t, args = '--seed 5', base = t.url) {
  return base + 'index.html?args=' + encodeURIComponent(args);
}

module.exports = { devices, sleep, cdpOf, read, waitFor, dump, toCss, tapContent, touchPoint, findNode, firstFrame,
                   screenshotChecked, savedState, findsIn, enterLevel, digAFind, openPage, gameUrl, throttle, slow4g,
                   digLevel, pageLog, startServer, tapAlertButton, answerGate };
