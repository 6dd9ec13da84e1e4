// A static server for the built page: node web/serve.mjs DIR [HOST] [PORT].
// HOST 0.0.0.0 lets a phone on the same network open it.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';
import { networkInterfaces } from 'node:os';
import { pathToFileURL } from 'node:url';

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png',
};

// Serves DIR; resolves to the listening server (port 0 picks a free one).
export function serve(dir, host = '127.0.0.1', port = 0) {
  const server = createServer(async (req, res) => {
    const path = normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname));
    const file = join(dir, path.endsWith('/') ? path + 'index.html' : path);
    if (!file.startsWith(normalize(dir))) { res.writeHead(403).end(); return; }
    try {
      const body = await readFile(file);
      res.writeHead(200, { 'Content-Type': kTypes[extname(file)] || 'application/octet-stream',
                           'Cache-Control': 'no-cache' });
      res.end(body);
    } catch {
      res.writeHead(404).end('not found');
    }
  });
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
