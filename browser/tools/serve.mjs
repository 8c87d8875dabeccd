// A small static file server for the browser build: the page, the program and its packed
// data, with the types browsers need (application/wasm for streaming compilation) and no
// caching, so that a reload after a new build gets the new files.
//   node browser/tools/serve.mjs [--root DIR] [--host ADDRESS] [--port N]
// Only files inside the root are served; anything else is 404.
import {createServer} from 'node:http';
import {createReadStream, promises as fs} from 'node:fs';
import {networkInterfaces} from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.json': 'application/json',
  '.ico': 'image/x-icon',
};

// The file a request names inside `root`, or null when it would leave it.
export function resolveInside(root, urlPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(urlPath.split('?')[0].split('#')[0]);
  } catch {
    return null;
  }
  if (decoded.includes('\0')) return null;
  const file = path.resolve(root, '.' + path.posix.normalize('/' + decoded));
  const inside = path.relative(root, file);
  if (inside.startsWith('..') || path.isAbsolute(inside)) return null;
  return file;
}

export function startServer({root, host = '127.0.0.1', port = 0}) {
  root = path.resolve(root);
  const server = createServer(async (req, res) => {
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, {Allow: 'GET, HEAD'}).end();
      return;
    }
    let file = resolveInside(root, req.url || '/');
    try {
      if (file && (await fs.stat(file)).isDirectory()) file = path.join(file, 'index.html');
      const stat = file ? await fs.stat(file) : null;
      if (!stat || !stat.isFile()) throw new Error('not found');
      res.writeHead(200, {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Content-Length': stat.size,
        'Cache-Control': 'no-store',
      });
      if (req.method === 'HEAD') return res.end();
      createReadStream(file).pipe(res);
    } catch {
      res.writeHead(404, {'Content-Type': 'text/plain'}).end('not found\n');
    }
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}

// The addresses a phone on the same network can open, for a server on every interface.
export function addressesOf(server, host) {
  const port = server.address().port;
  const hosts = [];
  if (host === '0.0.0.0' || host === '::') {
    for (const list of Object.values(networkInterfaces()))
      for (const a of list || []) if (a.family === 'IPv4' && !a.internal) hosts.push(a.address);
    hosts.unshift('localhost');
  } else {
    hosts.push(host);
  }
  return hosts.map((h) => `http://${h}:${port}/`);
}

function parseArgs(argv) {
  const o = {root: '.', host: '0.0.0.0', port: 8080};
  for (let i = 0; i < argv.length; ++i) {
    const a = argv[i];
    const v = argv[i + 1];
    if (a === '--root' && v) o.root = argv[++i];
    else if (a === '--host' && v) o.host = argv[++i];
    else if (a === '--port' && /^\d+$/.test(v || '')) o.port = Number(argv[++i]);
    else throw new Error(`unknown or incomplete option ${a}`);
  }
  return o;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  let options;
  try {
    options = parseArgs(process.argv.slice(2));
  } catch (e) {
    console.error(`serve: ${e.message}\nusage: serve.mjs [--root DIR] [--host ADDRESS] [--port N]`);
    process.exit(64);
  }
  startServer(options).then(
    (server) => {
      console.log(`Riftguard is served from ${path.resolve(options.root)}. Open on this machine or a phone:`);
      for (const url of addressesOf(server, options.host)) console.log(`  ${url}?scene=Level%20-%201`);
      console.log('Ctrl+C stops it.');
    },
    (e) => {
      console.error(`serve: cannot listen on ${options.host}:${options.port} (${e.message})`);
      process.exit(1);
    });
}
