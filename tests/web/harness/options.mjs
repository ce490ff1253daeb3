// The command line of a browser test or benchmark, read by Node's util.parseArgs:
// `--name value` options and `--flag` switches. A required option that is missing, or
// an option of another name, ends the script with its usage.

import {parseArgs} from 'node:util';

// options: parseArgs's {name: {type, default}}; required: the names that must be given.
export function readOptions({options, required = [], usage}) {
  try {
    const {values} = parseArgs({options, strict: true});
    const missing = required.filter((name) => values[name] === undefined);
    if (missing.length === 0) return values;
    console.error(`missing --${missing.join(', --')}`);
  } catch (error) {
    console.error(error.message);
  }
  console.error(`usage: ${usage}`);
  process.exit(2);
}
