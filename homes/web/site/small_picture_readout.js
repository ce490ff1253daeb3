// The readout's six lines as text beside or under the picture, while the picture is
// drawn smaller than its own 640x480 and the frame's letters are too small to read
// (a phone). The frame itself stays as the game draws it.
const kPictureWidth = 640;

// game() is the game's module, or null before it loads.
export function showReadoutWhenSmall(game) {
  const screen = document.getElementById('screen');
  const box = document.getElementById('readout');
  const lines = Array.from({length: 6}, () => box.appendChild(document.createElement('span')));
  let small = false;
  let drawing = false;

  function draw() {
    drawing = small;
    if (!small) return;
    const texts = game()?.readout() ?? [];
    box.hidden = texts.length !== lines.length;
    texts.forEach((text, i) => {
      if (lines[i].textContent !== text) lines[i].textContent = text;
    });
    requestAnimationFrame(draw);
  }

  new ResizeObserver(() => {
    small = screen.getBoundingClientRect().width < kPictureWidth - 0.5;
    if (!small) box.hidden = true;
    else if (!drawing) draw();
  }).observe(screen);
}
