// ./play --web's server (tools/web-serve.py): gzip where the browser takes
// it, the wasm type, and a port in use said in one line with exit code 2.
'use strict';
const assert = require('node:assert/strict');
const { spawn, spawnSync } = require('node:child_process');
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

test('the server answers with gzip where it is accepted, and the wasm type', async () => {
  const port = await freePort();
  const server = spawn('python3', [SERVER, SITE, String(port)], { stdio: ['ignore', 'ignore', 'pipe'] });
  let said = '';
  server.stderr.on('data', (chunk) => { said += chunk; });
  try {
    for (let i = 0; i < 100 && !said.includes('http://'); ++i) await new Promise((resolve) => setTimeout(resolve, 50));
    assert.match(said, new RegExp(`http://127\\.0\\.0\\.1:${port}/`));
    const packed = await get(port, '/matka.wasm', { 'Accept-Encoding': 'gzip, deflate' });
    assert.equal(packed.response.headers['content-encoding'], 'gzip');
    assert.equal(packed.response.headers['content-type'], 'application/wasm');
    const wasm = zlib.gunzipSync(packed.body);
    assert.equal(wasm.subarray(0, 4).toString('hex'), '0061736d');
    const plain = await get(port, '/matka.wasm', {});
    assert.equal(plain.response.headers['content-encoding'], undefined);
    assert.deepEqual(plain.body, wasm);
    const page = await get(port, '/', { 'Accept-Encoding': 'gzip' });
    assert.match(zlib.gunzipSync(page.body).toString(), /<script type="module" src="program.js"/);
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
