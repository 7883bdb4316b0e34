// The browser release served as static web hosts serve it, each by the configuration the
// release carries: Debian's nginx with nginx.conf, Debian's Apache with .htaccess (each with the
// stock types, compression and language settings a fresh install has), and a host that reads
// _headers, as a small server here (such hosts are services, not packages). Each serves a
// folder on 127.0.0.1 and resolves to { url, close() }. nginx and the _headers host read the
// folder at each request, so it may be swapped for another under the same path while they
// serve (a new version put up); Apache serves a copy taken at its start.
//   startHost(kind, folder)     kind: 'nginx', 'apache' or 'headers'
'use strict';
const fs = require('fs');
const http = require('http');
const net = require('net');
const os = require('os');
const path = require('path');
const { spawn } = require('child_process');

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A server's process, stopped with its own id; its error log is printed if it will not start.
async function startProcess(program, args, log, ready) {
  const child = spawn(program, args, { stdio: ['ignore', 'ignore', 'pipe'] });
  let stderr = '';
  child.stderr.on('data', (d) => { stderr += d; });
  const exited = new Promise((resolve) => child.on('exit', resolve));
  for (let i = 0; i < 100; ++i) {
    if (child.exitCode !== null) break;
    if (await ready()) return { child, exited };
    await sleep(50);
  }
  child.kill('SIGKILL');
  await exited;
  const logged = fs.existsSync(log) ? fs.readFileSync(log, 'utf8') : '';
  throw new Error(program + ' did not start:\n' + stderr + logged);
}

async function stopProcess(server) {
  server.child.kill('SIGTERM');
  const stubborn = setTimeout(() => server.child.kill('SIGKILL'), 5000);
  await server.exited;
  clearTimeout(stubborn);
}

const connects = (options) => new Promise((resolve) => {
  const socket = net.connect(options, () => { socket.destroy(); resolve(true); });
  socket.on('error', () => resolve(false));
});

// A port of 127.0.0.1 passed on to a program that cannot listen on port 0 itself.
const relay = (socketPath) => new Promise((resolve) => {
  const server = net.createServer((client) => {
    const upstream = net.connect(socketPath);
    client.pipe(upstream).pipe(client);
    client.on('error', () => upstream.destroy());
    upstream.on('error', () => client.destroy());
  });
  server.listen(0, '127.0.0.1', () => resolve(server));
});

// nginx listens on a socket file of its own scratch folder; a relay gives it a port.
async function startNginx(folder) {
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'quarrytale-nginx-'));
  const socketPath = path.join(scratch, 'nginx.sock');
  const log = path.join(scratch, 'error.log');
  const temp = ['client_body', 'proxy', 'fastcgi', 'uwsgi', 'scgi'].map((k) => k + '_temp_path ' + path.join(scratch, k) + ';');
  fs.writeFileSync(path.join(scratch, 'nginx.conf'), [
    'daemon off; master_process off; worker_processes 1;',
    'pid ' + path.join(scratch, 'nginx.pid') + ';',
    'error_log ' + log + ' warn;',
    'events { worker_connections 64; }',
    'http {',
    '  include /etc/nginx/mime.types; default_type application/octet-stream;',
    '  access_log off; sendfile on; ' + temp.join(' '),
    // A host that compresses whatever it sends: the copies must still go out as they are.
    '  gzip on; gzip_types *;',
    '  server { listen unix:' + socketPath + '; root ' + folder + '; include ' + path.join(folder, 'nginx.conf') + '; }',
    '}', ''].join('\n'));
  const server = await startProcess('/usr/sbin/nginx', ['-p', scratch, '-e', log, '-c', path.join(scratch, 'nginx.conf')],
                                    log, () => connects({ path: socketPath }));
  const front = await relay(socketPath);
  return {
    url: 'http://127.0.0.1:' + front.address().port + '/',
    async close() {
      front.close();
      await stopProcess(server);
      fs.rmSync(scratch, { recursive: true, force: true });
    },
  };
}

// Apache binds a port it is given: one just free, taken again if another took it meanwhile.
// It will not serve as root: it serves as nobody, from a copy of the folder nobody can read.
async function startApache(folder) {
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'quarrytale-apache-'));
  fs.chmodSync(scratch, 0o755);
  const root = path.join(scratch, 'root');
  fs.cpSync(folder, root, { recursive: true });
  const log = path.join(scratch, 'error.log');
  const modules = ['mpm_event', 'authz_core', 'mime', 'dir', 'rewrite', 'headers', 'filter', 'deflate', 'setenvif'];
  for (let attempt = 0; ; ++attempt) {
    const port = await new Promise((resolve) => {
      const probe = net.createServer().listen(0, '127.0.0.1', () => { const p = probe.address().port; probe.close(() => resolve(p)); });
    });
    fs.writeFileSync(path.join(scratch, 'httpd.conf'), [
      ...modules.map((m) => 'LoadModule ' + m + '_module /usr/lib/apache2/modules/mod_' + m + '.so'),
      'ServerRoot ' + scratch, 'PidFile ' + path.join(scratch, 'httpd.pid'), 'ErrorLog ' + log,
      'Mutex file:' + scratch + ' default', 'User nobody', 'Group nogroup', 'ServerName 127.0.0.1',
      'Listen 127.0.0.1:' + port,
      // Debian's own settings: its types, its languages (.br is Breton) and its compression.
      'TypesConfig /etc/mime.types',
      'Include /etc/apache2/mods-available/mime.conf',
      'Include /etc/apache2/mods-available/deflate.conf',
      'DocumentRoot ' + root,
      '<Directory ' + root + '>', '  AllowOverride FileInfo Indexes', '  Require all granted', '</Directory>', ''].join('\n'));
    try {
      const server = await startProcess('/usr/sbin/apache2', ['-f', path.join(scratch, 'httpd.conf'), '-DFOREGROUND'], log,
                                        () => connects({ host: '127.0.0.1', port }));
      return {
        url: 'http://127.0.0.1:' + port + '/',
        async close() {
          await stopProcess(server);
          fs.rmSync(scratch, { recursive: true, force: true });
        },
      };
    } catch (e) {
      if (attempt >= 4 || !/could not bind|Address already in use/.test(e.message)) throw e;
    }
  }
}

// The rules of a _headers file: a path (with * standing for anything) and its headers below it.
function readHeaders(text) {
  const rules = [];
  for (const line of text.split('\n')) {
    if (/^\s*(#|$)/.test(line)) continue;
    if (/^\S/.test(line)) {
      const pattern = line.trim().split('*').map((part) => part.replace(/[.+?^${}()|[\]\\]/g, '\\$&')).join('.*');
      rules.push({ match: new RegExp('^' + pattern + '$'), headers: [] });
    } else if (rules.length) {
      const at = line.indexOf(':');
      rules[rules.length - 1].headers.push([line.slice(0, at).trim(), line.slice(at + 1).trim()]);
    }
  }
  return rules;
}

// Such a host: the file a path names (the folder's index.html for /), with the headers of every
// rule that matches the path (values of one name joined, as they do), and no choice of copy.
// It keeps the path of every request in `requests`.
function startHeadersHost(folder) {
  const requests = [];
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    requests.push(name);
    const file = path.join(folder, name.endsWith('/') ? name + 'index.html' : name);
    const hidden = path.basename(file) === '_headers' || !file.startsWith(folder + path.sep);
    fs.readFile(hidden ? '' : file, (error, data) => {
      if (error) { res.writeHead(404); res.end(); return; }
      const headers = {};
      for (const rule of readHeaders(fs.readFileSync(path.join(folder, '_headers'), 'utf8'))) {
        if (!rule.match.test(name)) continue;
        for (const [k, v] of rule.headers) headers[k] = headers[k] ? headers[k] + ', ' + v : v;
      }
      res.writeHead(200, { 'Content-Type': 'application/octet-stream', ...headers });
      res.end(req.method === 'HEAD' ? undefined : data);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({
    url: 'http://127.0.0.1:' + server.address().port + '/',
    requests,
    close: () => new Promise((done) => { server.closeAllConnections(); server.close(done); }),
  })));
}

function startHost(kind, folder) {
  const starts = { nginx: startNginx, apache: startApache, headers: startHeadersHost };
  if (!starts[kind]) throw new Error('no such host: ' + kind);
  return starts[kind](path.resolve(folder));
}

module.exports = { startHost, readHeaders };
