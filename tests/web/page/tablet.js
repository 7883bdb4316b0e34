// A tablet: the menu and a level fill the screen; the back key leaves as the browser's back
// does (to the page before), after a save.
'use strict';
const { sleep, waitFor, dump, tapContent, findNode, firstFrame, screenshotChecked, openPage, gameUrl,
        devices } = require('../page-kit.js');

async function run(t) {
  const { check } = t;
  const scale = devices.tablet.viewport.deviceScaleFactor;
  const tab = await openPage(t, 'tablet');
  await tab.goto(gameUrl(t));
  await firstFrame(tab);
  await sleep(1000);
  await screenshotChecked(t, tab, 'tablet-menu');
  const d = await dump(tab);
  const play = findNode(d.tree, 'playButton');
  await tapContent(tab, d, play.x, play.y, scale);
  await waitFor(tab, 'window.Module.qtDump().scene === "GameScene"', 20000);
  await sleep(1500);
  await screenshotChecked(t, tab, 'tablet-level');

  await tab.keyboard.press('Escape');
  await sleep(300);
  await tab.keyboard.press('Escape');
  for (let i = 0; i < 30 && tab.url().includes('index.html'); ++i) await sleep(100);
  check(tab.url() === 'about:blank', 'the back key goes back in the browser: ' + tab.url());
  await tab.close();
}

module.exports = { run };
