// The page around the game: the screen, the input line and the keys, the save's storage and its
// download, the end of a game and the start of the next, and the offline copy of the site.
import {runGame, fetchGame} from './game.js';
import {fitScreen} from './fit_screen.js';
import {createInput} from './input.js';
import {isTouchScreen, wireKeypad} from './keypad.js';
import {createSaveStore} from './save_store.js';
import {createScreen} from './screen_view.js';
import {createTables} from './tables.js';

const byId = (id) => document.getElementById(id);
const wasmUrl = byId('game-code').href;
fetchGame(wasmUrl);

const touch = isTouchScreen();
const field = byId('answer');
const form = byId('answer-line');
const screen = createScreen(byId('screen'));
const input = createInput({form, field, screen});
const store = createSaveStore();
const tables = createTables({gb18030: document.body.dataset.tableGb18030});
let ended = false;
// ?seed=N in the address plays the game of seed N, as --seed N does in a console; the game itself
// says whether N is a seed.
const seed = new URLSearchParams(window.location.search).get('seed');
const gameArguments = seed === null ? [] : ['--seed', seed];
// The bytes of the last save this page made, for the download when storage refused them.
let unstoredSave = null;
// The record the player opened, for the next game to replay, and whether the game replays one.
let recordToReplay = null;
let replaying = false;

// On a touch screen the phone's keyboard opens only where words are asked for; the numbers
// come from the keypad.
function openKeyboard(open) {
  field.inputMode = touch && !open ? 'none' : 'text';
  if (!ended) field.focus({preventScroll: true});
}

// The on-screen keyboard opening, or the phone turned, shrinks what is visible of the page: the
// answer line and the keys stay in view (the screen keeps its own latest line in view), and so
// they do at every prompt, with the screen above or beside them.
const refitScreen = fitScreen({main: document.querySelector('main'), screen: byId('screen'),
                               keys: document.querySelector('.keys')});
// The screen with its keys first, then the answer line, which a short window may have
// scrolled out of the keys beside the screen.
function bringTheAnswerIntoView() {
  document.querySelector('.board').scrollIntoView({block: 'nearest'});
  form.scrollIntoView({block: 'nearest'});
}
window.visualViewport?.addEventListener('resize', () => {
  if (!ended) bringTheAnswerIntoView();
});

// A status is taken away by hiding it, as a notice is: emptied, it would be heard as nothing.
function showStatus(text) {
  const status = byId('status');
  if (text !== '') status.textContent = text;
  status.hidden = text === '';
}

// An alert is heard whenever it changes: a notice is touched only to show it or to take it away,
// and keeps its words when it goes.
function showNotice(text) {
  const notice = byId('notice');
  if (text !== '' && notice.textContent !== text) notice.textContent = text;
  if (notice.hidden !== (text === '')) notice.hidden = text === '';
}

const STORAGE_REFUSED = '这个浏览器没能保存存档：请用“下载存档”把 save.txt 存到电脑或手机上。';

// Whether the game's last read asked for the hero's name, and what the keypad offers for it.
let asksForName = false;
const titleChoices = JSON.parse(document.body.dataset.titleChoices);
let keysAsked = {kind: 'choice', choices: titleChoices};
// The running game, whose exports the page asks what it needs of the game's rules.
let game = null;

// A player who chooses the title's first entry before the game has loaded sees the name prompt
// at once: the build's snapshot of the game's answer to the entry's number, with the name typed
// next after it, until the game has caught up with it on its own screen.
const nameScreen = byId('name-screen');
const snapshotAnswer = nameScreen.dataset.answer;
// Only the very answer the build gave is taken for it; any other line waits for the game to read it.
input.onTypedAhead((lines) => {
  if (lines[0].trim() !== snapshotAnswer) return;
  if (lines.length === 1 && screen.cover(nameScreen.innerHTML)) openKeyboard(true);
  if (lines.length === 2) screen.answerOnTheCover(lines[1]);
});
input.onWait((kind) => {
  // Once any answers typed ahead have been taken, which happens at once.
  if (kind !== '') {
    queueMicrotask(() => {
      if (input.waitingFor() === '' || !screen.covered()) return;
      screen.uncover();
      openKeyboard(asksForName);
    });
  }
});

function startGame() {
  ended = false;
  byId('ended').hidden = true;
  const openedRecord = recordToReplay;
  recordToReplay = null;
  replaying = openedRecord !== null;
  game = runGame({
    wasmUrl,
    gameArguments: openedRecord === null ? gameArguments : ['--replay', 'opened-record.txt'],
    openedRecord,
    screen,
    input,
    store,
    tables,
    onAwait: (awaited, asked) => {
      screen.asks();
      asksForName = awaited === 'name';
      keysAsked = asksForName ? {kind: 'name'} : {kind: 'choice', choices: asked.choices};
      // The answer line holds no more of a name than the save keeps of it in ASCII.
      if (asksForName) field.maxLength = asked.wordBytes;
      else field.removeAttribute('maxlength');
      if (!screen.covered()) openKeyboard(asksForName);
    },
    onSaveRefused: (bytes) => {
      unstoredSave = bytes;
      showNotice(STORAGE_REFUSED);
    },
    // What the status said of an opened save is done with once the game reads it.
    onLoad: () => showStatus(''),
    onEnd: () => {
      ended = true;
      replaying = false;
      keypad.show({kind: 'ended'});
      byId('ended').hidden = false;
      refitScreen();
      byId('ended').scrollIntoView({block: 'nearest'});
      byId('new-game').focus({preventScroll: true});
    },
  });
}

function startNextGame() {
  input.reset();
  asksForName = false;
  keysAsked = {kind: 'choice', choices: titleChoices};
  keypad.show(keysAsked);
  startGame();
  openKeyboard(false);
}

const NO_KEY_OF_ITS_OWN = ['Tab', 'Shift', 'Control', 'Alt', 'Meta'];

// A key wait ends on any key; once a game has ended, Enter starts the next.
document.addEventListener('keydown', (event) => {
  if (ended && event.key === 'Enter' && event.target.id !== 'new-game') {
    event.preventDefault();
    startNextGame();
    return;
  }
  if (NO_KEY_OF_ITS_OWN.includes(event.key)) return;
  if (replaying && !ended) {
    event.preventDefault();
    stopReplay();
    return;
  }
  const byInputMethod = event.isComposing || event.key === 'Process' || event.keyCode === 229;
  if (input.keyStruck({composing: byInputMethod})) {
    if (!byInputMethod) event.preventDefault();
  } else if (!byInputMethod) {
    input.keyTyped();
  }
  // A character typed anywhere else (the screen after a click on it, a button, the file chooser
  // that has just closed) goes to the answer line; a space still presses the button it is on.
  const pressesAControl = event.key === ' ' && event.target !== byId('screen');
  if (event.target !== field && !ended && event.key.length === 1 && !event.ctrlKey && !event.metaKey &&
      !event.altKey && !pressesAControl) {
    field.focus({preventScroll: true});
  }
}, true);
// A tap on the screen ends a key wait, as a key does, and leaves typing with the answer line,
// unless the player has selected text there to copy.
byId('screen').addEventListener('click', () => {
  if (replaying && !ended) stopReplay();
  input.keyStruck();
  if (!ended && document.getSelection().isCollapsed) field.focus({preventScroll: true});
});

const keypad = wireKeypad(byId('keypad'), {
  field,
  send: () => (ended ? startNextGame() : form.requestSubmit()),
  proceed: () => (ended ? startNextGame() : input.keyStruck()),
  openKeyboard: () => openKeyboard(true),
});
input.onWait((kind) => {
  if (kind !== '' && !ended) bringTheAnswerIntoView();
  if (kind === 'key') keypad.show({kind: 'key'});
  if (kind === 'line') keypad.show(keysAsked);
});
keypad.show(keysAsked);

async function savedBytes() {
  return unstoredSave ?? await store.loadFile('save.txt');
}

function offerDownload(contents, name) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([contents], {type: 'text/plain'}));
  link.download = name;
  link.click();
  URL.revokeObjectURL(link.href);
}

async function downloadSave() {
  const bytes = await savedBytes();
  if (bytes === null) {
    showStatus('还没有存档可以下载。');
    return;
  }
  offerDownload(bytes, 'save.txt');
}

// The game's record of this run (its seed and every answer, one line) and its screens as text.
async function downloadFromTheGame(exported, name) {
  const running = await game;
  offerDownload(running.UTF8ToString(running[exported]()), name);
}

// A key or a tap on the screen stops a replay, as a key does at a console.
function stopReplay() {
  game.then((running) => running._talvenStopReplay());
}

// No more of a record is kept than the game reads of one.
const RECORD_READ_LIMIT = 16 * 1024 * 1024;
async function replayRecord(file) {
  recordToReplay = new Uint8Array(await file.slice(0, RECORD_READ_LIMIT).arrayBuffer());
  showStatus(`正在重放记录“${file.name}”。`);
  startNextGame();
}

// Each opened save is told apart from the last, by its file's name and a count, so that a
// screen reader says each and the page's own tests see each arrive (data-saves-opened).
let savesOpened = 0;

// No more of a save is kept than the game reads of it.
async function openSave(file) {
  const readLimit = (await game)._talvenSaveReadLimit();
  const bytes = new Uint8Array(await file.slice(0, readLimit).arrayBuffer());
  if (await store.storeFile('save.txt', bytes)) {
    unstoredSave = null;
    savesOpened += 1;
    showNotice('');
    showStatus(`存档“${file.name}”已放入（第 ${savesOpened} 个），在标题画面选 ${document.body.dataset.loadAnswer} 读取。`);
    document.body.dataset.savesOpened = String(savesOpened);
  } else {
    unstoredSave = bytes;
    showNotice(STORAGE_REFUSED);
  }
}

const backToTheGame = () => openKeyboard(asksForName);
byId('download').addEventListener('click', () => downloadSave().finally(backToTheGame));
byId('download-record').addEventListener('click', () =>
  downloadFromTheGame('_talvenRecord', 'talven-run.txt').finally(backToTheGame));
byId('download-transcript').addEventListener('click', () =>
  downloadFromTheGame('_talvenTranscript', 'talven-transcript.txt').finally(backToTheGame));
byId('replay').addEventListener('change', (event) => {
  const [file] = event.target.files;
  event.target.value = '';
  if (file) replayRecord(file).finally(backToTheGame);
});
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
