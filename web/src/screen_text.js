// The game's screen as text in the document: its lines in the game's grid, and its pictures as
// labelled images. Pure functions from the game's text to markup, shared by the page and by the
// build, which writes the title screen into index.html with them: the page then takes it over
// with markup that is the same to the character.

// Wide characters take two columns of the grid, as a terminal draws them.
const WIDE = /[\u1100-\u115f\u2e80-\ua4cf\uac00-\ud7a3\uf900-\ufaff\ufe30-\ufe4f\uff00-\uff60\uffe0-\uffe6]/u;
function columnsOf(character) {
  return WIDE.test(character) || character.codePointAt(0) > 0xffff ? 2 : 1;
}

const ESCAPED = {'&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;'};
const escaped = (text) => text.replace(/[&<>"]/g, (character) => ESCAPED[character]);

// ASCII is laid out by the monospace face itself; every other run of characters of one width
// gets a box as wide as its columns, so that a fallback face (the Chinese one, say) cannot push
// the columns after it out of line.
export function lineCells(line) {
  let markup = '';
  for (const [run] of line.matchAll(/[\u0000-\u007f]+|[^\u0000-\u007f]+/gu)) {
    if (run < '\u0080') {
      markup += escaped(run);
      continue;
    }
    let width = 0;
    let characters = '';
    const flush = () => {
      if (characters !== '') markup += `<span class="c" style="width:${width}ch">${escaped(characters)}</span>`;
      width = 0;
      characters = '';
    };
    let columns = 0;
    for (const character of run) {
      if (columnsOf(character) !== columns) flush();
      columns = columnsOf(character);
      width += columns;
      characters += character;
    }
    flush();
  }
  return markup;
}

// A line drawn rather than written: box and block characters, or the strokes of an ASCII drawing.
const DRAWING = /[\u2500-\u259f\u25cb\u25cf\u2312\u03c9/\\|_~#?<>^]/u;
// A rule is only equals signs; a header (a title between two runs of them) is read.
const RULE = /^=+$/;
const HAN = /[\u3400-\u9fff]/u;
const isDrawn = (line) => DRAWING.test(line) && !RULE.test(line.trim());
// The name under a picture: words alone, perhaps in 【】.
const isCaption = (line) => HAN.test(line) && /^[\s【】·\u3400-\u9fffA-Za-z]+$/u.test(line);

function labelOf(drawnLines, caption) {
  const words = caption !== undefined ? [caption] : drawnLines.flatMap((line) => line.match(/[\u3400-\u9fff]+/gu) ?? []);
  // 【 青 岚 纪 行 】 reads as 青岚纪行.
  return words.join(' ').replace(/[【】]/g, '').replace(/(?<=[\u3400-\u9fff]) (?=[\u3400-\u9fff])/gu, '').trim() || '图画';
}

// The complete lines of one write as blocks: a picture (two or more drawn lines, with the
// caption under it) is one image; a rule is decoration; every other line is a line of text.
function blocksOf(lines) {
  const blocks = [];
  for (let at = 0; at < lines.length;) {
    let end = at;
    while (end < lines.length && isDrawn(lines[end])) end += 1;
    if (end - at >= 2) {
      const hasCaption = end < lines.length && isCaption(lines[end]);
      const picture = lines.slice(at, hasCaption ? end + 1 : end);
      blocks.push({kind: 'picture', lines: picture, label: labelOf(lines.slice(at, end), hasCaption ? lines[end] : undefined)});
      at += picture.length;
    } else {
      blocks.push({kind: RULE.test(lines[at].trim()) ? 'rule' : 'line', lines: [lines[at]]});
      at += 1;
    }
  }
  return blocks;
}

function lineMarkup(line) {
  return `<div class="line">${lineCells(line)}</div>`;
}

function blockMarkup(block) {
  const lines = block.lines.map(lineMarkup).join('');
  if (block.kind === 'picture') return `<div class="picture" role="img" aria-label="${escaped(block.label)}">${lines}</div>`;
  if (block.kind === 'rule') return `<div class="rule" aria-hidden="true">${lines}</div>`;
  return lines;
}

// A last line still waiting for the rest of it: a prompt, or a key wait's request.
function promptMarkup(line) {
  return `<div class="line prompt">${lineCells(line)}</div>`;
}

// A screen's text, its last line perhaps a prompt still waiting for its answer.
export function screenMarkup(text) {
  const lines = text.split('\n');
  const prompt = lines.pop();
  return blocksOf(lines).map(blockMarkup).join('') + (prompt === '' ? '' : promptMarkup(prompt));
}
