// The page's layout as a reader meets it, measured in the page: the size of the game's text,
// how many of its lines are in view, whether pictures fit whole, how far any character stands
// from its column, what overlaps what, and how far the page scrolls sideways.
'use strict';

const {check} = require('./harness.cjs');

// Runs in the page.
function measure() {
  const screen = document.getElementById('screen');
  const screenBox = screen.getBoundingClientRect();
  const visible = (element) => element.getClientRects().length > 0 && getComputedStyle(element).visibility !== 'hidden';

  // The width of one column where `within` draws (a line of its own for the text's, so that
  // the zeros stand on one row): ten zeros of its face, measured.
  function columnWidth(within) {
    const probe = document.createElement('span');
    probe.textContent = '0000000000';
    within.append(probe);
    const width = probe.getBoundingClientRect().width / 10;
    probe.remove();
    return width;
  }

  // How far, at most, a character of a row that stands on one line is from its column: wide
  // characters (in span.w or i.w) take two columns, all others one.
  function offColumn(row, column) {
    const start = row.getBoundingClientRect().left;
    const walker = document.createTreeWalker(row, NodeFilter.SHOW_TEXT);
    const range = document.createRange();
    let at = 0;
    let worst = 0;
    for (let node = walker.nextNode(); node !== null; node = walker.nextNode()) {
      const columns = node.parentElement.classList.contains('w') ? 2 : 1;
      for (let offset = 0; offset < node.length;) {
        const size = node.data.codePointAt(offset) > 0xffff ? 2 : 1;
        range.setStart(node, offset);
        range.setEnd(node, offset + size);
        // A wide character of a picture stands in a cell of its own, which must be in its column.
        const cell = node.parentElement.matches('i.w') ? node.parentElement : range;
        worst = Math.max(worst, Math.abs(cell.getBoundingClientRect().left - start - at * column));
        at += columns;
        offset += size;
      }
    }
    return worst;
  }

  // A header's rules give way to its title on a narrow screen: it keeps no columns, only its line.
  const lines = [...screen.querySelectorAll('.line:not(.header)')].filter((line) => line.textContent.trim() !== '');
  const headers = [...screen.querySelectorAll('.header')];
  const style = getComputedStyle(lines[0] ?? screen);
  const lineHeight = parseFloat(style.lineHeight);
  const textColumn = (() => {
    const line = document.createElement('div');
    line.className = 'line';
    screen.append(line);
    const width = columnWidth(line);
    line.remove();
    return width;
  })();
  const oneLine = (row) => row.getClientRects().length === 1 &&
    row.getBoundingClientRect().height < 1.5 * parseFloat(getComputedStyle(row).lineHeight);

  const pictures = [...screen.querySelectorAll('.picture')].map((picture) => {
    const box = picture.getBoundingClientRect();
    const column = columnWidth(picture);
    const rows = [...picture.children];
    return {
      name: picture.getAttribute('aria-label'),
      fits: box.left >= screenBox.left - 0.5 && box.right <= screenBox.right + 0.5,
      unwrapped: rows.every(oneLine),
      offColumn: Math.max(0, ...rows.map((row) => offColumn(row, column))),
    };
  });

  const controls = [...document.querySelectorAll(
    '#screen, #answer-line > *, #keypad button, #download, .controls label, #ended:not([hidden]) > *')].filter(visible);
  const overlaps = [];
  for (let i = 0; i < controls.length; i += 1) {
    for (let j = i + 1; j < controls.length; j += 1) {
      const a = controls[i].getBoundingClientRect();
      const b = controls[j].getBoundingClientRect();
      const apart = a.right <= b.left + 0.5 || b.right <= a.left + 0.5 || a.bottom <= b.top + 0.5 || b.bottom <= a.top + 0.5;
      if (!apart && !controls[i].contains(controls[j]) && !controls[j].contains(controls[i])) {
        overlaps.push(`${controls[i].id || controls[i].textContent.trim()} / ${controls[j].id || controls[j].textContent.trim()}`);
      }
    }
  }

  return {
    fontSize: parseFloat(style.fontSize),
    linesInView: (screen.clientHeight - parseFloat(getComputedStyle(screen).paddingTop) -
                  parseFloat(getComputedStyle(screen).paddingBottom)) / lineHeight,
    screenInWindow: screenBox.top >= -1 && screenBox.bottom <= window.innerHeight + 1,
    linesOffColumn: Math.max(0, ...lines.filter(oneLine).map((line) => offColumn(line, textColumn))),
    headersWrapped: headers.filter((header) => !oneLine(header)).length,
    pictures,
    overlaps,
    sideways: document.documentElement.scrollWidth - document.documentElement.clientWidth,
    elements: screen.getElementsByTagName('*').length,
  };
}

// Measured once the fonts the page asks for have loaded: a fallback font's widths are not the
// player's.
async function layoutOf(page) {
  await page.evaluate(() => document.fonts.ready.then(() => undefined));
  return page.evaluate(measure);
}

// What a reader needs of every window: text at a reading size, a screen that keeps its room,
// characters in their columns, pictures whole, nothing over anything, no sideways scrolling. A
// short window (a large zoom, the keyboard open) cannot hold twelve lines and what answers: there
// the screen gives way, down to three lines, and stands whole in the window.
function checkLayout(where, layout, {short = false} = {}) {
  const shown = JSON.stringify(layout);
  check(`${where}: the text is at least 14 px`, layout.fontSize >= 14, shown);
  if (short) {
    check(`${where}: at least 3 lines in view, the screen whole in the window`,
          layout.linesInView >= 3 && layout.screenInWindow, shown);
  } else {
    check(`${where}: at least 12 lines in view`, layout.linesInView >= 12, shown);
  }
  check(`${where}: every character of a line stands in its column`, layout.linesOffColumn <= 1.5, shown);
  check(`${where}: every header on one line`, layout.headersWrapped === 0, shown);
  check(`${where}: each picture whole, unwrapped, every character in its cell`,
        layout.pictures.every((picture) => picture.fits && picture.unwrapped && picture.offColumn <= 1.5), shown);
  check(`${where}: nothing overlaps`, layout.overlaps.length === 0, shown);
  check(`${where}: nothing scrolls sideways`, layout.sideways <= 0, shown);
}

module.exports = {measure, layoutOf, checkLayout};
