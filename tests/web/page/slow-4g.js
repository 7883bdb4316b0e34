// A phone's first visit on slow 4G with the CPU slowed four times, as a parent opening the
// game's link would have it: the splash in the first screenshot, progress that moves, the
// menu after at most 3 MB, a tap on Play as soon as it answers, "Loading..." until the game
// screen's packages are in, then a whole level dug with every find shown, counted and saved.
// Figures: the timeline (first paint, progress, first frame, playable) and the bytes.
'use strict';
const { sleep, read, waitFor, dump, tapContent, findNode, openPage, gameUrl, devices, throttle, slow4g, digLevel,
        savedState, findsIn, pageLog } = require('../page-kit.js');
const { decodePng } = require('../png.js');

const kBudgetBytes = 3000000;
const scale = devices.phone.viewport.deviceScaleFactor;

// Shares of a screenshot: the old page's grey, and the splash's sky and title colours.
function splashColours(png) {
  const img = decodePng(png);
  let grey = 0, sky = 0, title = 0, n = 0;
  for (let y = 0; y < img.height; y += 4) {
    for (let x = 0; x < img.width; x += 4) {
      const [r, g, b] = img.at(x, y);
      n += 1;
      if (Math.abs(r - 32) < 4 && Math.abs(g - 32) < 4 && Math.abs(b - 32) < 4) grey += 1;
      if (b > 200 && g > 190 && r < 215) sky += 1;
      if (r > 240 && g > 190 && g < 225 && b < 90) title += 1;
    }
  }
  return { grey: +(grey / n).toFixed(3), sky: +(sky / n).toFixed(3), title: +(title / n).toFixed(4) };
}

async function run(t) {
  const { check, figures } = t;
  const page = await openPage(t, 'phone');
  await throttle(page, slow4g, 4);
  await page.goto(gameUrl(t), { waitUntil: 'domcontentloaded' });
  // A page with nothing to show never has a contentful paint: it is photographed all the same.
  await waitFor(page, "performance.getEntriesByType('paint').some((e) => e.name === 'first-contentful-paint')", 10000)
    .catch(() => null);
  const colours = splashColours(Buffer.from(await page.screenshot({ type: 'png' })));
  check(colours.grey < 0.02 && colours.sky > 0.1 && colours.title > 0.001,
        'slow 4G: the first screenshot shows the splash, not a grey page ' + JSON.stringify(colours));

  await waitFor(page, 'window.quarrytale && window.quarrytale.firstFrameMs !== null', 60000);
  const timeline = await read(page, `(() => {
    const q = window.quarrytale, first = q.firstFrameMs;
    const paint = performance.getEntriesByType('paint').find((e) => e.name === 'first-contentful-paint');
    const entries = performance.getEntriesByType('resource').concat(performance.getEntriesByType('navigation'));
    const early = entries.filter((e) => e.responseEnd <= first);
    return { firstPaintMs: paint ? Math.round(paint.startTime) : null, firstFrameMs: Math.round(first),
             progress: (q.progress || []).filter(([ms]) => ms <= first),
             bytes: early.reduce((n, e) => n + e.encodedBodySize, 0),
             files: early.map((e) => e.name.split('/').pop() + ' ' + e.encodedBodySize) };
  })()`);
  const shares = timeline.progress.map(([, share]) => share);
  const moving = new Set(shares).size, last = shares.length ? shares[shares.length - 1] : 0;
  check(moving >= 5 && shares.every((s, i) => i === 0 || s >= shares[i - 1]) && last > 0.95,
        'slow 4G: the progress bar moves (' + moving + ' steps up to ' + last + ')');
  check(timeline.bytes <= kBudgetBytes, 'slow 4G: the menu\'s first frame after at most 3 MB on a DPR-3 phone: ' +
        timeline.bytes + (timeline.bytes > kBudgetBytes ? ' ' + timeline.files.join(', ') : ''));

  // Play is tapped as soon as it answers: again and again until the game screen opens.
  let playable = null;
  for (const end = Date.now() + 30000; Date.now() < end && playable === null;) {
    const d = await dump(page);
    const play = findNode(d.tree, 'playButton');
    if (play && d.scene === 'MenuScene') await tapContent(page, d, play.x, play.y, scale);
    await sleep(250);
    if ((await dump(page)).scene === 'GameScene') playable = Math.round(await read(page, 'performance.now()'));
  }
  check(playable !== null, 'slow 4G: a tap on Play enters the game screen');
  let d = await dump(page);
  const loading = findNode(d.tree, 'LoadingText');
  const waiting = await read(page, '!window.quarrytale.allLoaded');
  figures.slow4g = { firstPaintMs: timeline.firstPaintMs, progress: [shares[0], shares[Math.floor(shares.length / 2)], last]
    .map((share) => timeline.progress.find(([, s]) => s === share)), firstFrameMs: timeline.firstFrameMs,
                     playableMs: playable, bytesBeforeFirstFrame: timeline.bytes };
  check(waiting && !d.levelInfo && loading && loading.visible,
        'slow 4G: "Loading..." stays up while the game screen\'s packages are on their way (level: ' + !!d.levelInfo + ')');

  // The rest arrives at full speed (the test's time), the level starts by itself, and is dug.
  await throttle(page, null);
  await waitFor(page, 'window.Module.qtDump().levelInfo !== undefined', 60000);
  const strokes = await digLevel(page, scale);
  // The skeleton assembles and the dinosaur is counted.
  await waitFor(page, `(() => { const s = Module.qtDump().globalState, n = (c) => Object.values(c || {})
    .reduce((a, v) => a + (Number(v) || 0), 0); return n(s.dropTrophies) + n(s.dinoTrophies) >= 3; })()`, 20000)
    .catch(() => null);
  await sleep(500);
  d = await dump(page);
  const finds = [];
  (function walk(node) {
    if (/^find_/.test(node.name || '')) finds.push(node);
    for (const child of node.children || []) walk(child);
  })(d.tree);
  const saved = await savedState(page);
  check(finds.length === 6 && finds.every((f) => f.image && f.width > 0),
        'slow 4G: every find of the level is shown with its picture (' + finds.map((f) => f.name + ' ' + f.width).join(', ') + ')');
  check(findsIn(d.globalState) === 3 && findsIn(saved) === 3,
        'slow 4G: the level\'s two items and its dinosaur are counted and saved (' + strokes + ' strokes; counted ' +
        findsIn(d.globalState) + ', saved ' + findsIn(saved) + ')');
  const log = await pageLog(page);
  const missing = log.filter((l) => /Image not found|cannot open/i.test(l));
  check(missing.length === 0, 'slow 4G: no picture or sound was read before it arrived ' + JSON.stringify(missing.slice(0, 3)));
}

module.exports = { run };
