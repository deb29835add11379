// Serves the site as a static host should: a file's brotli or gzip twin when the browser accepts
// it, with its Content-Encoding; files with their content in their names cached for good, the
// page and its service worker checked anew each time, against the validators every file carries
// (an unchanged file is answered 304, without its bytes). Used by the tests and the benchmark,
// which read what was answered (`answered`) and how many bytes went out (`bytesSent`), and by
// anyone who wants to play from a local copy:
//   node web/serve.cjs build/web/site [PORT]
'use strict';

const crypto = require('node:crypto');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8', '.wasm': 'application/wasm', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml', '.png': 'image/png',
  '.bin': 'application/octet-stream',
};
const TWINS = [['br', '.br'], ['gzip', '.gz']];
const HASHED = /-[0-9a-f]{12}\.[a-z]+$/;

function fileFor(folder, url) {
  const name = path.normalize(decodeURIComponent(url.split('?')[0])).replace(/^(\.\.[/\\])+/, '');
  const file = path.join(folder, name);
  return file.endsWith(path.sep) ? path.join(file, 'index.html') : file;
}

function respond(folder, request, response) {
  const file = fileFor(folder, request.url);
  if (!file.startsWith(folder) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    response.writeHead(404).end();
    return 404;
  }
  const headers = {
    'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
    'Cache-Control': HASHED.test(file) ? 'public, max-age=31536000, immutable' : 'no-cache',
    'Vary': 'Accept-Encoding',
  };
  const accepted = String(request.headers['accept-encoding'] || '');
  let served = file;
  for (const [encoding, suffix] of TWINS) {
    if (accepted.includes(encoding) && fs.existsSync(file + suffix)) {
      headers['Content-Encoding'] = encoding;
      served = file + suffix;
      break;
    }
  }
  const bytes = fs.readFileSync(served);
  // Each twin is a representation of its own, with a tag of its own.
  headers['ETag'] = `"${crypto.createHash('sha256').update(bytes).digest('base64url').slice(0, 22)}"`;
  headers['Last-Modified'] = fs.statSync(served).mtime.toUTCString();
  if (String(request.headers['if-none-match'] || '').split(/\s*,\s*/).includes(headers['ETag'])) {
    response.writeHead(304, {'ETag': headers['ETag'], 'Cache-Control': headers['Cache-Control'], 'Vary': headers['Vary']}).end();
    return 304;
  }
  headers['Content-Length'] = bytes.length;
  response.writeHead(200, headers);
  response.end(request.method === 'HEAD' ? undefined : bytes);
  return 200;
}

// Starts serving FOLDER on 127.0.0.1; resolves to the server once it listens. The server keeps
// each answer (its path and status) and counts the bytes its connections have sent.
function serve(folder, port = 0) {
  const root = path.resolve(folder);
  const answered = [];
  const server = http.createServer((request, response) => {
    answered.push({path: request.url.split('?')[0], status: respond(root, request, response)});
  });
  const sockets = new Set();
  let bytesOfClosedConnections = 0;
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => {
      bytesOfClosedConnections += socket.bytesWritten;
      sockets.delete(socket);
    });
  });
  server.answered = answered;
  server.bytesSent = () => [...sockets].reduce((sum, socket) => sum + socket.bytesWritten, bytesOfClosedConnections);
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

module.exports = {serve};

if (require.main === module) {
  const [folder, port] = process.argv.slice(2);
  const wanted = Number(port || 8000);
  serve(folder, wanted).then((server) => {
    console.log(`serving ${folder} at http://127.0.0.1:${server.address().port}/`);
  }, (error) => {
    const why = error.code === 'EADDRINUSE' ? `port ${wanted} is taken; try another: node web/serve.cjs ${folder} ${wanted + 1}`
      : error.code === 'EACCES' ? `port ${wanted} is not open to this user; try one above 1023`
        : error.message;
    console.error(`serve.cjs: ${why}`);
    process.exitCode = 1;
  });
}
