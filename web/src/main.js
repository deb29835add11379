// The page around the game: the terminal, the keys, the save's storage and its download, the
// end of a game and the start of the next, and the offline copy of the site.
import {runGame, fetchGame} from './game.js';
import {createInput} from './input.js';
import {createKeypad, isTouchScreen} from './keypad.js';
import {createSaveStore} from './save_store.js';
import {createTerminal} from './terminal_view.js';

const byId = (id) => document.getElementById(id);
const wasmUrl = byId('game-code').href;
fetchGame(wasmUrl);

const touch = isTouchScreen();
document.body.classList.toggle('touch', touch);

// On a phone held upright the keypad stands below the terminal, and both fit the screen.
function keypadBelow() {
  const keypad = byId('keypad');
  if (keypad.hidden) return 0;
  const below = keypad.getBoundingClientRect().top >= byId('terminal').getBoundingClientRect().bottom - 1;
  return below ? keypad.offsetHeight + 16 : 0;
}
const {terminal, fit} = createTerminal(byId('terminal'), keypadBelow);
const input = createInput(terminal);
const store = createSaveStore();
let ended = false;
// The bytes of the last save this page made, for the download when storage refused them.
let unstoredSave = null;

// On a touch screen the phone's keyboard opens only where words are asked for; the numbers
// come from the keypad.
const textarea = terminal.textarea;
function openKeyboard(open) {
  if (touch) textarea.setAttribute('inputmode', open ? 'text' : 'none');
  terminal.focus();
}
openKeyboard(false);
const focusTerminal = () => terminal.focus();

function showStatus(text) {
  byId('status').textContent = text;
}

function showNotice(text) {
  byId('notice').textContent = text;
  byId('notice').hidden = text === '';
}

const STORAGE_REFUSED = '这个浏览器没能保存存档：请用“下载存档”把 save.txt 存到电脑或手机上。 ' +
  'This browser could not keep the save: use the download button to keep save.txt yourself.';

function startGame() {
  ended = false;
  byId('ended').hidden = true;
  terminal.reset();
  input.reset();
  runGame({
    wasmUrl,
    terminal,
    input,
    store,
    onNamePrompt: (asksForName) => openKeyboard(asksForName),
    onSaveRefused: (bytes) => {
      unstoredSave = bytes;
      showNotice(STORAGE_REFUSED);
    },
    onEnd: () => {
      ended = true;
      byId('ended').hidden = false;
      openKeyboard(false);
    },
  });
}

// Keys from every source; once a game has ended, Enter starts the next.
function feed(data) {
  if (!ended) {
    input.feed(data);
  } else if (data.includes('\r')) {
    startGame();
  }
}
terminal.onData(feed);

if (touch) {
  const keypad = createKeypad(byId('keypad'), {feed, openKeyboard: () => openKeyboard(true)});
  input.onWait((kind) => keypad.showWaiting(kind));
  fit();
}
// A tap on the terminal ends a key wait, as a key does.
byId('terminal').addEventListener('click', () => {
  if (input.waitingFor() === 'key') feed(' ');
});

async function savedBytes() {
  return unstoredSave ?? await store.loadFile('save.txt');
}

async function downloadSave() {
  const bytes = await savedBytes();
  if (bytes === null) {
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
  const bytes = new Uint8Array(await file.arrayBuffer());
  if (await store.storeFile('save.txt', bytes)) {
    unstoredSave = null;
    showNotice('');
    showStatus('存档已放入，在标题画面选 2 读取。 The save is in place: choose 2 on the title to load it.');
  } else {
    unstoredSave = bytes;
    showNotice(STORAGE_REFUSED);
  }
}

byId('download').addEventListener('click', () => downloadSave().finally(focusTerminal));
byId('open').addEventListener('change', (event) => {
  const [file] = event.target.files;
  event.target.value = '';
  if (file) openSave(file).finally(focusTerminal);
});
byId('open').addEventListener('cancel', focusTerminal);
byId('new-game').addEventListener('click', () => {
  startGame();
  focusTerminal();
});

store.available().then((available) => {
  if (!available) showNotice(STORAGE_REFUSED);
});

// Once the page has loaded, so that its files come first.
if ('serviceWorker' in navigator) {
  window.addEventListener('load', () => navigator.serviceWorker.register('sw.js').catch(() => {}));
}

startGame();
focusTerminal();
