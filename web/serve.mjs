// Serves the built site (build/web/public) as a real host should, for scripts/web-serve.sh and
// the browser test:
//   - a file whose name holds its content's hash: "Cache-Control: public, max-age=31536000,
//     immutable"; index.html, sw.js and anything else: "no-cache" (asked again every visit);
//   - the .br or .gz copy beside a file when the browser accepts that encoding
//     (Content-Encoding, "Vary: Accept-Encoding"); a Range request (a resumed download) gets
//     the plain file's bytes from that offset (206);
//   - only files inside the site folder, with the types a browser needs (wasm, the manifest).
//
//   node web/serve.mjs PUBLIC_DIR [PORT]            (PORT 0 or none: the system picks one)
//   const site = await serveSite(folder, { dropOnce });   // dropOnce: see below
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};
const HASHED = /\.[0-9a-f]{10}\./;

function typeOf(file) {
  const name = path.basename(file);
  return name.endsWith('.webmanifest') ? TYPES['.webmanifest'] : TYPES[path.extname(name)] || 'application/octet-stream';
}

// options.dropOnce: a file name's start (e.g. "camp.") whose first download the server cuts
// after `dropOnce.bytes` bytes, as a phone's connection drops; later ones are whole.
export function serveSite(root, options = {}) {
  const site = path.resolve(root);
  const drops = options.dropOnce ? { ...options.dropOnce, done: false } : null;
  const served = [];
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    const file = path.join(site, name.endsWith('/') ? `${name}index.html` : name);
    if (!file.startsWith(site + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    const base = path.basename(file);
    const headers = {
      'Content-Type': typeOf(file),
      'Cache-Control': HASHED.test(base) ? 'public, max-age=31536000, immutable' : 'no-cache',
      'Vary': 'Accept-Encoding',
      'Accept-Ranges': 'bytes',
      // The worker may serve the whole site from its folder.
      ...(base === 'sw.js' ? { 'Service-Worker-Allowed': '/' } : {}),
    };
    const size = fs.statSync(file).size;
    const range = /^bytes=(\d+)-$/.exec(request.headers.range || '');
    let start = 0;
    let body = file;
    let status = 200;
    if (range) {
      start = Number(range[1]);
      if (start >= size) {
        response.writeHead(416, { 'Content-Range': `bytes */${size}` }).end();
        return;
      }
      status = 206;
      headers['Content-Range'] = `bytes ${start}-${size - 1}/${size}`;
      headers['Content-Length'] = size - start;
    } else {
      const accepted = request.headers['accept-encoding'] || '';
      const encoding = ['br', 'gzip'].find((each) => new RegExp(`\\b${each}\\b`).test(accepted) &&
        fs.existsSync(`${file}.${each === 'br' ? 'br' : 'gz'}`));
      if (encoding) {
        body = `${file}.${encoding === 'br' ? 'br' : 'gz'}`;
        headers['Content-Encoding'] = encoding;
      }
      headers['Content-Length'] = fs.statSync(body).size;
    }
    const entry = { name: base, status, encoding: headers['Content-Encoding'] || 'identity', range: start,
                    bytes: 0, started: Date.now(), at: Date.now() };
    served.push(entry);
    response.writeHead(status, headers);
    if (request.method === 'HEAD') {
      response.end();
      return;
    }
    const stream = fs.createReadStream(body, { start: body === file ? start : 0 });
    // What went out, and when its last byte did: the measuring script's bytes over the wire.
    stream.on('data', (chunk) => { entry.bytes += chunk.length; entry.at = Date.now(); });
    if (drops && !drops.done && base.startsWith(drops.name) && !range) {
      // Cut the connection once this many bytes are out.
      drops.done = true;
      let sent = 0;
      stream.on('data', (chunk) => {
        sent += chunk.length;
        if (sent >= drops.bytes) {
          stream.destroy();
          response.socket.destroy();
        }
      });
    }
    stream.pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(options.port || 0, options.host || '127.0.0.1', () => {
      resolve({
        url: `http://127.0.0.1:${server.address().port}/`,
        served,
        close: () => { server.closeAllConnections?.(); server.close(); },
      });
    });
  });
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [folder, port] = process.argv.slice(2);
  if (!folder) {
    console.error('usage: node web/serve.mjs PUBLIC_DIR [PORT]');
    process.exit(2);
  }
  const site = await serveSite(folder, { port: Number(port || 0) });
  console.log(`Serving the game on ${site.url} (Ctrl-C stops)`);
}
