// The offline copy after a first visit cut short: on slow 4G the tab is closed 3 s after the
// menu's first frame, before the game screen's packages have arrived; the worker completes
// the copy on its own. Offline, the game then starts from it both through the folder's
// address (the installed app's start address) and through index.html?args=, whole: every
// package this device uses comes from the copy.
'use strict';
const { sleep, read, waitFor, dump, firstFrame, openPage, throttle, slow4g, startServer } = require('../page-kit.js');

// The names the worker keeps for this device: the page, its manifest and icons, the program
// and the packages the page named.
function expectedNames(listing, packages) {
  return listing.files.filter((f) => ['page', 'manifest', 'program', 'icon'].includes(f.kind) ||
                                      (f.kind === 'package' && packages.includes(f.package))).map((f) => f.name);
}

async function run(t) {
  const { check } = t;
  // Offline: the tab's network is cut and the host goes away (the worker's own requests are
  // not the tab's).
  let down = false;
  const server = await startServer(t, (req) => down && (req.socket.destroy(), true));
  try {
    const page = await openPage(t, 'phone');
    await throttle(page, slow4g);
    await page.goto(server.url);
    await firstFrame(page, 60000);
    await sleep(3000);
    const early = await read(page, '({ late: !window.quarrytale.allLoaded, packages: window.quarrytale.packages })');
    check(early.late, 'the tab is closed before the game screen\'s packages have arrived');
    await page.close();

    // A page of the same origin that is not the game looks into the copy as the worker fills it.
    const probe = await t.context.newPage();
    await probe.goto(server.url + 'manifest.webmanifest');
    const listing = (await read(probe, "fetch('files.json').then((r) => (r.ok ? r.json() : null))")) ||
                    { version: '', files: [] };
    const wanted = expectedNames(listing, early.packages);
    const copy = `(async () => {
      const cache = await caches.open('quarrytale-${listing.version}');
      const have = new Set((await cache.keys()).map((r) => r.url.split('/').pop()));
      return ${JSON.stringify(wanted)}.filter((name) => !have.has(name));
    })()`;
    const whole = await waitFor(probe, copy + '.then((missing) => missing.length === 0)', 60000).catch(() => false);
    const kept = await read(probe, `(async () => { let n = 0; for (const name of await caches.keys())
      n += (await (await caches.open(name)).keys()).length; return n; })()`);
    check(whole && wanted.length > 0, 'the worker completes the offline copy after the tab was closed (' + wanted.length +
          ' files wanted, ' + kept + ' kept)');
    await probe.close();

    down = true;
    for (const [what, address] of [['the folder\'s address', server.url],
                                   ['index.html?args=', server.url + 'index.html?args=' + encodeURIComponent('--seed 5')]]) {
      const offline = await openPage(t, 'phone');
      await offline.setOfflineMode(true);
      await offline.goto(address).catch(() => null);
      let started = false, why = '';
      try {
        await firstFrame(offline, 30000);
        await waitFor(offline, 'window.quarrytale.allLoaded', 30000);
        await waitFor(offline, 'Module.qtDump().channels[0].playing', 5000).catch(() => null);
        const d = await dump(offline);
        const problems = await read(offline, 'window.quarrytale.problems');
        why = d.scene + ', music ' + d.channels[0].playing + ', problems ' + JSON.stringify(problems);
        started = d.scene === 'MenuScene' && d.channels[0].playing && problems.length === 0;
      } catch (e) {
        why = e.message;
      }
      check(started, 'offline through ' + what + ': the game starts whole from the copy, the music playing (' + why + ')');
      await offline.close();
    }
  } finally {
    server.close();
  }
}

module.exports = { run };
