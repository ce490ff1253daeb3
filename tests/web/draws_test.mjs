// The browser build's draws against the desktop build's: quarn-draws, built for both,
// draws the same generated cases, and every case's surface must hash the same. The
// outputs stay in --keep for a look when they differ.
//
// Usage: node draws_test.mjs --browser quarn-draws.js --desktop quarn-draws --keep DIR [--cases N]

import {execFileSync} from 'node:child_process';
import {mkdirSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';
import {expect, parseOptions, testRunner} from './harness.mjs';

const options = parseOptions(['browser', 'desktop', 'keep'],
                             'node draws_test.mjs --browser quarn-draws.js --desktop quarn-draws --keep DIR [--cases N]');
const cases = String(options.cases || 4000);
const {results, test} = testRunner();

await test(`the browser's draws equal the desktop's in ${cases} generated cases`, async () => {
  const run = (command, args) => execFileSync(command, args, {maxBuffer: 1 << 28}).toString();
  const desktop = run(options.desktop, [cases]);
  const browser = run(process.execPath, [options.browser, cases]);
  mkdirSync(options.keep, {recursive: true});
  writeFileSync(join(options.keep, 'desktop.txt'), desktop);
  writeFileSync(join(options.keep, 'browser.txt'), browser);
  const desktopLines = desktop.trimEnd().split('\n'), browserLines = browser.trimEnd().split('\n');
  expect(desktopLines.length === Number(cases) && browserLines.length === Number(cases),
         `${desktopLines.length} cases from the desktop, ${browserLines.length} from the browser`);
  const differing = desktopLines.flatMap((line, i) => (line === browserLines[i] ? [] : [i]));
  expect(differing.length === 0,
         `${differing.length} cases differ (both outputs in ${options.keep}), the first: ` +
         differing.slice(0, 3).map((i) => `desktop "${desktopLines[i]}", browser "${browserLines[i]}"`).join('; '));
});

if (results.some((line) => line.startsWith('FAIL'))) process.exit(1);
