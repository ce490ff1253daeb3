// Game folders whose levels make the checker's report huge, written by the tests
// themselves from the bundled folder: the full tables with every floor tile's picture
// out of range (100,000 problems), and the bundled city followed by a million keys the
// game never reads. They hold the editor and the game page to any size of report.

import {cpSync, writeFileSync, readFileSync} from 'node:fs';
import {join} from 'node:path';

export const kFloorTileCapacity = 100000;
export const kUnreadKeys = 1000000;

const lineEnd = (level) => (level.includes('\r\n') ? '\r\n' : '\n');

// The bundled folder copied to `folder` with the level text given.
function folderWithLevel(gameFolder, folder, level) {
  cpSync(gameFolder, folder, {recursive: true});
  writeFileSync(join(folder, 'levels', 'test.ini'), level, 'latin1');
  return folder;
}

// The bundled city's buildings on as many floor tiles as the table holds, on the floor
// grid, each with a picture number no floor tile picture has.
export function writeTilesOutOfRange(gameFolder, folder) {
  const level = readFileSync(join(gameFolder, 'levels', 'test.ini'), 'latin1');
  const city = level.indexOf('[City]');
  const head = level.slice(0, level.indexOf('[Untergrund]')).replace(/^fnz=.*$/m, `fnz=${kFloorTileCapacity}`);
  const tiles = ['[Untergrund]'];
  for (let n = 1; n <= kFloorTileCapacity; ++n) {
    const column = (n - 1) % 400, row = Math.floor((n - 1) / 400);
    tiles.push(`xF${n}=${(column - 200) * 64}`, `yF${n}=${(row - 125) * 64}`, `tF${n}=999`);
  }
  const eol = lineEnd(level);
  return folderWithLevel(gameFolder, folder, `${head}${tiles.join(eol)}${eol}${eol}${level.slice(city)}`);
}

// The bundled city with a million keys after it that the game never reads.
export function writeUnreadKeys(gameFolder, folder) {
  const level = readFileSync(join(gameFolder, 'levels', 'test.ini'), 'latin1');
  const eol = lineEnd(level);
  const keys = [];
  for (let n = 0; n < kUnreadKeys; ++n) keys.push(`xuu${n}=1${eol}`);
  return folderWithLevel(gameFolder, folder, level + keys.join(''));
}
