// Whether the logo's full blocks (█) join as a terminal draws them: a screenshot's pixels read
// where two blocks meet, beside each other or one above the other, must be the block's own colour,
// not a seam of the background showing through.
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const {check} = require('./harness.cjs');

const npmFolder = process.env.TALVEN_TEST_NPM || __dirname;
const {PNG} = require(path.join(npmFolder, 'node_modules', 'pngjs'));

// The red, green and blue of a screenshot's pixel.
function pixelsOf(file) {
  const png = PNG.sync.read(fs.readFileSync(file));
  return {at: (x, y) => [...png.data.subarray((y * png.width + x) * 4, (y * png.width + x) * 4 + 3)]};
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
  const png = pixelsOf(screenshotFile);
  const contrast = block.reduce((sum, value, i) => sum + Math.abs(value - behind[i]), 0);
  const seams = joins.filter(([x, y]) => {
    const pixel = png.at(x, y);
    return pixel.reduce((sum, value, i) => sum + Math.abs(value - block[i]), 0) > contrast / 4;
  });
  check(`${where}: the logo's blocks join without a seam`, joins.length >= 20 && seams.length === 0,
        `${seams.length} of ${joins.length} joins show a seam, such as ${JSON.stringify(seams.slice(0, 5))}`);
}

module.exports = {blockJoins, checkBlockJoins};
