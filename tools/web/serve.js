#!/usr/bin/env node
// Serves the browser build on 127.0.0.1, as any static web host would (with the build's brotli
// copies to browsers that accept them, and no validators), and prints the address.
//   node tools/web/serve.js DIR [PORT]     (PORT 0: any free port)
// Tests pass `intercept(req, res)`, which answers a request itself by returning true.
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.png': 'image/png',
  '.data': 'application/octet-stream',
};

// The file of the build folder a request names; null for one outside it.
function fileFor(base, url) {
  let name = decodeURIComponent(new URL(url, 'http://x').pathname);
  if (name.endsWith('/')) name += 'index.html';
  const file = path.resolve(base, '.' + name);
  return file.startsWith(base + path.sep) ? file : null;
}

function serve(root, port, onReady, intercept = null) {
  const base = path.resolve(root);
  const server = http.createServer((req, res) => {
    if (intercept && intercept(req, res)) return;
    const file = fileFor(base, req.url);
    if (!file) { res.writeHead(404); res.end(); return; }
    const brotli = /\bbr\b/.test(req.headers['accept-encoding'] || '') && fs.existsSync(file + '.br');
    fs.readFile(brotli ? file + '.br' : file, (error, data) => {
      if (error) { res.writeHead(404); res.end(); return; }
      const headers = { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' };
      if (brotli) headers['Content-Encoding'] = 'br';
      res.writeHead(200, headers);
      res.end(data);
    });
  });
  server.listen(port, '127.0.0.1', () => onReady(server, 'http://127.0.0.1:' + server.address().port + '/'));
  return server;
}

module.exports = { serve, fileFor };

if (require.main === module) {
  const [root, port] = process.argv.slice(2);
  serve(root || 'build-web', Number(port || 8480), (_, url) => console.log('Quarrytale is served at ' + url));
}
