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

// A menu's entry, its number and its words ("2. 读取存档"), which stay together on a line: a
// narrow screen breaks a menu between its entries.
const ENTRY = /(\d+\. \S+)/;

export function lineCells(line) {
  return line.split(ENTRY)
    .map((part, index) => (index % 2 === 1 ? `<span class="entry">${textCells(part)}</span>` : textCells(part)))
    .join('');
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
export function ruleMarkup(text, title) {
  if (title === '') return `<div class="rule" aria-hidden="true">${escaped(text)}</div>`;
  const rule = escaped(text.slice(0, text.indexOf(' ')));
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
