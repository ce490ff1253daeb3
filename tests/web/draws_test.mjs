// The browser build's draws against the desktop build's: quarn-draws, built for both,
// draws the same generated cases, and every case's surface must hash the same. The
// outputs stay in --keep for a look when they differ.
//
// Usage: node draws_test.mjs --browser quarn-draws.js --desktop quarn-draws --keep DIR [--cases N]

import {execFileSync} from 'node:child_process';
import {mkdirSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {readOptions} from './harness/options.mjs';

const options = readOptions({
  options: {browser: {type: 'string'}, desktop: {type: 'string'}, keep: {type: 'string'},
            cases: {type: 'string', default: '4000'}},
  required: ['browser', 'desktop', 'keep'],
  usage: 'node draws_test.mjs --browser quarn-draws.js --desktop quarn-draws --keep DIR [--cases N]',
});
const {cases} = options;

test(`the browser's draws equal the desktop's in ${cases} generated cases`, () => {
  const run = (command, args) => execFileSync(command, args, {maxBuffer: 1 << 28}).toString();
  const desktop = run(options.desktop, [cases]);
  const browser = run(process.execPath, [options.browser, cases]);
  mkdirSync(options.keep, {recursive: true});
  writeFileSync(join(options.keep, 'desktop.txt'), desktop);
  writeFileSync(join(options.keep, 'browser.txt'), browser);
  const desktopLines = desktop.trimEnd().split('\n'), browserLines = browser.trimEnd().split('\n');
  assert.ok(desktopLines.length === Number(cases) && browserLines.length === Number(cases),
            `${desktopLines.length} cases from the desktop, ${browserLines.length} from the browser`);
  const differing = desktopLines.flatMap((line, i) => (line === browserLines[i] ? [] : [i]));
  assert.equal(differing.length, 0,
               `${differing.length} cases differ (both outputs in ${options.keep}), the first: ` +
               differing.slice(0, 3).map((i) => `desktop "${desktopLines[i]}", browser "${browserLines[i]}"`).join('; '));
});
