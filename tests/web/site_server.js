// A static file server for the built folder on 127.0.0.1 (an ephemeral
// port), with the types a web host gives these files, answering as most
// hosts do (an ETag, "no-cache": the browser keeps a file and asks
// whether it changed, 304 if not); it logs every request, and on request
// some files fail.
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const http = require('http');
const path = require('path');

const TYPES = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png' };

// `failing`: files (by name, in any folder) answered with an HTTP status
// instead, { 'matka.wasm': 500 }; `headers`: sent with every file.
// `requests`: every request's path and status.
function serveFolder(served, { failing = {}, headers: extra = {} } = {}) {
  const folder = path.resolve(served);
  const sockets = new Set();
  const requests = [];
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    const answer = (status) => requests.push({ path: name, status });
    if (failing[path.basename(name)]) {
      answer(failing[path.basename(name)]);
      response.writeHead(failing[path.basename(name)]);
      response.end();
      return;
    }
    const file = path.join(folder, name === '/' ? 'index.html' : path.normalize(name).replace(/^([/\\])+/, ''));
    if (!file.startsWith(path.resolve(folder)) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      answer(404);
      response.writeHead(404);
      response.end();
      return;
    }
    const body = fs.readFileSync(file);
    const etag = '"' + crypto.createHash('sha256').update(body).digest('hex').slice(0, 20) + '"';
    const headers = { ETag: etag, 'Cache-Control': 'no-cache', ...extra };
    if (request.headers['if-none-match'] === etag) {
      answer(304);
      response.writeHead(304, headers);
      response.end();
      return;
    }
    answer(200);
    response.writeHead(200, { ...headers, 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
    response.end(body);
  });
  // Closing ends the keep-alive connections too: the server is gone.
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => sockets.delete(socket));
  });
  const close = server.close.bind(server);
  server.close = (done) => {
    close(done);
    for (const socket of sockets) socket.destroy();
  };
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve({ server, requests, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}

module.exports = { serveFolder };
