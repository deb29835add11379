// Whether the logo's full blocks (█) join as a terminal draws them: a screenshot's pixels read
// where two blocks meet, beside each other or one above the other, must be the block's own colour,
// not a seam of the background showing through.
'use strict';

const fs = require('node:fs');
const zlib = require('node:zlib');
const {check} = require('./harness.cjs');

// The pixels of an 8-bit RGB or RGBA PNG without interlacing, as browsers write screenshots.
function decodePng(bytes) {
  const width = bytes.readUInt32BE(16);
  const height = bytes.readUInt32BE(20);
  const channels = {2: 3, 6: 4}[bytes[25]];
  if (bytes[24] !== 8 || channels === undefined || bytes[28] !== 0) throw new Error('an unexpected PNG');
  const parts = [];
  for (let at = 8; at < bytes.length;) {
    const length = bytes.readUInt32BE(at);
    if (bytes.toString('latin1', at + 4, at + 8) === 'IDAT') parts.push(bytes.subarray(at + 8, at + 8 + length));
    at += length + 12;
  }
  const filtered = zlib.inflateSync(Buffer.concat(parts));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y += 1) {
    const filter = filtered[y * (stride + 1)];
    for (let x = 0; x < stride; x += 1) {
      const raw = filtered[y * (stride + 1) + 1 + x];
      const left = x >= channels ? pixels[y * stride + x - channels] : 0;
      const up = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const upLeft = y > 0 && x >= channels ? pixels[(y - 1) * stride + x - channels] : 0;
      const paeth = () => {
        const p = left + up - upLeft;
        const [a, b, c] = [Math.abs(p - left), Math.abs(p - up), Math.abs(p - upLeft)];
        return a <= b && a <= c ? left : b <= c ? up : upLeft;
      };
      const predicted = [0, left, up, (left + up) >> 1, filter === 4 ? paeth() : 0][filter];
      pixels[y * stride + x] = (raw + predicted) & 0xff;
    }
  }
  return {width, height, at: (x, y) => [...pixels.subarray(y * stride + x * channels, y * stride + x * channels + 3)]};
}

// Runs in the page: where blocks of the pictures meet, in the screenshot's pixels, with the
// colours of the blocks and of the screen behind them.
function blockJoins() {
  const ratio = window.devicePixelRatio;
  const joins = [];
  const colour = (text) => text.match(/\d+/g).slice(0, 3).map(Number);
  for (const picture of document.querySelectorAll('#screen .picture')) {
    const rows = [...picture.children].map((row) => {
      const cells = [];
      const walker = document.createTreeWalker(row, NodeFilter.SHOW_TEXT);
      const range = document.createRange();
      for (let node = walker.nextNode(); node !== null; node = walker.nextNode()) {
        for (let offset = 0; offset < node.length; offset += 1) {
          range.setStart(node, offset);
          range.setEnd(node, offset + 1);
          cells.push(node.data[offset] === '█' ? range.getBoundingClientRect() : null);
        }
      }
      return cells;
    });
    rows.forEach((cells, y) => cells.forEach((cell, x) => {
      if (cell === null) return;
      const middle = (from, to) => (from + to) / 2;
      if (cells[x + 1]) joins.push([cell.right, middle(cell.top, cell.bottom)]);
      if (rows[y + 1]?.[x]) joins.push([middle(cell.left, cell.right), cell.bottom]);
    }));
  }
  // Those in the window, which the screenshot shows.
  const inView = ([x, y]) => x >= 0 && y >= 0 && x < innerWidth && y < innerHeight;
  return {
    joins: joins.filter(inView).map(([x, y]) => [Math.floor(x * ratio), Math.floor(y * ratio)]),
    block: colour(getComputedStyle(document.querySelector('#screen .picture')).color),
    behind: colour(getComputedStyle(document.getElementById('screen')).backgroundColor),
  };
}

// Every join within a quarter of the way from the block's colour to the background's.
function checkBlockJoins(where, screenshotFile, {joins, block, behind}) {
  const png = decodePng(fs.readFileSync(screenshotFile));
  const contrast = block.reduce((sum, value, i) => sum + Math.abs(value - behind[i]), 0);
  const seams = joins.filter(([x, y]) => {
    const pixel = png.at(x, y);
    return pixel.reduce((sum, value, i) => sum + Math.abs(value - block[i]), 0) > contrast / 4;
  });
  check(`${where}: the logo's blocks join without a seam`, joins.length >= 20 && seams.length === 0,
        `${seams.length} of ${joins.length} joins show a seam, such as ${JSON.stringify(seams.slice(0, 5))}`);
}

module.exports = {blockJoins, checkBlockJoins, decodePng};
