#!/usr/bin/env node
// The browser release (`make web-dist`) as a maker uploads it and as hosts send it. The folder
// holds the build list's files, their brotli copies, the list and the three host
// configurations, nothing else, and its zip the same bytes. Served by nginx, by Apache and by a
// host that reads _headers, each with the release's own configuration, every file goes out with
// its type and its caching (a year for hashed names, asked about at every visit for the others),
// to a browser that accepts brotli as its copy where the host chooses one, and arrives as the
// bytes the list names. The release tool refuses a build whose files are not what its list says,
// and leaves the release before it as it was.
//   node tests/web/dist-test.js BUILD_WEB_DIR
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { spawnSync, execFileSync } = require('child_process');
const { startHost } = require('./hosts.js');

const buildDir = path.resolve(process.argv[2] || 'build-web');
const distDir = path.join(buildDir, 'dist');
const tool = path.resolve(__dirname, '../../tools/web/dist.py');
const hostFiles = ['_headers', '.htaccess', 'nginx.conf'];
const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
                '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.png': 'image/png',
                '.data': 'application/octet-stream' };
const kYear = 'public, max-age=31536000, immutable';
let failed = 0;

function check(ok, what, details = []) {
  console.log((ok ? 'ok   ' : 'FAIL ') + what);
  for (const line of ok ? [] : details.slice(0, 10)) console.log('       ' + line);
  if (!ok) failed += 1;
}

const sha256 = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex');

function release(build, out) {
  return spawnSync('python3', [tool, '--build', build, '--out', out, '--zip', out + '.zip'], { encoding: 'utf8' });
}

// ---- the tool on a small build of its own ----

// A build folder as the browser build lays one out, with a test driver and a screenshot beside.
function smallBuild(folder) {
  fs.mkdirSync(folder, { recursive: true });
  const write = (name, text, hashed) => {
    const bytes = Buffer.from(text);
    const digest = sha256(bytes);
    const ext = path.extname(name);
    const file = hashed ? path.basename(name, ext) + '.' + digest.slice(0, 16) + ext : name;
    fs.writeFileSync(path.join(folder, file), bytes);
    execFileSync('brotli', ['-f', path.join(folder, file)]);
    return { name: file, bytes: bytes.length, sha256: digest, hashed, brotli: fs.statSync(path.join(folder, file + '.br')).size };
  };
  const files = [write('menu.data', 'the menu package '.repeat(50), true), write('quarrytale.js', 'program();', true),
                 write('index.html', '<!doctype html><title>Quarrytale</title>', false), write('sw.js', 'worker();', false)];
  fs.writeFileSync(path.join(folder, 'files.json'), JSON.stringify({ version: 'v1', files }));
  fs.writeFileSync(path.join(folder, 'quarrytale-node.js'), 'driver');
  fs.writeFileSync(path.join(folder, 'page-test-phone-menu.png'), 'screenshot');
  return files;
}

function toolChecks() {
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'quarrytale-dist-'));
  try {
    const build = path.join(scratch, 'build'), out = path.join(scratch, 'dist');
    const files = smallBuild(build);
    const made = release(build, out);
    const expected = files.flatMap((e) => [e.name, e.name + '.br']).concat('files.json', ...hostFiles).sort();
    check(made.status === 0 && JSON.stringify(fs.readdirSync(out).sort()) === JSON.stringify(expected),
          'the release holds the listed files, their copies, the list and the host files, no driver or screenshot',
          [made.stderr, fs.readdirSync(out).sort().join(' ')]);
    const before = fs.readFileSync(path.join(out, files[0].name));
    const menu = path.join(build, files[0].name);
    const cases = [
      ['a file that is not the bytes its list says', files[0].name, () => fs.writeFileSync(menu, 'X' + before.subarray(1))],
      ['a file the list names that is missing', files[1].name, () => fs.rmSync(path.join(build, files[1].name))],
      ['a brotli copy that is missing', files[2].name + '.br', () => fs.rmSync(path.join(build, files[2].name + '.br'))],
      ['a brotli copy of other bytes', files[3].name + '.br', () => {
        fs.writeFileSync(path.join(scratch, 'other.js'), 'worker(1)');
        execFileSync('brotli', ['-f', '-o', path.join(build, files[3].name + '.br'), path.join(scratch, 'other.js')]);
        const list = JSON.parse(fs.readFileSync(path.join(build, 'files.json')));
        list.files[3].brotli = fs.statSync(path.join(build, files[3].name + '.br')).size;
        fs.writeFileSync(path.join(build, 'files.json'), JSON.stringify(list));
      }],
      ['a list naming a file outside the folder', '../secret.data', () => {
        fs.writeFileSync(path.join(build, 'files.json'), JSON.stringify({ version: 'v1', files: [{ ...files[0], name: '../secret.data' }] }));
      }],
      ['a list that is not JSON', 'files.json', () => fs.writeFileSync(path.join(build, 'files.json'), '{"files": ')],
    ];
    for (const [what, name, damage] of cases) {
      fs.rmSync(build, { recursive: true, force: true });
      smallBuild(build);
      damage();
      const r = release(build, out);
      check(r.status === 1 && r.stderr.includes(name) && fs.readFileSync(path.join(out, files[0].name)).equals(before),
            'refused, naming it, the release before left whole: ' + what, [r.status + ' ' + r.stderr]);
    }
  } finally {
    fs.rmSync(scratch, { recursive: true, force: true });
  }
}

// ---- the real release ----

function releaseChecks(list) {
  const names = list.files.flatMap((e) => (e.brotli ? [e.name, e.name + '.br'] : [e.name])).concat('files.json', ...hostFiles).sort();
  check(JSON.stringify(fs.readdirSync(distDir).sort()) === JSON.stringify(names),
        'the release holds the ' + names.length + ' files it should, nothing else', fs.readdirSync(distDir).sort());
  const wrong = list.files.filter((e) => sha256(fs.readFileSync(path.join(distDir, e.name))) !== e.sha256).map((e) => e.name);
  check(wrong.length === 0, 'every file is the bytes the list names', wrong);
  const version = execFileSync('awk', ['/^project/ { print $3 }', path.resolve(__dirname, '../../CMakeLists.txt')], { encoding: 'utf8' }).trim();
  const zip = path.join(buildDir, 'quarrytale-web-' + version + '.zip');
  const zipped = JSON.parse(execFileSync('python3', ['-c', `
import hashlib, json, sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    print(json.dumps({i.filename: [hashlib.sha256(z.read(i)).hexdigest(), i.external_attr >> 16] for i in z.infolist()}))`, zip],
  { encoding: 'utf8', maxBuffer: 1 << 24 }));
  const differ = names.filter((n) => !zipped[n] || zipped[n][0] !== sha256(fs.readFileSync(path.join(distDir, n))) ||
                                     zipped[n][1] !== 0o100644);
  check(differ.length === 0 && Object.keys(zipped).length === names.length,
        path.basename(zip) + ' holds the same files, at the top, readable by all', differ);
}

const agent = new http.Agent({ keepAlive: true, maxSockets: 4 });
function get(url, acceptEncoding) {
  return new Promise((resolve, reject) => {
    http.get(url, { agent, headers: acceptEncoding ? { 'Accept-Encoding': acceptEncoding } : {} }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    }).on('error', reject);
  });
}

function decoded(answer) {
  const encoding = answer.headers['content-encoding'];
  if (encoding === 'br') return zlib.brotliDecompressSync(answer.body);
  if (encoding === 'gzip') return zlib.gunzipSync(answer.body);
  return answer.body;
}

// What one answer should be: `entry` the listed file it holds, `copy` whether its copy was asked
// for by name, `chosen` whether the host chooses copies by Accept-Encoding (nginx, Apache).
function problemsOf(answer, entry, copy, chosen, acceptsBr) {
  const problems = [];
  const want = {
    status: 200,
    'content-type': types[path.extname(entry.name)],
    'cache-control': entry.hashed ? kYear : 'no-cache',
    'content-encoding': copy || (chosen && acceptsBr && entry.brotli) ? 'br' : undefined,
  };
  const got = { status: answer.status, ...answer.headers };
  for (const [k, v] of Object.entries(want)) {
    // A host may compress what has no copy on its own (nginx's gzip here).
    if (k === 'content-encoding' && v === undefined && got[k] === 'gzip') continue;
    if (got[k] !== v) problems.push(k + ' ' + JSON.stringify(got[k]) + ', not ' + JSON.stringify(v));
  }
  if (got['content-language']) problems.push('content-language ' + got['content-language']);
  if (chosen && entry.brotli && !/accept-encoding/i.test(got.vary || '')) problems.push('no Vary: Accept-Encoding');
  if (problems.length === 0 && entry.sha256 && sha256(decoded(answer)) !== entry.sha256) problems.push('other bytes');
  return problems;
}

async function hostChecks(kind, list) {
  const host = await startHost(kind, distDir);
  try {
    const chosen = kind !== 'headers';
    const page = list.files.find((e) => e.name === 'index.html');
    const asked = [['', page, false]].concat(list.files.flatMap((e) => [[e.name, e, false]].concat(e.brotli ? [[e.name + '.br', e, true]] : [])),
                                             [['files.json', { name: 'files.json', hashed: false }, false]]);
    const problems = [];
    for (const [name, entry, copy] of asked) {
      for (const acceptsBr of [true, false]) {
        const answer = await get(host.url + name, acceptsBr ? 'gzip, deflate, br' : 'gzip');
        for (const p of problemsOf(answer, entry, copy, chosen, acceptsBr)) problems.push('/' + name + (acceptsBr ? ' (br)' : '') + ': ' + p);
      }
    }
    check(problems.length === 0, kind + ': ' + asked.length + ' addresses, each with its type, caching and encoding, whole', problems);
    const shown = [];
    for (const name of chosen ? hostFiles : ['_headers']) {
      if ((await get(host.url + name)).status !== 404) shown.push(name);
    }
    check(shown.length === 0, kind + ': the host configuration is not served', shown);
  } finally {
    await host.close();
  }
}

async function main() {
  toolChecks();
  const list = JSON.parse(fs.readFileSync(path.join(distDir, 'files.json'), 'utf8'));
  releaseChecks(list);
  for (const kind of ['nginx', 'apache', 'headers']) await hostChecks(kind, list);
  agent.destroy();
  if (failed) {
    console.log(failed + ' release check(s) failed');
    process.exit(1);
  }
}

main().catch((e) => {
  console.log('FAIL ' + (e.stack || e));
  process.exit(1);
});
