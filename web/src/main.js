// The page around the game: the screen, the input line and the keys, the save's storage and its
// download, the end of a game and the start of the next, and the offline copy of the site.
import {runGame, fetchGame} from './game.js';
import {createInput} from './input.js';
import {isTouchScreen, wireKeypad} from './keypad.js';
import {createSaveStore} from './save_store.js';
import {createScreen} from './screen_view.js';

const byId = (id) => document.getElementById(id);
const wasmUrl = byId('game-code').href;
fetchGame(wasmUrl);

const touch = isTouchScreen();
const field = byId('answer');
const form = byId('answer-line');
const screen = createScreen(byId('screen'));
const input = createInput({form, field, screen});
const store = createSaveStore();
let ended = false;
// The bytes of the last save this page made, for the download when storage refused them.
let unstoredSave = null;

// On a touch screen the phone's keyboard opens only where words are asked for; the numbers
// come from the keypad.
function openKeyboard(open) {
  field.inputMode = touch && !open ? 'none' : 'text';
  if (!ended) field.focus({preventScroll: true});
}

function showStatus(text) {
  byId('status').textContent = text;
}

function showNotice(text) {
  byId('notice').textContent = text;
  byId('notice').hidden = text === '';
}

const STORAGE_REFUSED = '这个浏览器没能保存存档：请用“下载存档”把 save.txt 存到电脑或手机上。';

function startGame() {
  ended = false;
  byId('ended').hidden = true;
  runGame({
    wasmUrl,
    screen,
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
      byId('new-game').focus();
    },
  });
}

function startNextGame() {
  input.reset();
  startGame();
  openKeyboard(false);
}

// A key wait ends on any key; once a game has ended, Enter starts the next.
document.addEventListener('keydown', (event) => {
  if (ended && event.key === 'Enter' && event.target.id !== 'new-game') {
    event.preventDefault();
    startNextGame();
  } else if (!event.isComposing && !['Tab', 'Shift', 'Control', 'Alt', 'Meta'].includes(event.key) &&
             input.keyStruck()) {
    event.preventDefault();
  }
}, true);
// A tap on the screen ends a key wait, as a key does.
byId('screen').addEventListener('click', () => input.keyStruck());

const keypad = wireKeypad(byId('keypad'), {
  field,
  send: () => (ended ? startNextGame() : form.requestSubmit()),
  proceed: () => (ended ? startNextGame() : input.keyStruck()),
  openKeyboard: () => openKeyboard(true),
});
input.onWait((kind) => keypad.showWaiting(kind));

async function savedBytes() {
  return unstoredSave ?? await store.loadFile('save.txt');
}

async function downloadSave() {
  const bytes = await savedBytes();
  if (bytes === null) {
    showStatus('还没有存档可以下载。');
    return;
  }
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytes], {type: 'text/plain'}));
  link.download = 'save.txt';
  link.click();
  URL.revokeObjectURL(link.href);
}

// The game reads no more of a save than this (its SAVE_READ_LIMIT), so no more is kept.
const SAVE_READ_LIMIT = 65 * 1024;

async function openSave(file) {
  const bytes = new Uint8Array(await file.slice(0, SAVE_READ_LIMIT).arrayBuffer());
  if (await store.storeFile('save.txt', bytes)) {
    unstoredSave = null;
    showNotice('');
    showStatus('存档已放入，在标题画面选 2 读取。');
  } else {
    unstoredSave = bytes;
    showNotice(STORAGE_REFUSED);
  }
}

const backToTheGame = () => openKeyboard(false);
byId('download').addEventListener('click', () => downloadSave().finally(backToTheGame));
byId('open').addEventListener('change', (event) => {
  const [file] = event.target.files;
  event.target.value = '';
  if (file) openSave(file).finally(backToTheGame);
});
byId('new-game').addEventListener('click', startNextGame);

store.available().then((available) => {
  if (!available) showNotice(STORAGE_REFUSED);
});

// Once the page has loaded, so that its files come first.
if ('serviceWorker' in navigator) {
  window.addEventListener('load', () => navigator.serviceWorker.register('sw.js').catch(() => {}));
}

startGame();
openKeyboard(false);
