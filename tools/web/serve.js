#!/usr/bin/env node
// Serves the browser build on 127.0.0.1, as any static web host would (with the build's brotli
// copies to browsers that accept them), and prints the address.
//   node tools/web/serve.js DIR [PORT]     (PORT 0: any free port)
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.png': 'image/png',
  '.data': 'application/octet-stream',
};

function serve(root, port, onReady) {
  const base = path.resolve(root);
  const server = http.createServer((req, res) => {
    let name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    if (name.endsWith('/')) name += 'index.html';
    const file = path.resolve(base, '.' + name);
    // Only files inside the build folder, never a path that climbs out of it.
    if (!file.startsWith(base + path.sep)) { res.writeHead(404); res.end(); return; }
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

module.exports = { serve };

if (require.main === module) {
  const [root, port] = process.argv.slice(2);
  serve(root || 'build-web', Number(port || 8480), (_, url) => console.log('Quarrytale is served at ' + url + 'index.html'));
}
