#!/usr/bin/env node
// The browser build's page test, in the machine's own Chromium (headless, through CDP), on
// 127.0.0.1. Each topic is a file of tests/web/page/ that exports `run(t)`; they run one after
// another, in name order, each in a browser context of its own (its own storage, caches and
// service worker), so a topic never sees another's visit. They visit the release (`make
// web-dist`, the build folder's dist/) as a host serves it: nginx with the release's own
// configuration (tests/web/hosts.js). `t` gives the topic:
//   t.browser, t.context     the browser and the topic's own context
//   t.url                    the release served on 127.0.0.1 (ends with '/')
//   t.buildDir, t.distDir    the build folder (where screenshots go) and the release
//   t.check(ok, what)        one check, printed; a failed one fails the run
//   t.figures                measured figures, printed at the end
// A topic that throws fails with its error and the next one runs.
//   node tests/web/page-test.js BUILD_WEB_DIR [TOPIC ...]    (TOPIC: a file name without .js)
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { startHost } = require('./hosts.js');

const buildDir = path.resolve(process.argv[2] || 'build-web');
const distDir = path.join(buildDir, 'dist');
const only = process.argv.slice(3);
const topicsDir = path.join(__dirname, 'page');
const failures = [];
const figures = {};

function check(ok, what) {
  console.log((ok ? 'ok   ' : 'FAIL ') + what);
  if (!ok) failures.push(what);
}

async function main() {
  if (!fs.existsSync(path.join(distDir, 'files.json'))) throw new Error('no release in ' + distDir + ': make web-dist');
  const server = await startHost('nginx', distDir);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'quarrytale-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--user-data-dir=' + profile,
                '--autoplay-policy=document-user-activation-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: false, args,
                                           userDataDir: profile, protocolTimeout: 120000 });
  const names = fs.readdirSync(topicsDir).filter((f) => f.endsWith('.js')).map((f) => f.slice(0, -3)).sort()
    .filter((name) => only.length === 0 || only.includes(name));
  try {
    for (const name of names) {
      const topic = require(path.join(topicsDir, name + '.js'));
      const started = Date.now();
      console.log('-- ' + name);
      const context = await browser.createBrowserContext();
      try {
        await topic.run({ browser, context, url: server.url, buildDir, distDir, check, figures });
      } catch (e) {
        check(false, name + ': ' + (e.stack || e));
      } finally {
        await context.close().catch(() => undefined);
      }
      console.log('-- ' + name + ': ' + ((Date.now() - started) / 1000).toFixed(1) + ' s');
    }
  } finally {
    await browser.close();
    await server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  console.log('figures ' + JSON.stringify(figures));
  if (failures.length) {
    console.log(failures.length + ' page check(s) failed');
    process.exit(1);
  }
}

main().catch((e) => {
  console.log('FAIL ' + (e.stack || e));
  process.exit(1);
});
