// A phone's first visit to a host that sends no validators (as the project's own `make
// web-run` server): the page and its worker, which keeps the offline copy, fetch no file
// twice between them. Figure: how many requests the visit made.
'use strict';
const { waitFor, firstFrame, openPage, gameUrl, startServer } = require('../page-kit.js');

async function run(t) {
  const { check, figures } = t;
  const server = await startServer(t);
  try {
    const page = await openPage(t, 'phone');
    await page.goto(gameUrl(t, '--seed 5', server.url));
    await firstFrame(page);
    await waitFor(page, 'window.quarrytale.allLoaded && navigator.serviceWorker.controller !== null', 90000);
    // The worker's update check of sw.js aside, every path once.
    const seen = new Map();
    for (const path of server.requests.map((p) => (p.endsWith('/') ? p + 'index.html' : p))) {
      seen.set(path, (seen.get(path) || 0) + 1);
    }
    const twice = [...seen].filter(([path, n]) => n > 1 && !path.endsWith('/sw.js')).map(([path, n]) => path + ' x' + n);
    figures.firstVisitRequests = server.requests.length;
    check(twice.length === 0, 'a first visit fetches no file twice (' + server.requests.length + ' requests) ' +
          JSON.stringify(twice));
  } finally {
    server.close();
  }
}

module.exports = { run };
