// The error report of the game and the editor: the page's dialog with the report's
// text and an OK button, which tells the module it was closed, as the game's message
// box does.
const box = document.getElementById('report');
const text = document.getElementById('report-text');
const ok = document.getElementById('report-ok');

// Shows the report boxes of a page: onClosed() after its OK.
export function reportBox({onClosed = () => {}} = {}) {
  const close = () => {
    if (box.hidden) return;
    box.hidden = true;
    ok.blur();
    onClosed();
  };
  ok.addEventListener('click', close);
  return {
    show(report) {
      text.textContent = report;
      box.hidden = false;
      ok.focus();
    },
    // Closes the box as its OK does, where what it reported on has gone.
    close,
    get open() { return !box.hidden; },
  };
}
