// Writes the site: the page's modules and the game's glue bundled and minified with esbuild, the
// style sheet likewise, both written into the page with the title screen as the game itself
// writes it (played here, in Node, up to its first prompt), every file but the page and its
// service worker named for its content so that a host may cache it for good, and a gzip and a
// brotli twin beside each text file and the WebAssembly, for a host that serves them as they are.
// The name prompt that the game shows for a first 1 is in the page too, likewise.
// The GB18030 codec's largest table is a file of its own, which the page fetches after the title:
// the binary that tools/make_gb18030_tables.cpp writes beside the source the native build compiles.
// Usage: node build.mjs SOURCE_FOLDER NPM_FOLDER GAME_FOLDER ICON_FOLDER TWO_BYTE_DELTAS PAGE_SEAM SITE_FOLDER
import {createHash} from 'node:crypto';
import fs from 'node:fs';
import {createRequire} from 'node:module';
import path from 'node:path';
import {pathToFileURL} from 'node:url';
import zlib from 'node:zlib';
import {GAME_CALL_NAMES, gameCalls} from './src/game_calls.js';
import {linesMarkup, menuMarkup, pictureMarkup, promptMarkup, ruleMarkup} from './src/screen_text.js';

const [source, npm, game, icons, twoByteDeltas, pageSeam, site] = process.argv.slice(2).map((folder) => path.resolve(folder));
const esbuild = createRequire(path.join(npm, 'package.json'))('esbuild');

checkGameCalls();
fs.rmSync(site, {recursive: true, force: true});
fs.mkdirSync(site, {recursive: true});

// Names in the templates ({{page.js}}) and the hashed names they stand for.
const names = {};

function contentName(name, bytes) {
  const hash = createHash('sha256').update(bytes).digest('hex').slice(0, 12);
  const extension = path.extname(name);
  return `${path.basename(name, extension)}-${hash}${extension}`;
}

function emit(name, bytes, {hashed = true} = {}) {
  const file = hashed ? contentName(name, bytes) : name;
  fs.writeFileSync(path.join(site, file), bytes);
  names[name] = file;
}

// {{name}} is a file's hashed name; {{inline:name}} is text written into the page itself.
const inline = {};
function filledIn(template) {
  return template.replace(/\{\{(inline:)?([^}]+)\}\}/g, (whole, inlined, name) => {
    const table = inlined ? inline : names;
    if (!(name in table)) throw new Error(`nothing is named ${whole}`);
    return table[name];
  });
}

// The seam's calls of the page (Module.talven.<name> in page_seam-web.cpp) are the ones
// game_calls.js gives: a call on one side only is a page that breaks at the first screen using it.
function checkGameCalls() {
  const called = new Set([...fs.readFileSync(pageSeam, 'utf8').matchAll(/Module\.talven\.(\w+)/g)].map((call) => call[1]));
  const given = new Set(GAME_CALL_NAMES);
  const missing = [...called].filter((name) => !given.has(name));
  const unused = [...given].filter((name) => !called.has(name));
  if (missing.length > 0) throw new Error(`the game calls ${missing.join(', ')}, which web/src/game_calls.js does not give`);
  if (unused.length > 0) throw new Error(`web/src/game_calls.js gives ${unused.join(', ')}, which the game never calls`);
}

// What the game shows when it asks for its next answer after `answers`, as the page's markup
// (with none, its own title screen), the menus it declared on the way and what that answer is
// asked for (a choice's numbers); or, where it asks for the save first, that it loads. The
// answers are echoed as the page echoes them.
async function screenAfter(answers) {
  const {default: createTalven} = await import(pathToFileURL(path.join(game, 'talven.mjs')).href);
  let shown = '';
  const menus = [];
  const left = [...answers];
  const asked = new Promise((resolve) => {
    const never = () => new Promise(() => {});
    const screen = {
      writeLines: (text) => { shown += linesMarkup(text); },
      writeRule: (length, title) => { shown += ruleMarkup(length, title); },
      writeMenu: (layout, entries) => {
        menus.push(entries);
        shown += menuMarkup(layout, entries);
      },
      writePrompt: (text) => { shown += promptMarkup(text); },
      writePicture: (name, picture) => { shown += pictureMarkup(name, picture); },
      clear: () => { shown = ''; },
    };
    let answering = null;
    const readLine = () => {
      if (left.length === 0) {
        resolve({shown, menus, answering, loads: false});
        return never();
      }
      const line = `${left.shift()}\n`;
      screen.writeLines(line);
      return Promise.resolve(line);
    };
    const talven = gameCalls({
      screen, input: {readLine, waitForKey: never}, store: {storeFile: never, loadFile: () => {
        resolve({shown, menus, answering: null, loads: true});
        return never();
      }},
      tables: {fetchTable: never}, onAwait: (awaited, asked) => { answering = asked; }, onSaveRefused: () => {},
      onLoad: () => {}, onEnd: () => resolve({shown, menus, answering: null, loads: false}),
    });
    createTalven({talven, instantiateWasm: (imports, receive) => {
      WebAssembly.instantiate(fs.readFileSync(path.join(game, 'talven.wasm')), imports)
        .then(({instance, module}) => receive(instance, module));
      return {};
    }});
  });
  return asked;
}

async function bundle(entry, options) {
  const built = await esbuild.build({
    entryPoints: [path.join(source, entry)],
    bundle: true,
    minify: true,
    write: false,
    legalComments: 'none',
    nodePaths: [path.join(npm, 'node_modules')],
    logLevel: 'warning',
    ...options,
  });
  return built.outputFiles[0].contents;
}

const iconFiles = {
  'icon.svg': 'talven.svg',
  'icon-192.png': 'talven-192.png',
  'icon-512.png': 'talven-512.png',
  'icon-maskable-512.png': 'talven-maskable-512.png',
};
for (const [name, file] of Object.entries(iconFiles)) emit(name, fs.readFileSync(path.join(icons, file)));
emit('manifest.webmanifest', filledIn(fs.readFileSync(path.join(source, 'manifest.webmanifest'), 'utf8')));
emit('talven.wasm', fs.readFileSync(path.join(game, 'talven.wasm')));
emit('gb18030.bin', fs.readFileSync(twoByteDeltas));
// The scripts are written into the page too: on a slow phone that saves a round trip before the
// game can answer (measured: the name prompt 1.46 s against 1.53 s with page.js beside it).
const pageScript = new TextDecoder().decode(await bundle('src/main.js', {
  format: 'esm',
  target: 'es2020',
  alias: {'talven-game': path.join(game, 'talven.mjs')},
  // The game's glue looks for Node's modules only where it runs in Node, which it never does here.
  external: ['fs', 'path', 'crypto', 'module'],
}));
inline['page.js'] = pageScript.trim().replaceAll('</script', '<\\/script');
inline['fit_title.js'] = new TextDecoder().decode(await bundle('src/fit_title.js', {format: 'iife'})).trim();
inline['page.css'] = new TextDecoder().decode(await bundle('src/page.css', {loader: {'.css': 'css'}})).trim();
const title = await screenAfter([]);
inline.title = title.shown;
// The name prompt, for a player who chooses the title's first entry before the game has come
// (main.js): the screen the game shows for the entry's number, which the page is told.
const [newGame] = title.menus[0];
inline.nameScreenAnswer = String(newGame.number);
inline.nameScreen = (await screenAfter([inline.nameScreenAnswer])).shown;
// The keys the title's menu takes, and the entry that loads the save, for the page's sentence.
inline.titleChoices = JSON.stringify(title.answering.choices).replaceAll('"', '&quot;');
// The keypad as the title asks: its digits outside the menu's numbers, and 继续, hidden from the
// start, as keypad.js hides them at every prompt.
const KEYPAD = [['1', '1'], ['2', '2'], ['3', '3'], ['4', '4'], ['5', '5'], ['6', '6'], ['7', '7'], ['8', '8'], ['9', '9'],
                ['Backspace', '退格'], ['0', '0'], ['Enter', '回车'], ['Continue', '继续', 'wide'], ['Keyboard', '键盘', 'wide']];
const {lowest, highest} = title.answering.choices;
const hiddenAtTheTitle = (key) => key === 'Continue' || (/^\d$/.test(key) && (Number(key) < lowest || Number(key) > highest));
inline.keypad = KEYPAD.map(([key, label, wide]) => `<button type="button" data-key="${key}"${wide ? ` class="${wide}"` : ''}` +
  `${hiddenAtTheTitle(key) ? ' hidden' : ''}>${label}</button>`).join('');
const entriesLoading = [];
for (const entry of title.menus[0]) {
  if ((await screenAfter([String(entry.number)])).loads) entriesLoading.push(entry.number);
}
if (entriesLoading.length !== 1) throw new Error(`the title has ${entriesLoading.length} entries that load the save, not one`);
inline.loadAnswer = String(entriesLoading[0]);
emit('index.html', filledIn(fs.readFileSync(path.join(source, 'index.html'), 'utf8')), {hashed: false});

// The service worker keeps every file the page loads, for this version; the version changes
// with any file. The PNG icons are for the app's installation, which keeps its own copy.
// The codec's table is kept once the game first asks for it (a save, a load, a long name), not
// with the rest: a visit that never saves does without its bytes.
const keptWhenFetched = [names['gb18030.bin']];
const kept = ['./', ...Object.values(names)
  .filter((file) => file !== 'index.html' && !file.endsWith('.png') && !keptWhenFetched.includes(file)).sort()];
const version = createHash('sha256');
for (const file of Object.values(names).sort()) version.update(file).update(fs.readFileSync(path.join(site, file)));
names.version = version.digest('hex').slice(0, 16);
names.files = JSON.stringify(kept);
names.keptWhenFetched = JSON.stringify(keptWhenFetched);
emit('sw.js', (await esbuild.transform(filledIn(fs.readFileSync(path.join(source, 'src/service_worker.js'), 'utf8')),
                                       {minify: true, loader: 'js'})).code, {hashed: false});

const COMPRESSED = new Set(['.html', '.js', '.css', '.wasm', '.bin', '.json', '.webmanifest', '.svg']);
for (const file of fs.readdirSync(site).sort()) {
  if (!COMPRESSED.has(path.extname(file))) continue;
  const bytes = fs.readFileSync(path.join(site, file));
  fs.writeFileSync(path.join(site, `${file}.gz`), zlib.gzipSync(bytes, {level: 9}));
  fs.writeFileSync(path.join(site, `${file}.br`), zlib.brotliCompressSync(bytes, {
    params: {[zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length},
  }));
}
