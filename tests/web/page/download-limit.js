// A hostile promotion server answers the configuration request with 100 MB: the browser's
// client must abort the transfer at its limit (1 MB for a configuration), as the desktop client
// does, rather than only give up on it while the page keeps taking in the whole body. The visit
// is no replay (no --seed), so its install id comes from the browser's crypto.
'use strict';
const http = require('http');
const { sleep, openPage, gameUrl, firstFrame, savedState } = require('../page-kit.js');

const kBodyBytes = 100 * 1024 * 1024;
const kChunk = Buffer.alloc(64 * 1024, 0x20);

// Sends up to 100 MB of spaces, as fast as the client takes them, counting what it wrote.
function endlessServer() {
  const state = { sent: 0, closed: false, finished: false, requests: [] };
  const server = http.createServer((req, res) => {
    state.requests.push(req.url);
    if (!req.url.startsWith('/xp/index.php')) {
      res.writeHead(404, { 'Access-Control-Allow-Origin': '*' });
      res.end();
      return;
    }
    res.writeHead(200, { 'Access-Control-Allow-Origin': '*', 'Content-Type': 'application/json' });
    res.on('close', () => { state.closed = true; });
    const pump = () => {
      while (!state.closed && state.sent < kBodyBytes) {
        state.sent += kChunk.length;
        if (!res.write(kChunk)) return res.once('drain', pump);
      }
      if (!state.closed) {
        state.finished = true;
        res.end();
      }
    };
    pump();
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({ server, state,
    base: 'http://127.0.0.1:' + server.address().port + '/xp/' })));
}

async function run(t) {
  const { check } = t;
  const endless = await endlessServer();
  try {
    const page = await openPage(t, 'phone');
    const lines = [];
    page.on('console', (m) => lines.push(m.text()));
    // On the 12th with nothing downloaded before, the shipped configuration is out of date.
    await page.goto(gameUrl(t, '--today 2026-04-12 --promo-url ' + endless.base));
    await firstFrame(page);
    for (let i = 0; i < 200 && !(endless.state.closed || endless.state.finished); ++i) await sleep(100);
    await sleep(500);
    const mb = (endless.state.sent / 1024 / 1024).toFixed(1);
    t.figures.hostileBodyMbSentBeforeTheAbort = Number(mb);
    check(endless.state.requests.some((r) => r.startsWith('/xp/index.php')), 'the game asks for its configuration');
    check(endless.state.closed && !endless.state.finished && endless.state.sent < 32 * 1024 * 1024,
          'the browser closed the 100 MB answer early (' + mb + ' MB sent, all sent: ' + endless.state.finished + ')');
    check(lines.some((l) => l.includes('answer larger than the limit of 1048576 bytes')),
          'the game says the configuration passed its limit');
    const uuid = ((await savedState(page)) || {}).uuid || '';
    check(/^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/.test(uuid) &&
          !lines.some((l) => l.includes('the system gave no random bytes')),
          'the install id is a version-4 UUID from the browser\'s crypto: ' + uuid);
  } finally {
    endless.server.close();
  }
}

module.exports = { run };
