// Every failure a first visit can meet is explained in a panel (in the device's language)
// with a way to try again: the program missing or cut off, a package missing or a host that
// never answers, no WebGL, a lost WebGL context (given back: the game draws again). Site
// data blocked or full: the game plays without keeping anything and tells the grown-up once.
'use strict';
const { sleep, read, waitFor, dump, tapContent, touchPoint, findNode, firstFrame, openPage, gameUrl, devices,
        startServer, screenshotChecked } = require('../page-kit.js');

const texts = require('../../../web/texts.json');
const scale = devices.phone.viewport.deviceScaleFactor;

// The panel's message while it shows, else ''.
const kPanel = "document.getElementById('panel').hidden ? '' : document.getElementById('message').textContent";
const panel = (page) => read(page, kPanel);

// A page in a browser context of its own (nothing kept from another case), its browser set
// to `language`.
async function freshPage(t, language) {
  const context = await t.browser.createBrowserContext();
  const page = await openPage({ context }, 'phone');
  if (language) {
    await page.evaluateOnNewDocument((l) => {
      Object.defineProperty(navigator, 'language', { get: () => l });
      Object.defineProperty(navigator, 'languages', { get: () => [l] });
    }, language);
  }
  return { page, close: () => context.close() };
}

async function downloads(t) {
  const { check } = t;
  const listing = JSON.parse(require('fs').readFileSync(require('path').join(t.buildDir, 'files.json'), 'utf8'));
  const named = (kind, pkg) => listing.files.find((f) => f.kind === kind && (!pkg || f.package === pkg)).name;
  const wasm = listing.files.find((f) => f.name.endsWith('.wasm')).name;
  const menu = named('package', 'menu'), items = named('package', 'items');
  let trouble = null;  // (name, res) => true when it answered
  const server = await startServer(t, (req, res) => trouble !== null && trouble(new URL(req.url, 'http://x').pathname.slice(1), res));
  const cases = [
    ['the program is missing', 'de-DE', (name, res) => name === wasm && (res.writeHead(404), res.end(), true)],
    ['the program is cut off', null, (name, res) => {
      if (name !== wasm) return false;
      const bytes = require('fs').readFileSync(require('path').join(t.buildDir, wasm));
      res.writeHead(200, { 'Content-Type': 'application/wasm', 'Content-Length': bytes.length });
      res.write(bytes.subarray(0, bytes.length >> 2), () => res.socket.destroy());
      return true;
    }],
    // Accepted, never answered: the page gives up after 8 s.
    ['the menu\'s host never answers', null, (name) => name === menu],
    ['the items\' package is missing', null, (name, res) => name === items && (res.writeHead(404), res.end(), true)],
  ];
  try {
    for (const [what, locale, fault] of cases) {
      trouble = fault;
      const { page, close } = await freshPage(t, locale);
      await page.goto(gameUrl(t, '--seed 5', server.url));
      const message = await waitFor(page, kPanel, 30000).catch(() => '');
      const wanted = locale ? texts.de.failed : texts.en.failed;
      check(message === wanted, what + ': the panel says so' + (locale ? ' in German' : '') + ' ("' + message + '")');
      // The host is mended and the button tried.
      trouble = null;
      await page.click('#retry');
      const going = await waitFor(page, 'window.quarrytale.firstFrameMs !== null && window.quarrytale.allLoaded', 45000)
        .then(() => true, () => false);
      check(going && (await panel(page)) === '', what + ': "' + texts.en.retry + '" fetches it again and the game goes on');
      await close();
    }
  } finally {
    server.close();
  }
}

async function drawing(t) {
  const { check } = t;
  const none = await freshPage(t);
  await none.page.evaluateOnNewDocument(() => {
    const real = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
      return /webgl/.test(type) ? null : real.call(this, type, ...rest);
    };
  });
  await none.page.goto(gameUrl(t));
  check((await waitFor(none.page, kPanel, 10000).catch(() => '')) === texts.en.noWebgl, 'no WebGL: the panel says so');
  await none.close();

  const { page, close } = await freshPage(t);
  await page.goto(gameUrl(t));
  await firstFrame(page);
  await sleep(1000);
  await read(page, "window.qtLose = Module.canvas.getContext('webgl').getExtension('WEBGL_lose_context'), qtLose.loseContext(), 1");
  const lost = await waitFor(page, kPanel, 10000).catch(() => '');
  const resting = (await dump(page)).suspended;
  check(lost === texts.en.lostWebgl && resting, 'a lost WebGL context: the panel says so and the game rests');
  const frames = (await dump(page)).renderedFrames;
  await read(page, 'qtLose.restoreContext(), 1');
  const back = await waitFor(page, `document.getElementById('panel').hidden && !Module.qtDump().suspended &&
                                    Module.qtDump().renderedFrames > ${frames}`, 10000).then(() => true, () => false);
  check(back, 'the context given back: the panel goes and the game draws again');
  await sleep(800);
  await screenshotChecked(t, page, 'webgl-restored');
  await close();
}

// The failed-save alert, shown once, and the game played all the same.
async function storage(t, what, deny) {
  const { check } = t;
  const { page, close } = await freshPage(t);
  await page.evaluateOnNewDocument(deny);
  await page.goto(gameUrl(t));
  await firstFrame(page);
  const shown = await waitFor(page, 'Module.qtDump().alerts.length > 0', 10000).then(() => true, () => false);
  let d = await dump(page);
  const title = shown ? d.alerts[0].title : '';
  if (shown) {
    const ok = touchPoint(d.tree, 'alertButton1');
    await tapContent(page, d, ok.x, ok.y, scale);
    await sleep(800);
  }
  d = await dump(page);
  const play = findNode(d.tree, 'playButton');
  await tapContent(page, d, play.x, play.y, scale);
  const played = await waitFor(page, 'Module.qtDump().levelInfo !== undefined', 30000).then(() => true, () => false);
  await sleep(500);
  d = await dump(page);
  const told = d.alertHistory.filter((a) => a.title === 'The collection cannot be saved').length;
  check(title === 'The collection cannot be saved' && told === 1 && played && (await panel(page)) === '',
        what + ': the game plays and tells the grown-up once that nothing is kept (alerts ' + told + ', level ' + played + ')');
  await close();
}

async function run(t) {
  await downloads(t);
  await drawing(t);
  await storage(t, 'site data blocked', () => {
    const refuse = () => { throw new DOMException('Access is denied for this document.', 'SecurityError'); };
    Object.defineProperty(window, 'localStorage', { get: refuse, configurable: true });
    if (!self.CacheStorage) return;  // the first, empty document
    CacheStorage.prototype.open = () => Promise.reject(new DOMException('denied', 'SecurityError'));
    ServiceWorkerContainer.prototype.register = () => Promise.reject(new DOMException('denied', 'SecurityError'));
  });
  await storage(t, 'storage full', () => {
    Storage.prototype.setItem = () => { throw new DOMException('The quota has been exceeded.', 'QuotaExceededError'); };
  });
}

module.exports = { run };
