// ./play --web's server (tools/web-serve.py): gzip where the browser takes
// it, the wasm type, and a port in use said in one line with exit code 2.
'use strict';
const assert = require('node:assert/strict');
const { spawn, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const net = require('node:net');
const path = require('node:path');
const zlib = require('node:zlib');
const { test } = require('node:test');

const { SITE } = require('./page_helpers');

const SERVER = path.join(__dirname, '..', '..', 'tools', 'web-serve.py');

async function freePort() {
  const probe = net.createServer();
  await new Promise((resolve) => probe.listen(0, '127.0.0.1', resolve));
  const { port } = probe.address();
  await new Promise((resolve) => probe.close(resolve));
  return port;
}

function get(port, name, headers) {
  return new Promise((resolve, reject) => {
    http.get({ host: '127.0.0.1', port, path: name, headers }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({ response, body: Buffer.concat(chunks) }));
    }).on('error', reject);
  });
}

test('the server answers with gzip where it is accepted, the wasm type, and 304 for what the browser has', async () => {
  const port = await freePort();
  const server = spawn('python3', [SERVER, SITE, String(port)], { stdio: ['ignore', 'ignore', 'pipe'] });
  let said = '';
  server.stderr.on('data', (chunk) => { said += chunk; });
  try {
    for (let i = 0; i < 100 && !said.includes('http://'); ++i) await new Promise((resolve) => setTimeout(resolve, 50));
    assert.match(said, new RegExp(`http://127\\.0\\.0\\.1:${port}/`));
    const version = fs.readdirSync(SITE).find((name) => /^v[0-9a-f]+$/.test(name));
    const packed = await get(port, `/${version}/matka.wasm`, { 'Accept-Encoding': 'gzip, deflate' });
    assert.equal(packed.response.headers['content-encoding'], 'gzip');
    assert.equal(packed.response.headers['content-type'], 'application/wasm');
    const wasm = zlib.gunzipSync(packed.body);
    assert.equal(wasm.subarray(0, 4).toString('hex'), '0061736d');
    const plain = await get(port, `/${version}/matka.wasm`, {});
    assert.equal(plain.response.headers['content-encoding'], undefined);
    assert.deepEqual(plain.body, wasm);
    const page = await get(port, '/', { 'Accept-Encoding': 'gzip' });
    const html = zlib.gunzipSync(page.body).toString();
    assert.match(html, /<script type="module" src="v[0-9a-f]+\/matka\.js"/);

    // Asked again with what the browser kept: 304, no body; the version's
    // files may be kept for good, the page and the worker are asked for.
    const folder = /src="(v[0-9a-f]+)\/matka\.js"/.exec(html)[1];
    assert.equal(folder, version);
    for (const [name, keptFor] of [['/', /no-cache/], ['/sw.js', /no-cache/], [`/${folder}/matka.wasm`, /immutable/]]) {
      for (const encoding of ['gzip', 'identity']) {
        const first = await get(port, name, { 'Accept-Encoding': encoding });
        assert.equal(first.response.statusCode, 200, name);
        const { etag } = first.response.headers;
        assert.match(etag, /^"[^"]+"$/, `${name}: an ETag`);
        assert.ok(first.response.headers['last-modified'], `${name}: a Last-Modified`);
        assert.match(first.response.headers['cache-control'], keptFor, name);
        const again = await get(port, name, { 'Accept-Encoding': encoding, 'If-None-Match': etag });
        assert.equal(again.response.statusCode, 304, `${name} (${encoding}) unchanged`);
        assert.equal(again.body.length, 0);
        const since = await get(port, name, { 'Accept-Encoding': encoding,
          'If-Modified-Since': first.response.headers['last-modified'] });
        assert.equal(since.response.statusCode, 304, `${name} (${encoding}) not modified since`);
        const other = await get(port, name, { 'Accept-Encoding': encoding, 'If-None-Match': '"another"' });
        assert.equal(other.response.statusCode, 200, `${name}: another version is sent whole`);
      }
    }
  } finally {
    server.kill();
  }
});

test('a port in use is one line and exit code 2', async () => {
  const holder = net.createServer();
  await new Promise((resolve) => holder.listen(0, '127.0.0.1', resolve));
  const { port } = holder.address();
  try {
    const result = spawnSync('python3', [SERVER, SITE, String(port)], { encoding: 'utf8', timeout: 10000 });
    assert.equal(result.status, 2);
    assert.equal(result.stderr, `port ${port} is in use; try ./play --web --port ${port + 1}\n`);
    assert.equal(result.stdout, '');
  } finally {
    holder.close();
  }
});
