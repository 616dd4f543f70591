// The page's server (scripts/web-server.py) on a small folder of its own: types, the
// precompressed twins chosen from Accept-Encoding, revalidation, and nothing outside the folder.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import { serveSite } from './support.mjs';

// The raw response, bytes as sent: no decoding on the way.
function get(url, headers = {}) {
  return new Promise((resolve, reject) => {
    request(url, { headers }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks).toString() }));
    }).on('error', reject).end();
  });
}

describe('the web server', () => {
  let folder;
  let site;

  before(async () => {
    folder = mkdtempSync(path.join(tmpdir(), 'pp-server-'));
    const files = {
      'index.html': 'page', 'game.wasm': 'wasm', 'game.wasm.br': 'wasm-br', 'game.wasm.gz': 'wasm-gz',
      'game.js': 'script', 'game.js.gz': 'script-gz', 'app.webmanifest': '{}', 'pictures-1x.data': 'data',
    };
    for (const [name, text] of Object.entries(files)) {
      writeFileSync(path.join(folder, name), text);
    }
    site = await serveSite({ dir: folder });
  });

  after(() => {
    site?.stop();
    rmSync(folder, { recursive: true, force: true });
  });

  const cases = [
    // [what, path, Accept-Encoding, type, encoding, body]
    ['the page at the folder', '', 'br, gzip', 'text/html; charset=utf-8', undefined, 'page'],
    ['wasm as brotli when accepted', 'game.wasm', 'gzip, deflate, br', 'application/wasm', 'br', 'wasm-br'],
    ['wasm as gzip when brotli is not', 'game.wasm', 'gzip', 'application/wasm', 'gzip', 'wasm-gz'],
    ['wasm as gzip when brotli is refused', 'game.wasm', 'br;q=0, gzip', 'application/wasm', 'gzip', 'wasm-gz'],
    ['wasm plain without Accept-Encoding', 'game.wasm', undefined, 'application/wasm', undefined, 'wasm'],
    ['a script with only a gzip twin', 'game.js', 'br, gzip', 'text/javascript; charset=utf-8', 'gzip', 'script-gz'],
    ['the manifest', 'app.webmanifest', 'br', 'application/manifest+json', undefined, '{}'],
    ['a data package', 'pictures-1x.data', 'br', 'application/octet-stream', undefined, 'data'],
  ];
  for (const [what, file, accept, type, encoding, body] of cases) {
    it(`serves ${what}`, async () => {
      const response = await get(site.url + file, accept ? { 'accept-encoding': accept } : {});
      assert.equal(response.status, 200);
      assert.equal(response.headers['content-type'], type);
      assert.equal(response.headers['content-encoding'], encoding);
      assert.equal(response.headers.vary, 'Accept-Encoding');
      assert.equal(response.body, body);
    });
  }

  it('answers a repeated request with 304 while the file is unchanged, per encoding', async () => {
    const first = await get(`${site.url}game.wasm`, { 'accept-encoding': 'br' });
    const again = await get(`${site.url}game.wasm`, { 'accept-encoding': 'br', 'if-none-match': first.headers.etag });
    assert.equal(again.status, 304);
    const otherEncoding = await get(`${site.url}game.wasm`, { 'accept-encoding': 'gzip', 'if-none-match': first.headers.etag });
    assert.equal(otherEncoding.status, 200);
    assert.equal(otherEncoding.body, 'wasm-gz');
  });

  it('finds nothing outside its folder or that is not there', async () => {
    for (const file of ['../' + path.basename(folder) + '/game.js', '%2e%2e/etc/passwd', 'missing.js']) {
      const response = await get(site.url + file);
      assert.notEqual(response.body, 'script');
      assert.equal(response.status, 404, file);
    }
  });
});
