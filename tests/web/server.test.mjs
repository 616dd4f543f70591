// The page's server (scripts/web-server.py) on a small folder of its own: types, the
// precompressed twins chosen from Accept-Encoding, revalidation, nothing outside the folder
// (through ".." or a link), many clients at once, and no connection kept that sends nothing.
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { connect } from 'node:net';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import { browserFixture, serveSite } from './support.mjs';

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

// A raw connection that has sent `text`: resolves with what came back once the server closed it.
function untilClosed(port, text) {
  return new Promise((resolve, reject) => {
    const chunks = [];
    const socket = connect(port, '127.0.0.1', () => socket.write(text));
    socket.on('data', (chunk) => chunks.push(chunk));
    socket.on('error', reject);
    socket.on('close', () => resolve(Buffer.concat(chunks).toString()));
  });
}

describe('the web server', () => {
  // The served folder and, beside it, one that must stay private.
  const root = mkdtempSync(path.join(tmpdir(), 'pp-server-'));
  const folder = path.join(root, 'site');

  before(() => {
    const outside = path.join(root, 'private');
    mkdirSync(folder);
    mkdirSync(outside);
    writeFileSync(path.join(outside, 'secret.txt'), 'private');
    const files = {
      'index.html': 'page', 'game.wasm': 'wasm', 'game.wasm.br': 'wasm-br', 'game.wasm.gz': 'wasm-gz',
      'game.js': 'script', 'game.js.gz': 'script-gz', 'app.webmanifest': '{}', 'pictures-1x.data': 'data',
    };
    for (const [name, text] of Object.entries(files)) {
      writeFileSync(path.join(folder, name), text);
    }
    // Links that stay inside are followed; those that lead out are not.
    symlinkSync('game.js', path.join(folder, 'linked.js'));
    symlinkSync(path.join(outside, 'secret.txt'), path.join(folder, 'linked.js.br'));
    symlinkSync(path.join(outside, 'secret.txt'), path.join(folder, 'secret.txt'));
    symlinkSync(outside, path.join(folder, 'private'));
    symlinkSync('..', path.join(folder, 'up'));
  });

  // Served once the folder above is filled.
  const fixture = browserFixture({ dir: folder });

  after(() => {
    rmSync(root, { recursive: true, force: true });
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
    ['a link to a file inside, without its twin that links out', 'linked.js', 'br', 'text/javascript; charset=utf-8', undefined, 'script'],
  ];
  for (const [what, file, accept, type, encoding, body] of cases) {
    it(`serves ${what}`, async () => {
      const response = await get(fixture.site.url + file, accept ? { 'accept-encoding': accept } : {});
      assert.equal(response.status, 200);
      assert.equal(response.headers['content-type'], type);
      assert.equal(response.headers['content-encoding'], encoding);
      assert.equal(response.headers.vary, 'Accept-Encoding');
      assert.equal(response.body, body);
    });
  }

  it('answers a repeated request with 304 while the file is unchanged, per encoding', async () => {
    const first = await get(`${fixture.site.url}game.wasm`, { 'accept-encoding': 'br' });
    const again = await get(`${fixture.site.url}game.wasm`, { 'accept-encoding': 'br', 'if-none-match': first.headers.etag });
    assert.equal(again.status, 304);
    const otherEncoding = await get(`${fixture.site.url}game.wasm`, { 'accept-encoding': 'gzip', 'if-none-match': first.headers.etag });
    assert.equal(otherEncoding.status, 200);
    assert.equal(otherEncoding.body, 'wasm-gz');
  });

  it('finds nothing outside its folder or that is not there', async () => {
    const paths = [
      '../' + path.basename(folder) + '/game.js', '%2e%2e/etc/passwd', 'missing.js',
      // Through symbolic links: to a file, to a folder, to the folder above.
      'secret.txt', 'private/secret.txt', 'private/', 'up/private/secret.txt',
    ];
    for (const file of paths) {
      const response = await get(fixture.site.url + file);
      assert.ok(!['script', 'private'].includes(response.body), file);
      assert.equal(response.status, 404, file);
    }
  });

  it('serves 200 clients that arrive at once', async () => {
    // With the server stopped, the system alone answers: every client is let in only if the
    // server's queue holds them all, and none waits for its connection to be retried.
    const kClients = 200;
    process.kill(fixture.site.pid, 'SIGSTOP');
    let bodies;
    try {
      let connected = 0;
      let allConnected;
      const everyoneIn = new Promise((resolve) => { allConnected = resolve; });
      bodies = Array.from({ length: kClients }, () => new Promise((resolve, reject) => {
        const chunks = [];
        const socket = connect(fixture.site.port, '127.0.0.1', () => {
          socket.write('GET /game.wasm HTTP/1.1\r\nHost: test\r\nConnection: close\r\n\r\n');
          connected += 1;
          if (connected === kClients) {
            allConnected();
          }
        });
        socket.on('data', (chunk) => chunks.push(chunk));
        socket.on('error', reject);
        socket.on('close', () => resolve(Buffer.concat(chunks).toString()));
      }));
      await everyoneIn;
    } finally {
      process.kill(fixture.site.pid, 'SIGCONT');
    }
    for (const body of await Promise.all(bodies)) {
      assert.match(body, /^HTTP\/1\.1 200 .*\r\n\r\nwasm$/s);
    }
  });

  describe('with a short idle timeout', () => {
    let impatient;
    before(async () => {
      impatient = await serveSite({ dir: folder, options: ['--idle-timeout', '0.5'] });
    });
    after(async () => {
      await impatient?.stop();
    });

    const idlers = [
      // [what, what it sends, what it gets before the server closes]
      ['a client that sends nothing', '', ''],
      ['a client that stops halfway through its request', 'GET /game.js HT', ''],
      ['a kept-alive connection after its request', 'GET /game.js HTTP/1.1\r\nHost: test\r\n\r\n', 'script'],
    ];
    for (const [what, sent, answer] of idlers) {
      it(`closes the connection of ${what}`, async () => {
        const received = await untilClosed(impatient.port, sent);
        assert.ok(answer ? received.endsWith(`\r\n\r\n${answer}`) : received === '', received);
      });
    }
  });
});
