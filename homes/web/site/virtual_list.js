// A list of any length that draws only the rows in view: the list is as tall as all
// its rows of one height, and holds items only for those its scrolling box shows, so
// that a million rows cost what a screenful does. Each item tells assistive
// technology its place in the whole list.

const kOverscan = 8;  // rows drawn beyond each edge of the view, for smooth scrolling
// Browsers draw no element taller than some limit (Firefox: about 17.9 million pixels);
// a longer list is this tall and its scrolling maps to its rows in proportion.
const kTallest = 8000000;

// scroller: the box that scrolls; list: the ol or ul inside it; drawRow(index, item)
// fills a fresh li for a row. Returns {show(count), item(index)}: show gives the list a
// new number of rows, all drawn afresh; item is a row's li while it is drawn.
export function virtualList(scroller, list, {rowHeight, drawRow}) {
  let count = 0;
  let drawn = new Map();  // row index to its li, while in view
  let frame = 0;

  function draw() {
    frame = 0;
    const total = count * rowHeight;
    const height = Math.min(total, kTallest);
    list.style.height = `${height}px`;
    const view = scroller.clientHeight;
    const scrolled = Math.min(Math.max(scroller.scrollTop - list.offsetTop, 0), height);
    // Where the view's top falls in the whole list, in pixels of its rows.
    const range = height - view;
    const top = total > height && range > 0 ? (scrolled / range) * (total - view) : scrolled;
    const first = Math.max(Math.floor(top / rowHeight) - kOverscan, 0);
    const last = Math.min(Math.ceil((top + view) / rowHeight) + kOverscan, count);
    const kept = new Map();
    for (let index = first; index < last; ++index) {
      let item = drawn.get(index);
      if (item) {
        drawn.delete(index);
      } else {
        item = document.createElement('li');
        item.setAttribute('aria-setsize', String(count));
        item.setAttribute('aria-posinset', String(index + 1));
        drawRow(index, item);
        list.append(item);
      }
      item.style.top = `${scrolled + index * rowHeight - top}px`;
      kept.set(index, item);
    }
    for (const item of drawn.values()) item.remove();
    drawn = kept;
  }

  const drawSoon = () => {
    frame ||= requestAnimationFrame(draw);
  };
  scroller.addEventListener('scroll', drawSoon, {passive: true});
  new ResizeObserver(drawSoon).observe(scroller);

  return {
    show(rows) {
      count = rows;
      for (const item of drawn.values()) item.remove();
      drawn = new Map();
      draw();
    },
    item: (index) => drawn.get(index) ?? null,
  };
}
