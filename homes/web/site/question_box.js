// The editor's questions before anything that could lose work: the page's own modal
// dialog with the question and two buttons named for what they do. The safe choice,
// the one that loses nothing, has the focus, and Escape answers with it.
const dialog = document.getElementById('question');
const text = document.getElementById('question-text');
const yes = document.getElementById('question-yes');
const no = document.getElementById('question-no');

let open = null;  // the open question: {resolve, safe}

function answer(value) {
  const question = open;
  open = null;
  if (dialog.open) dialog.close();
  question?.resolve(value);
}
yes.addEventListener('click', () => answer(true));
no.addEventListener('click', () => answer(false));
dialog.addEventListener('cancel', (event) => {
  event.preventDefault();
  answer(open?.safe);
});
// Closed some other way (a second Escape may close it despite the above).
dialog.addEventListener('close', () => {
  if (open) answer(open.safe);
});

// Asks the question; resolves true for the yes button, false for the no button, and
// the safe answer (no unless told) for Escape. A question asked while another is
// open answers that one safely first.
export function ask(question, {yesText, noText, safe = false}) {
  if (open) answer(open.safe);
  text.textContent = question;
  yes.textContent = yesText;
  no.textContent = noText;
  return new Promise((resolve) => {
    open = {resolve, safe};
    dialog.showModal();
    (safe ? yes : no).focus();
  });
}
