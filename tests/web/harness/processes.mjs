// The processes the browser tests and benchmarks start beside the browsers: the static
// server of the site, an Xvfb screen, and a free port for a driver to listen on.

import {spawn} from 'node:child_process';
import {createServer} from 'node:net';

// A folder served by Python's plain static server on a port it chooses, as any static
// web server would serve it: {server, url}, the url ending in "/". stopProcess(server)
// ends it.
export function serveFolder(folder) {
  return new Promise((resolveServer, reject) => {
    const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', folder],
                         {stdio: ['ignore', 'pipe', 'ignore']});
    server.on('error', reject);
    server.on('exit', (code) => reject(new Error(`the static server ended (${code}) before it served`)));
    server.stdout.on('data', (data) => {
      const port = /port (\d+)/.exec(String(data));
      if (port) resolveServer({server, url: `http://127.0.0.1:${port[1]}/`});
    });
  });
}

// A free TCP port on 127.0.0.1. It may be taken again before its user listens on it:
// the user tries another when it cannot.
export function freePort() {
  return new Promise((done, fail) => {
    const probe = createServer();
    probe.on('error', fail);
    probe.listen(0, '127.0.0.1', () => {
      const {port} = probe.address();
      probe.close(() => done(port));
    });
  });
}

// An Xvfb screen whose number the server chooses; resolves with the server and its
// display name once it takes clients. -noreset keeps a client that connects as the
// last one leaves from being dropped by the server's reset.
export function startXvfb({width = 1280, height = 1024} = {}) {
  return new Promise((done, fail) => {
    const xvfb = spawn('Xvfb', ['-displayfd', '1', '-screen', '0', `${width}x${height}x24`, '-nolisten', 'tcp',
                                '-noreset'],
                       {stdio: ['ignore', 'pipe', 'ignore']});
    let output = '';
    xvfb.on('error', fail);
    xvfb.on('exit', (code) => fail(new Error(`Xvfb ended (${code}) before it took clients`)));
    xvfb.stdout.on('data', (data) => {
      output += data;
      if (output.includes('\n')) done({xvfb, display: `:${output.trim()}`});
    });
  });
}

// Ends a child process and waits for its exit.
export function stopProcess(child) {
  if (child.exitCode !== null || child.signalCode !== null) return Promise.resolve();
  return new Promise((done) => {
    child.once('exit', done);
    child.kill();
  });
}
