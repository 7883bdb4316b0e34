// An iPhone with a notch, as Safari gives it: held upright the page shows the hint to turn it
// (the game stays laid out in landscape behind it); turned, the notch's and the home
// indicator's insets reach the engine and every control stands clear of them. Its rating link
// is an App Store web page, and a level turned upright and back is laid out again for the new
// safe area.
'use strict';
const { sleep, read, waitFor, dump, tapContent, findNode, firstFrame, screenshotChecked, gameUrl, cdpOf,
        tapAlertButton, answerGate } = require('../page-kit.js');

const iphone = {
  userAgent: 'Mozilla/5.0 (iPhone; CPU iPhone OS 17_4 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.4 Mobile/15E148 Safari/604.1',
  viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: false },
};
const upright = { top: 47, bottom: 34, left: 0, right: 0 };
const notchLeft = { top: 0, bottom: 21, left: 47, right: 47 };
const scale = iphone.viewport.deviceScaleFactor;

async function turn(page, landscape, insets) {
  await (await cdpOf(page)).send('Emulation.setSafeAreaInsetsOverride', { insets });
  const { width, height } = iphone.viewport;
  await page.setViewport({ ...iphone.viewport, width: landscape ? height : width, height: landscape ? width : height,
                           isLandscape: landscape });
  await sleep(700);
}

// Shown controls whose box leaves the visible area the dump states.
function outside(d, names) {
  const c = d.content, out = [];
  (function walk(node) {
    if (node.visible === false) return;
    if (names.some((n) => (n.endsWith('*') ? (node.name || '').startsWith(n.slice(0, -1)) : node.name === n)) && node.bounds) {
      const [x0, y0, x1, y1] = node.bounds;
      if (x0 < c.visibleLeft - 0.5 || y0 < c.visibleTop - 0.5 || x1 > c.visibleRight + 0.5 || y1 > c.visibleBottom + 0.5)
        out.push(node.name + ' ' + node.bounds.map((v) => v.toFixed(1)).join(','));
    }
    for (const child of node.children || []) walk(child);
  })(d.tree);
  return out;
}

async function run(t) {
  const { check } = t;
  const page = await t.context.newPage();
  await page.emulate(iphone);
  await (await cdpOf(page)).send('Emulation.setSafeAreaInsetsOverride', { insets: upright });
  await page.evaluateOnNewDocument(() => {
    window.qtOpened = [];
    window.open = (...a) => { window.qtOpened.push(a); return null; };
  });
  // The third launch, so that the menu asks for a rating.
  await page.goto(t.url + 'manifest.webmanifest');
  await read(page, "localStorage.setItem('quarrytale:/data/documents/data.json', btoa('{\"numberOfLaunches\": 2}')), 1");
  await page.goto(gameUrl(t, '--seed 5 --apple-id 1234567890'));
  await firstFrame(page);
  let d = await dump(page);
  const hinted = () => read(page, "getComputedStyle(document.getElementById('rotate')).display !== 'none'");
  const hint = await hinted();
  check(hint && d.content.windowWidth > d.content.windowHeight,
        'held upright: the hint to turn the phone, the game in landscape behind it (' + d.content.windowWidth + 'x' +
        d.content.windowHeight + ')');

  await turn(page, true, notchLeft);
  d = await dump(page);
  const inset = (d.content.visibleLeft - d.content.screenOriginX) * d.content.pixelsPerUnit;
  check(!(await hinted()) && Math.abs(inset - notchLeft.left * scale) < 2,
        'turned: the hint goes and the notch reaches the engine (' + inset.toFixed(1) + ' px on the left)');
  const menuOut = outside(d, ['playButton', 'socialButton', 'promoButton', 'alertButton*']);
  check(menuOut.length === 0, 'turned: the menu\'s controls stand clear of the notch and the home indicator ' +
        JSON.stringify(menuOut));
  await screenshotChecked(t, page, 'iphone-menu');

  // The third launch's rating prompt: past the parental gate, the App Store's web page.
  await waitFor(page, 'Module.qtDump().alerts.length > 0', 10000);
  await tapAlertButton(page, 1, scale);
  await answerGate(page, scale);
  const opened = await waitFor(page, 'window.qtOpened.length ? window.qtOpened : null', 5000).catch(() => []);
  check(opened.length === 1 && /^https:\/\/itunes\.apple\.com\/.*id=1234567890/.test(opened[0][0]),
        'an iPhone\'s rating link is an App Store web page: ' + JSON.stringify(opened));

  // A level, turned upright and back with the notch on the other side: laid out again.
  await sleep(500);
  d = await dump(page);
  const play = findNode(d.tree, 'playButton');
  await tapContent(page, d, play.x, play.y, scale);
  await waitFor(page, 'Module.qtDump().levelInfo !== undefined', 30000);
  await sleep(1500);
  await turn(page, false, upright);
  await turn(page, true, { top: 0, bottom: 21, left: 0, right: 47 });
  await sleep(500);
  d = await dump(page);
  const dock = findNode(d.tree, 'dock');
  const spots = d.levelInfo.digging.spots.map((s) => s.rect);
  const spread = Math.max(...spots.map((r) => r.x + r.width)) - Math.min(...spots.map((r) => r.x));
  const gameOut = outside(d, ['resetButton', 'dropTrophyButton', 'dinoTrophyButton', 'shovel*']);
  check(gameOut.length === 0 && Math.abs(dock.bounds[0] - d.content.visibleLeft) < 0.5 &&
        spread > 0.6 * d.content.viewableWidth,
        'a level turned upright and back is laid out again for the new safe area (dock at ' + dock.bounds[0].toFixed(1) +
        ', spots over ' + spread.toFixed(0) + ' of ' + d.content.viewableWidth.toFixed(0) + ' units) ' + JSON.stringify(gameOut));
  await screenshotChecked(t, page, 'iphone-level');
  await page.close();
}

module.exports = { run };
