// A promotion server on another origin of 127.0.0.1, answering with CORS headers as a real
// one must: its configuration, downloaded on a first visit, fills More Games on the next.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const { sleep, waitFor, dump, firstFrame, openPage, gameUrl } = require('../page-kit.js');

// Its configuration lists four apps of its own for More Games.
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

async function run(t) {
  const { check } = t;
  // Any small picture of the build serves as the promoted apps' icon: the page's own, under its hashed name.
  const pageIcon = JSON.parse(fs.readFileSync(path.join(t.buildDir, 'manifest.webmanifest'), 'utf8')).icons[0].src;
  const promo = await promotionServer(fs.readFileSync(path.join(t.buildDir, pageIcon)));
  try {
    const page = await openPage(t, 'phone');
    const promoArgs = '--seed 5 --today 2026-04-12 --promo-url ' + promo.base;
    await page.goto(gameUrl(t, promoArgs));
    await firstFrame(page);
    await waitFor(page, "(localStorage.getItem('quarrytale:/data/caches/promoConfig.json') || '').length > 0", 20000)
      .catch(() => null);
    await sleep(1500);  // the icons follow the configuration
    await page.goto(gameUrl(t, promoArgs + ' --start-scene MoreGamesScene'));
    await firstFrame(page);
    let ids = [];
    for (let i = 0; i < 100 && ids.length === 0; ++i) {
      await sleep(200);
      ids = iconIds((await dump(page)).tree);
    }
    check(promo.requests.some((r) => r.startsWith('/xp/index.php')), 'the game asks the promotion server for its configuration');
    check(ids.length > 0 && ids.every((id) => id >= 101 && id <= 104),
          'More Games shows the apps of the downloaded configuration: ' + JSON.stringify(ids));
  } finally {
    promo.server.close();
  }
}

module.exports = { run };
