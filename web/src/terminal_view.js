// The terminal the game is shown in: exactly as wide as the game's widest line, with the font
// sized to fit the space the page gives it, and its lines kept for screen readers.
import {Terminal} from '@xterm/xterm';

// The logo, the widest thing the game draws, is 55 columns.
const COLUMNS = 56;
const LARGEST_FONT = 20;
const SMALLEST_FONT = 8;
const FEWEST_ROWS = 16;
const MOST_ROWS = 40;
// A Latin monospace face first, for the logo's box-drawing blocks at one column each; then faces
// with the Chinese characters, two columns each.
const FONT = '"DejaVu Sans Mono", "Liberation Mono", "Noto Sans Mono CJK SC", "WenQuanYi Zen Hei Mono", monospace';

// The advance of one column per pixel of font size, as the browser lays the face out.
function columnWidthPerPixel() {
  const context = document.createElement('canvas').getContext('2d');
  context.font = `100px ${FONT}`;
  return context.measureText('W').width / 100;
}

const ROW_HEIGHT_PER_PIXEL = 1.2;

// The largest half pixel at which all columns fit the width, and at least the fewest rows the
// height (a phone held sideways has little of it).
function fontSizeFor(width, height) {
  // A little room to spare, for rounding to device pixels.
  const byWidth = (width * 0.98) / COLUMNS / columnWidthPerPixel();
  const byHeight = height / FEWEST_ROWS / ROW_HEIGHT_PER_PIXEL;
  const size = Math.floor(Math.min(byWidth, byHeight) * 2) / 2;
  return Math.max(SMALLEST_FONT, Math.min(LARGEST_FONT, size));
}

function rowsFor(height, fontSize) {
  const rows = Math.floor(height / Math.ceil(fontSize * ROW_HEIGHT_PER_PIXEL));
  return Math.max(FEWEST_ROWS, Math.min(MOST_ROWS, rows));
}

// The terminal fills the width of `element`'s parent, less its own padding, and the height
// from its top to the bottom of the window, less what `keptBelow()` says must stay in view.
export function createTerminal(element, keptBelow) {
  const terminal = new Terminal({
    cols: COLUMNS,
    rows: 24,
    convertEol: true,  // the game ends its lines with a line feed alone
    cursorBlink: true,
    fontFamily: FONT,
    // Its rows in the accessibility tree, and each new line announced.
    screenReaderMode: true,
  });
  terminal.open(element);
  // The rows fill the height that the rest of the page leaves.
  const fit = () => {
    const style = getComputedStyle(element);
    const padding = parseFloat(style.paddingLeft) + parseFloat(style.paddingRight);
    const top = element.getBoundingClientRect().top + window.scrollY;
    const height = window.innerHeight - top - keptBelow() - padding;
    const fontSize = fontSizeFor(element.parentElement.clientWidth - padding, height);
    terminal.options.fontSize = fontSize;
    terminal.resize(COLUMNS, rowsFor(height, fontSize));
  };
  fit();
  window.addEventListener('resize', fit);
  document.fonts.ready.then(fit);
  return {terminal, fit};
}
