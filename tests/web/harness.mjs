// What the browser tests and benchmarks share: their command-line options, and the
// site served from 127.0.0.1 as any static web server would serve it.

import {spawn} from 'node:child_process';

// The "--name value" pairs of the command line; exits with the usage when one of the
// required names is missing.
export function parseOptions(required, usage) {
  const options = Object.fromEntries(
      process.argv.slice(2).flatMap((arg, i, all) => (arg.startsWith('--') ? [[arg.slice(2), all[i + 1]]] : [])));
  if (required.some((name) => !options[name])) {
    console.error(`usage: ${usage}`);
    process.exit(2);
  }
  return options;
}

// A folder served by Python's plain static server on a free port: {server, url}, the
// url ending in "/". The caller kills the server.
export function serveFolder(folder) {
  return new Promise((resolveServer, reject) => {
    const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', folder],
                         {stdio: ['ignore', 'pipe', 'ignore']});
    server.on('error', reject);
    server.stdout.on('data', (data) => {
      const port = /port (\d+)/.exec(String(data));
      if (port) resolveServer({server, url: `http://127.0.0.1:${port[1]}/`});
    });
  });
}

// Named tests run one after another, each printed as a line "PASS name" or "FAIL name:
// reason" and kept in results; with only, just those whose names hold one of its
// texts, separated by "|".
export function testRunner(only) {
  const results = [];
  async function test(name, body) {
    if (only && !only.split('|').some((text) => name.includes(text))) return;
    try {
      await body();
      results.push(`PASS ${name}`);
    } catch (error) {
      results.push(`FAIL ${name}: ${error.message}`);
    }
    console.log(results.at(-1));
  }
  return {results, test};
}

export function expect(condition, message) {
  if (!condition) throw new Error(message);
}
