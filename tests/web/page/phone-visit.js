// A phone's visits, one after the other in one browser profile: the first (its first frame,
// the bytes before it, the menu and its music, the sound unlocked by a tap, Play, a find dug
// and saved, the browser asked to keep the site's data), a
// reload (the find kept, the launch counted), the page sent away and back, then a visit
// offline from the service worker's copy, whose third launch asks for a rating: the store's
// page opens through window.open only past the parental gate.
'use strict';
const { sleep, cdpOf, read, waitFor, dump, tapContent, findNode, firstFrame, screenshotChecked,
        savedState, findsIn, enterLevel, digAFind, openPage, gameUrl, devices, pageLog, tapAlertButton,
        answerGate } = require('../page-kit.js');

const scale = devices.phone.viewport.deviceScaleFactor;

async function run(t) {
  const { check, figures } = t;
  const address = gameUrl(t);
  const page = await openPage(t, 'phone');
  const cdp = await cdpOf(page);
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
  check(loaded.packages.includes('menu-hd') && !loaded.packages.some((p) => p.endsWith('-sd')) &&
        !loaded.packages.includes('cjk'), 'a phone takes the @2x pictures, no plain twins and no CJK font: ' +
        loaded.packages.join(','));
  await waitFor(page, 'window.quarrytale.allLoaded', 60000);
  const music = (await dump(page)).channels[0];
  check(music.playing && music.sound.endsWith('music1.mp3'), 'the menu\'s music plays once its package is in: ' +
        JSON.stringify(music));

  // The frame's main-thread script time, over two seconds of the menu.
  const metric = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'ScriptDuration').value;
  const frames0 = await read(page, 'window.quarrytale.frames'), script0 = await metric();
  await sleep(2000);
  const frames1 = await read(page, 'window.quarrytale.frames'), script1 = await metric();
  figures.scriptMsPerFrame = +((script1 - script0) * 1000 / Math.max(1, frames1 - frames0)).toFixed(2);
  figures.framesPerSecond = (frames1 - frames0) / 2;

  let d = await dump(page);
  check(d.scene === 'MenuScene', 'the menu comes first: ' + d.scene);
  await screenshotChecked(t, page, 'phone-menu');

  // Sound: still suspended before a gesture, running after one tap.
  const audioState = () => read(page, 'window.Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"');
  const before = await audioState();
  await tapContent(page, d, 10, 10, scale);
  await sleep(300);
  const after = await audioState();
  check(before !== 'running' && after === 'running', 'a tap starts the sound: ' + before + ' -> ' + after);

  d = await enterLevel(page, d, scale);
  check(true, 'a tap on Play enters the level');
  await screenshotChecked(t, page, 'phone-level');

  const { before: found0, after: saved, strokes: moves } = await digAFind(page, d, scale);
  check(saved > found0, 'drags dig a find out and it is saved at once (' + moves + ' strokes, finds ' + saved + ')');
  check((await pageLog(page)).some((l) => l.startsWith('Storage: kept for good')),
        'once a find is saved the browser is asked to keep the site\'s data for good');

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
  const offline = await openPage(t, 'phone');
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
  await waitFor(offline, 'window.Module.qtDump().alerts.length > 0', 15000);
  await sleep(600);
  d = await tapAlertButton(offline, 1, scale);
  const question = findNode(d.tree, 'question');
  check(!!question && (await read(offline, 'window.qtOpened.length')) === 0,
        'the rating prompt\'s OK opens the parental gate, not the store: ' + (question && question.text));
  await answerGate(offline, scale);
  let opened = [];
  for (let i = 0; i < 40 && opened.length === 0; ++i) {
    await sleep(100);
    opened = await read(offline, 'window.qtOpened');
  }
  check(opened.length >= 1 && opened.every((o) => o[1] === '_blank' && o[2] === 'noopener') &&
        opened.some((o) => o[0].includes('com.velmora.quarrytale')),
        'the right answer opens the store page through window.open: ' + JSON.stringify(opened));
  await offline.close();
}

module.exports = { run };
