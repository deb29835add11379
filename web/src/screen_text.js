// The game's screen as markup: its lines of text, which wrap at the window's width, and its
// pictures, each one labelled image that keeps its grid. Pure functions from the game's text to
// markup, shared by the page and by the build, which writes the title screen into index.html
// with them: the page then takes it over with markup that is the same to the character.

// Wide characters take two columns of the grid, as a terminal draws them.
const WIDE = /[\u1100-\u115f\u2e80-\ua4cf\uac00-\ud7a3\uf900-\ufaff\ufe30-\ufe4f\uff00-\uff60\uffe0-\uffe6]/u;
function columnsOf(character) {
  return WIDE.test(character) || character.codePointAt(0) > 0xffff ? 2 : 1;
}

const ESCAPED = {'&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;'};
const escaped = (text) => text.replace(/[&<>"]/g, (character) => ESCAPED[character]);

// Consecutive characters of one kind, as [kind, characters].
function* runsOf(line, kindOf) {
  let kind = null;
  let run = '';
  for (const character of line) {
    const next = kindOf(character);
    if (next !== kind && run !== '') {
      yield [kind, run];
      run = '';
    }
    kind = next;
    run += character;
  }
  if (run !== '') yield [kind, run];
}

// In a line of text, ASCII is laid out by the monospace face itself and so is any other narrow
// character; a run of wide ones is spaced out to two columns a character (a Chinese face draws
// each one em wide). The run stays one piece of text, so it wraps and is read as written.
function textCells(text) {
  let markup = '';
  for (const [kind, run] of runsOf(text, (character) => (columnsOf(character) === 2 ? 'wide' : 'narrow'))) {
    markup += kind === 'wide' ? `<span class="w">${escaped(run)}</span>` : escaped(run);
  }
  return markup;
}

export function lineCells(line) {
  return textCells(line);
}

// A menu as the game declares it: its rows, laid out as a console lays them out, each entry (its
// number and its words, "2. 读取存档") kept together, so that a narrow screen breaks a menu
// between its entries.
export function menuMarkup({indent, perRow, gap}, entries) {
  const rows = [];
  for (let at = 0; at < entries.length; at += Math.max(1, perRow)) {
    const cells = entries.slice(at, at + Math.max(1, perRow))
      .map(({number, words}) => `<span class="entry">${textCells(`${number}. ${words}`)}</span>`);
    rows.push(`<div class="line">${' '.repeat(indent)}${cells.join(' '.repeat(gap))}</div>`);
  }
  return rows.join('');
}

// In a picture each wide character, and each run of other characters beyond ASCII, has a cell
// as wide as its columns, so that no face drawn wider or narrower (a fallback for the boxes, say)
// can move the columns after it. A run of full blocks is one solid cell, painted rather than
// drawn in glyphs, whose antialiased edges leave seams between blocks once a picture is scaled.
// The cells are no text to a screen reader: the picture is heard by its name.
function pictureKind(character) {
  if (character < '\u0080') return 'ascii';
  if (character === '\u2588') return 'block';
  return columnsOf(character) === 2 ? 'wide' : 'other';
}

function pictureCells(line) {
  let markup = '';
  for (const [kind, run] of runsOf(line, pictureKind)) {
    const width = `style="width:${[...run].length}ch"`;
    if (kind === 'ascii') markup += escaped(run);
    else if (kind === 'wide') for (const character of run) markup += `<i class="w">${escaped(character)}</i>`;
    else if (kind === 'block') markup += `<i class="b" ${width}>${run}</i>`;
    else markup += `<i ${width}>${escaped(run)}</i>`;
  }
  return markup;
}

// A rule is decoration between the parts of a screen, cut where it is too long for the window
// rather than wrapped, and not read out. A header is its title between two such rules, which
// give way on a narrow screen rather than wrap, and only the title is read.
// A rule, or a header with its title, as a console writes it.
export function ruleText(length, title) {
  const rule = '='.repeat(length);
  return title === '' ? rule : `${rule} ${title} ${rule}`;
}

export function ruleMarkup(length, title) {
  const rule = '='.repeat(length);
  if (title === '') return `<div class="rule" aria-hidden="true">${rule}</div>`;
  return `<div class="line header"><span class="rule" aria-hidden="true">${rule}</span>` +
    `<span class="title"> ${lineCells(title)} </span>` +
    `<span class="rule" aria-hidden="true">${rule}</span></div>`;
}

// Whole lines of text, each ended by its line end.
export function linesMarkup(text) {
  return text.split('\n').slice(0, -1).map((line) => `<div class="line">${lineCells(line)}</div>`).join('');
}

// A prompt, or a key wait's request: a last line still waiting for the rest of it.
export function promptMarkup(text) {
  return `<div class="line prompt">${lineCells(text)}</div>`;
}

// A picture as the game names it: one image that keeps its grid, its rows and cells hidden from
// screen readers, which hear its name alone.
export function pictureMarkup(name, text) {
  const rows = text.replace(/\n$/, '').split('\n')
    .map((line) => `<div aria-hidden="true">${pictureCells(line)}</div>`).join('');
  return `<div class="picture" role="img" aria-label="${escaped(name)}">${rows}</div>`;
}
