// A static server for the built page: node web/serve.mjs DIR [HOST] [PORT].
// HOST 0.0.0.0 lets a phone on the same network open it. The build's files named by their
// contents are kept by the browser for a year; everything else is asked for again each
// time and answered "not modified" by its ETag when it is the same.
import { createHash } from 'node:crypto';
import { createServer } from 'node:http';
import { readFileSync, readdirSync } from 'node:fs';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';
import { networkInterfaces } from 'node:os';
import { pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.ico': 'image/x-icon',
  '.webmanifest': 'application/manifest+json',
};
const kHashed = /\/zorvane\.[0-9a-f]{12}\.(js|wasm|data)$/;

const kGzipped = new Map();  // file -> { raw, gz }, made again when the file changes
function gzipped(file, raw) {
  const kept = kGzipped.get(file);
  if (kept && kept.raw.equals(raw)) return kept.gz;
  const gz = gzipSync(raw, { level: 6 });
  kGzipped.set(file, { raw, gz });
  return gz;
}

// Serves DIR; resolves to the listening server (port 0 picks a free one).
export function serve(dir, host = '127.0.0.1', port = 0) {
  const server = createServer(async (req, res) => {
    const path = normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname));
    const file = join(dir, path.endsWith('/') ? path + 'index.html' : path);
    if (!file.startsWith(normalize(dir))) { res.writeHead(403).end(); return; }
    try {
      let body = await readFile(file);
      // A phone on Wi-Fi downloads about half as much.
      const gzip = /\bgzip\b/.test(req.headers['accept-encoding'] || '');
      const headers = { 'Content-Type': kTypes[extname(file)] || 'application/octet-stream',
                        Vary: 'Accept-Encoding' };
      if (kHashed.test(file)) {
        headers['Cache-Control'] = 'public, max-age=31536000, immutable';
      } else {
        const tag = `"${createHash('sha1').update(body).digest('base64url')}${gzip ? '-gz' : ''}"`;
        headers['Cache-Control'] = 'no-cache';
        headers.ETag = tag;
        if (req.headers['if-none-match'] === tag) {
          res.writeHead(304, headers).end();
          return;
        }
      }
      if (gzip) {
        body = gzipped(file, body);
        headers['Content-Encoding'] = 'gzip';
      }
      res.writeHead(200, headers);
      res.end(body);
    } catch {
      res.writeHead(404).end('not found');
    }
  });
  // Compressed before the first visit, so that it does not wait for it.
  for (const f of readdirSync(dir)) {
    const file = join(dir, f);
    if (kTypes[extname(file)]) gzipped(file, readFileSync(file));
  }
  return new Promise((resolve) => server.listen(port, host, () => resolve(server)));
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [dir = 'build-web/web', host = '127.0.0.1', port = '8080'] = process.argv.slice(2);
  const server = await serve(dir, host, Number(port));
  const { port: p } = server.address();
  console.log(`Zorvane is served at http://${host === '0.0.0.0' ? '127.0.0.1' : host}:${p}/`);
  if (host === '0.0.0.0') {
    for (const list of Object.values(networkInterfaces()))
      for (const a of list) if (a.family === 'IPv4' && !a.internal)
        console.log(`  on a phone in the same network: http://${a.address}:${p}/`);
  }
  console.log('Ctrl+C stops it.');
}
