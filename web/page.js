// The page around the game: a terminal to show it, a small line editor for its prompts, the key
// wait, text conversion, and the save file kept in the browser's storage. The game (talven.js)
// reaches all of it through Module.talven.
'use strict';

const SAVE_FOLDER = '/talven';
const SAVE_PATH = SAVE_FOLDER + '/save.txt';

const terminal = new Terminal({
  cols: 80,
  rows: 32,
  convertEol: true,  // the game ends its lines with a line feed alone
  cursorBlink: true,
  // The default DOM renderer keeps the screen's text in the page, for screen readers and tests.
  // A Latin monospace face first, for the logo's box-drawing blocks at one column each; then
  // faces with the Chinese characters, two columns each.
  fontFamily: '"DejaVu Sans Mono", "Liberation Mono", "Noto Sans Mono CJK SC", "WenQuanYi Zen Hei Mono", monospace',
});
terminal.open(document.getElementById('terminal'));
terminal.focus();

// What the game waits for: a line, a key, or nothing (during a pause). The line editor echoes
// what is typed and lets Backspace take it back. What is typed while the game waits for nothing,
// or after the Enter that ended a line, is kept for the next prompt, as a console keeps it; a key
// wait takes only a key struck after it began.
let waiting = null;
let line = '';
let typedAhead = '';

// What the game waits for, also on the page for anyone who drives it: "line", "key" or "".
function waitFor(kind, resolve) {
  waiting = kind === '' ? null : {kind, resolve};
  document.body.dataset.waiting = kind;
}

function displayWidth(character) {
  return /[\u1100-\u115f\u2e80-\ua4cf\uac00-\ud7a3\uf900-\ufaff\ufe30-\ufe4f\uff00-\uff60\uffe0-\uffe6]/u
    .test(character) || character.codePointAt(0) > 0xffff ? 2 : 1;
}

function editLine(data) {
  const characters = Array.from(data);
  for (const [index, character] of characters.entries()) {
    if (character === '\r' || character === '\n') {
      terminal.write('\r\n');
      const typed = line + '\n';
      line = '';
      typedAhead = characters.slice(index + 1).join('');
      const resolve = waiting.resolve;
      waitFor('');
      resolve(typed);
      return;
    }
    if (character === '\x7f' || character === '\b') {
      const kept = Array.from(line);
      const last = kept.pop();
      if (last === undefined) continue;
      line = kept.join('');
      const width = displayWidth(last);
      terminal.write('\b'.repeat(width) + ' '.repeat(width) + '\b'.repeat(width));
      continue;
    }
    if (character < ' ') continue;  // other control keys have no place in an answer
    line += character;
    terminal.write(character);
  }
}

terminal.onData((data) => {
  if (waiting === null) {
    typedAhead += data;
    return;
  }
  if (waiting.kind === 'key') {
    const resolve = waiting.resolve;
    waitFor('');
    resolve();
    return;
  }
  editLine(data);
});

// The page's storage: IndexedDB behind the save folder. Each sync writes what changed.
let syncing = false;
let syncAgain = false;
function keepSave() {
  if (syncing) {
    syncAgain = true;
    return;
  }
  syncing = true;
  FS.syncfs(false, () => {
    syncing = false;
    if (syncAgain) {
      syncAgain = false;
      keepSave();
    }
  });
}

function downloadSave() {
  let bytes;
  try {
    bytes = FS.readFile(SAVE_PATH);
  } catch (missing) {
    showStatus('没有存档可以下载。 There is no save to download yet.');
    return;
  }
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytes], {type: 'text/plain'}));
  link.download = 'save.txt';
  link.click();
  URL.revokeObjectURL(link.href);
}

async function openSave(file) {
  FS.writeFile(SAVE_PATH, new Uint8Array(await file.arrayBuffer()));
  keepSave();
  showStatus('存档已放入，在标题画面选 2 读取。 The save is in place: choose 2 on the title to load it.');
  terminal.focus();
}

function showStatus(text) {
  document.getElementById('status').textContent = text;
}

const encoder = new TextEncoder();
function convert(bytes, from, to) {
  if (to === 'UTF-8') {
    // A byte that is no character shows as "?", as on the console.
    return encoder.encode(new TextDecoder('gb18030').decode(bytes).replace(/\ufffd/g, '?'));
  }
  return iconv.encode(new TextDecoder('utf-8').decode(bytes).replace(/\ufffd/g, '?'), to);
}

var Module = {
  talven: {
    write: (text) => terminal.write(text),
    clear: () => terminal.write('\x1b[H\x1b[2J'),
    readLine: () => new Promise((resolve) => {
      waitFor('line', resolve);
      const ahead = typedAhead;
      typedAhead = '';
      if (ahead !== '') editLine(ahead);
    }),
    waitForKey: () => new Promise((resolve) => {
      typedAhead = '';
      waitFor('key', resolve);
    }),
    keepSave,
    convert,
  },
  preRun: [() => {
    FS.mkdir(SAVE_FOLDER);
    FS.mount(IDBFS, {}, SAVE_FOLDER);
    FS.chdir(SAVE_FOLDER);
    addRunDependency('save folder');
    FS.syncfs(true, () => removeRunDependency('save folder'));
  }],
  onExit: () => showStatus('游戏已结束，刷新页面可以重新开始。 The game has ended: reload the page to play again.'),
};

document.getElementById('download').addEventListener('click', downloadSave);
document.getElementById('open').addEventListener('change', (event) => {
  if (event.target.files.length > 0) openSave(event.target.files[0]);
});
