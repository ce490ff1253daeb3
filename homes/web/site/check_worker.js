// The city editor's level checker, in a module worker of its page so that the map
// stays live while a big city is checked (app/check_worker_main.cpp). The page sends
// the opened folder's files, {type: 'folder', files}, whose pictures the worker has
// the browser decode; then for each check {type: 'check', id, level, missing}: the
// level file's bytes as the editor holds them, or missing while it shows the empty
// city of a folder without one. Messages are taken in the order sent. A report comes
// back as {id, report}: the module's columns, with starts[i] where problem i's text
// begins in texts (and starts[count] past the end), and groupStarts alike for the
// groups' texts, so that the page need not split a million lines. A message that
// fails is answered with {id, failure}, the error's message (id null for a folder).
import createQuarnChecker from './quarn-checker.js';
import {decodePictures, writeFolder} from './game_folder.js';

const folderRoot = '/city';
const loaded = createQuarnChecker();
let queue = Promise.resolve();

// Where each line of a text begins, and one past the last line's end.
function lineStarts(text) {
  const starts = [0];
  for (let end = text.indexOf('\n'); end >= 0; end = text.indexOf('\n', end + 1)) starts.push(end + 1);
  return Int32Array.from(starts);
}

async function take(message) {
  const checker = await loaded;
  if (message.type === 'folder') {
    writeFolder(checker, folderRoot, message.files);
    await decodePictures(checker, message.files);
    return;
  }
  const report = checker.check(folderRoot, message.level, message.missing);
  report.starts = lineStarts(report.texts);
  report.groupStarts = lineStarts(report.groupTexts);
  const transfer = [report.starts, report.groupStarts, report.kinds, report.numbers, report.groups, report.groupSizes]
    .map((column) => column.buffer);
  postMessage({id: message.id, report}, transfer);
}

// A message that fails is answered with its failure; the next is taken all the same.
addEventListener('message', ({data}) => {
  queue = queue.then(() => take(data)).catch((error) => {
    postMessage({id: data.id ?? null, failure: String(error.message || error)});
  });
});
