// Plays the browser build in headless Chromium, served as a static host serves it: on the
// desktop and on a touch phone, with the keyboard, the keypad and a screen reader's view, with
// and without a network, in two tabs at once, and with storage that refuses the save. A save
// downloaded from the page holds the native game's bytes for the same hero.
// Usage: node browser_test.cjs SITE_FOLDER NATIVE_GAME SCREENSHOT_FOLDER
// (the libraries from tests/web/package.json installed in the folder TALVEN_TEST_NPM names)
'use strict';

const childProcess = require('node:child_process');
const {createHash} = require('node:crypto');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const url = require('node:url');
const {serve} = require('../../web/serve.cjs');
const {TEXTS} = require('./screen_texts.cjs');
const {layoutOf, checkLayout} = require('./layout.cjs');
const {blockJoins, checkBlockJoins} = require('./seams.cjs');
const {askingInReach, answeringInReach, theEndInView, wholeOnOneLine, eachOnOneLine, LONGEST_BLOWS, ANDROID_FACES,
       PHRASES} = require('./in_view.cjs');
const {check, finish, launch, pause, screen, expectScreen, awaitPrompt, typeText, answer,
       pressAKey, tapKey, tapAnswer} = require('./harness.cjs');

const [site, game, screenshots] = process.argv.slice(2);
const nativeGame = path.resolve(game);
const npmFolder = process.env.TALVEN_TEST_NPM || __dirname;
const PHONE = {width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true};
const PHONE_SIDEWAYS = {width: 844, height: 390, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
                        isLandscape: true};

// The native game's save after INPUT, played in a folder of its own that may start with a save.
function nativeSave(input, startingSave = null) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'talven-native-'));
  if (startingSave) fs.writeFileSync(path.join(folder, 'save.txt'), startingSave);
  childProcess.execFileSync(nativeGame, [], {cwd: folder, input, env: {LC_ALL: 'C.UTF-8'}});
  const bytes = fs.readFileSync(path.join(folder, 'save.txt'));
  fs.rmSync(folder, {recursive: true});
  return bytes;
}

async function openPage(context, address, viewport = {width: 1000, height: 800}) {
  const page = await context.newPage();
  page.on('pageerror', (error) => console.log(`page error: ${error.message}`));
  await page.setViewport(viewport);
  await page.goto(address);
  await awaitPrompt(page, 'line');
  return page;
}

async function downloadedSave(page, folder) {
  const file = path.join(folder, 'save.txt');
  fs.rmSync(file, {force: true});
  const session = await page.createCDPSession();
  await session.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: folder});
  await page.click('#download');
  for (let waited = 0; waited < 100 && !fs.existsSync(file); waited += 1) await pause(100);
  return fs.existsSync(file) ? fs.readFileSync(file) : Buffer.alloc(0);
}

// The save.txt the page keeps in the browser's storage.
async function storedSave(page) {
  return Buffer.from(await page.evaluate(() => new Promise((resolve) => {
    const opening = indexedDB.open('talven');
    opening.onsuccess = () => {
      const reading = opening.result.transaction('files').objectStore('files').get('save.txt');
      reading.onsuccess = () => resolve([...reading.result]);
    };
  })));
}

function sameBytes(description, seen, expected) {
  check(description, seen.equals(expected), `${seen.toString('hex')}\nagainst\n${expected.toString('hex')}`);
}

async function savesAndLoadsAcrossAReload(browser, address, downloads) {
  console.log('== a hero saved, the page reloaded, the hero loaded and downloaded');
  const page = await openPage(browser.defaultBrowserContext(), address);
  await expectScreen(page, "the title shows the game's name", '【 青 岚 纪 行 】');
  await expectScreen(page, 'the title shows its menu', TEXTS.TITLE_MENU_ENTRIES);
  await page.screenshot({path: path.join(screenshots, 'title.png')});

  // Both answers in one go, as a quick player types them: nothing typed is lost.
  await typeText(page, '1\n勇者\n');
  await expectScreen(page, 'the name typed straight after the choice arrives whole', `${TEXTS.NAME_PROMPT}勇者`);
  await answer(page, '1');
  await expectScreen(page, 'the hero panel shows the typed name', `${TEXTS.HERO_NAME}勇者`);
  await expectScreen(page, 'and the starting gold', '金币：1569325056');
  await pressAKey(page);
  await answer(page, '5');
  await expectScreen(page, 'the save says so', TEXTS.SAVED);

  await page.reload();
  await answer(page, '2');
  await expectScreen(page, 'the save outlived the reload', TEXTS.LOADED);
  await answer(page, '1');
  await expectScreen(page, 'the loaded hero has its name and gold', `${TEXTS.HERO_NAME}勇者`);

  // The download button, then typing: the keys reach the game, not the button.
  sameBytes("the downloaded save.txt holds the native game's bytes", await downloadedSave(page, downloads),
            nativeSave('1\n勇者\n5\n0\n3\n'));
  await pressAKey(page);
  await answer(page, '2');
  await expectScreen(page, 'after the download the typed keys reach the game', TEXTS.EMPTY_BAG);
  await page.close();
}

// A page in a context of its own whose requests for files that `held` picks out wait until
// `release()`; `asked()` tells whether one was made.
async function pageHoldingFiles(browser, held) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  // No service worker, whose own fetches would pass the hold.
  await page.evaluateOnNewDocument(() => { delete Navigator.prototype.serviceWorker; });
  await page.setRequestInterception(true);
  let release;
  const released = new Promise((resolve) => { release = resolve; });
  let asked = false;
  page.on('request', async (request) => {
    if (held(request.url())) {
      asked = true;
      await released;
    }
    request.continue();
  });
  return {context, page, release, asked: () => asked};
}

// The codec's table comes after the title; a save made before it has arrived waits for it.
async function savesBeforeTheTableArrives(browser, address) {
  console.log('== a save made before the codec\'s table has arrived');
  const {context, page, release, asked} = await pageHoldingFiles(browser, (url) => url.includes('/gb18030-'));
  await page.goto(address);
  await answer(page, '1', '勇者', '5');
  await pause(1000);
  check('the page asks for the table once the game is up', asked());
  check('the save waits for it', !(await screen(page)).includes(TEXTS.SAVED), await screen(page));
  release();
  await expectScreen(page, 'and is made once it has come', TEXTS.SAVED);
  sameBytes('with the native game\'s bytes', await storedSave(page), nativeSave('1\n勇者\n5\n0\n3\n'));
  await context.close();
}

// What was typed ahead answers the prompts that follow unseen, as on a console: a rule that the
// game writes after such a prompt stands on the prompt's line, which the page ends only when the
// game does.
async function keepsAPromptsLineOpen(browser, address) {
  console.log('== a prompt answered by what was typed ahead');
  const page = await openPage(browser.defaultBrowserContext(), address);
  await answer(page, '1', '勇者', '4', 'x1\t5');
  await awaitPrompt(page, 'line');
  await expectScreen(page, 'the shop drawn again after it stands on the prompt\'s line',
                     `${TEXTS.SHOP_PROMPT}========== 冒险者商店 ==========`);
  await page.close();
}

// The game's first screen is the title the page opens with: where they are the same, the page
// leaves its own in place, so a screen reader hears the title once a load.
async function leavesTheTitleInPlace(browser, address) {
  console.log('== the first draw and the title the page opens with');
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.evaluateOnNewDocument(() => {
    window.screenChanges = 0;
    document.addEventListener('DOMContentLoaded', () => {
      new MutationObserver((changes) => { window.screenChanges += changes.length; })
        .observe(document.getElementById('screen'), {childList: true, subtree: true, characterData: true});
    });
  });
  await page.goto(address);
  await awaitPrompt(page, 'line');
  const changes = await page.evaluate(() => window.screenChanges);
  check('the title the page opened with is left as it was when the game draws the same', changes === 0,
        `${changes} changes to the screen`);
  await expectScreen(page, 'and it is the title', TEXTS.NEW_GAME_ENTRY);
  await context.close();
}

// A first 1 answered before the game has come shows the name prompt at once, the build's own
// snapshot of it, and the name typed next after it; the game then takes over without a change to
// the page, draws on it what follows (the welcome and its pause), and nothing typed is lost or
// said twice. Any other first answer waits for the game, which reads it: a full-width １ too.
async function answersAFirstOneBeforeTheGameComes(browser, address) {
  console.log('== the name prompt before the game has come');
  const WELCOME = '角色创建成功！';
  for (const [typed, covered, shownBefore, shownAfter] of [
    ['1\n', true, TEXTS.NAME_PROMPT, TEXTS.NAME_PROMPT],
    ['１\n', false, TEXTS.NEW_GAME_ENTRY, TEXTS.NAME_PROMPT],
    ['1\n\n', true, TEXTS.NAME_PROMPT, TEXTS.NAME_PROMPT],
    ['1\nAce\n', true, `${TEXTS.NAME_PROMPT}Ace`, TEXTS.MENU_PROMPT],
    ['1\n勇者\n1\n', true, `${TEXTS.NAME_PROMPT}勇者`, `${TEXTS.HERO_NAME}勇者`],
    ['2\n', false, TEXTS.NEW_GAME_ENTRY, '未找到存档文件！'],
  ]) {
    const {context, page, release} =
      await pageHoldingFiles(browser, (url) => url.includes('/talven-') && url.endsWith('.wasm'));
    // Every line the page adds to the screen, in order: what a screen reader is told.
    await page.evaluateOnNewDocument(() => {
      window.linesAdded = [];
      document.addEventListener('DOMContentLoaded', () => {
        new MutationObserver((changes) => {
          for (const change of changes) {
            for (const node of change.addedNodes) window.linesAdded.push(node.textContent);
          }
        }).observe(document.getElementById('screen'), {childList: true});
      });
    });
    await page.goto(address);
    await page.waitForFunction(() => document.getElementById('answer').isConnected);
    await page.type('#answer', typed);
    const where = JSON.stringify(typed);
    if (covered) {
      await expectScreen(page, `${where} before the game has come: ${shownBefore}`, shownBefore);
    } else {
      await pause(500);
      check(`${where} before the game has come: the title still`, (await screen(page)).includes(TEXTS.NEW_GAME_ENTRY),
            await screen(page));
    }
    const marked = await page.evaluate(() => {
      const last = document.getElementById('screen').lastElementChild;
      last.keptByThePage = true;
      return document.body.dataset.waiting ?? '';
    });
    check(`${where}: the game has not come yet`, marked === '', marked);
    release();
    await expectScreen(page, `${where} once it has: ${shownAfter}`, shownAfter);
    await page.waitForFunction(() => document.body.dataset.waiting);
    const added = await page.evaluate(() => window.linesAdded);
    if (covered) {
      const prompts = added.filter((line) => line.includes(TEXTS.NAME_PROMPT)).length;
      check(`${where}: the name prompt is put on the screen once`, prompts === 1, added.join('\n'));
    }
    if (typed.startsWith('1\nAce')) {
      check(`${where}: the welcome is on the page, in its pause, before the menu`,
            added.some((line) => line.includes(WELCOME)), added.join('\n'));
    }
    if (typed === '1\n') {
      const kept = await page.evaluate(() => document.getElementById('screen').lastElementChild.keptByThePage === true);
      check('the game took over the same prompt, left in place', kept);
      await answer(page, '勇者', '1');
      await expectScreen(page, 'and the name typed there arrives', `${TEXTS.HERO_NAME}勇者`);
    }
    await context.close();
  }
}

// Opens FILE through the page's chooser, and waits until the page has kept it: the count of
// saves it has taken in goes up, whatever its status said before.
async function openSaveFile(page, file) {
  const before = await page.evaluate(() => Number(document.body.dataset.savesOpened ?? 0));
  const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#open')]);
  await chooser.accept([file]);
  await page.waitForFunction((count) => Number(document.body.dataset.savesOpened ?? 0) > count, {}, before);
}

async function keepsANameOutsideGbk(browser, address, downloads) {
  console.log('== a native save with a name outside GBK, opened, loaded and saved again');
  const native = nativeSave('2\n5\n0\n3\n', Buffer.from('d3c2d5df9439fc36200d0a3520383020313220360d0a3020312037203020', 'hex'));
  const page = await openPage(browser.defaultBrowserContext(), address);
  const file = path.join(downloads, 'opened.txt');
  fs.writeFileSync(file, native);
  await openSaveFile(page, file);
  await answer(page, '2', '1');
  await expectScreen(page, 'the name outside GBK reads right', `${TEXTS.HERO_NAME}勇者😀`);
  await pressAKey(page);
  await answer(page, '5');
  await expectScreen(page, 'the save says so', TEXTS.SAVED);
  sameBytes('the page writes it back as the native game does', await downloadedSave(page, downloads), native);
  await page.close();
}

// Every run of the corpus (tests/replays) opened on the page and replayed to its end: the
// transcript the page downloads is the one the native game played, and no replay touched the
// player's save. The page's timers run at once here, so that the replays take no time.
async function replaysTheCorpus(browser, address, downloads) {
  console.log('== the corpus of recorded runs, replayed on the page');
  const corpus = path.join(__dirname, '..', 'replays');
  const runs = fs.readFileSync(path.join(corpus, 'transcripts.sha256'), 'utf8').trim().split('\n')
    .map((line) => line.split(/\s+/));
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.evaluateOnNewDocument(() => {
    const later = window.setTimeout;
    window.setTimeout = (run, milliseconds, ...rest) => later(run, 0, ...rest);
  });
  await page.goto(address);
  await awaitPrompt(page, 'line');
  const folder = fs.mkdtempSync(path.join(downloads, 'replays-'));
  const session = await page.createCDPSession();
  await session.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: folder, browserContextId: context.id});
  const transcript = path.join(folder, 'talven-transcript.txt');
  await page.click('#records summary');
  const differing = [];
  for (const [digest, name] of runs) {
    await page.$eval('#ended', (ended) => { ended.hidden = true; });
    await (await page.$('#replay')).uploadFile(path.join(corpus, name));
    await page.waitForSelector('#ended:not([hidden])', {timeout: 15000});
    fs.rmSync(transcript, {force: true});
    await page.click('#download-transcript');
    for (let waited = 0; waited < 100 && !fs.existsSync(transcript); waited += 1) await pause(50);
    const seen = fs.existsSync(transcript) ? fs.readFileSync(transcript) : Buffer.alloc(0);
    if (createHash('sha256').update(seen).digest('hex') !== digest) differing.push(name);
  }
  check(`each of the ${runs.length} replays shows the screens its run played`, differing.length === 0,
        differing.join(' '));
  check('and none of them kept a save in the player\'s storage', await page.evaluate(() => new Promise((resolve) => {
    const opening = indexedDB.open('talven');
    opening.onsuccess = () => {
      const reading = opening.result.transaction('files').objectStore('files').get('save.txt');
      reading.onsuccess = () => resolve(reading.result === undefined);
    };
    opening.onerror = () => resolve(true);
  })));
  await context.close();
}

// A replay plays with the page's own time, and a key stops it where it is: the record looks at
// the hero panel twelve times before it goes back to the title and quits.
async function stopsAReplayWithAKey(browser, address, downloads) {
  console.log('== a replay on the page, stopped by a key');
  const record = path.join(downloads, 'long-run.txt');
  fs.writeFileSync(record, `talven-run 1 seed=0 1 Knight${' 1'.repeat(12)} 0 3\n`);
  const page = await openPage(browser.defaultBrowserContext(), address);
  await (await page.$('#replay')).uploadFile(record);
  await expectScreen(page, 'the replay types the name itself', `${TEXTS.NAME_PROMPT}Knight`);
  await expectScreen(page, 'and reaches the hero panel', `${TEXTS.HERO_NAME}Knight`);
  await page.keyboard.press('x');
  await page.waitForSelector('#ended:not([hidden])', {timeout: 60000});
  const shown = await screen(page);
  check('a key stops it where it is: the game ends on a hero panel, not at the title',
        shown.includes(TEXTS.HERO_NAME) && !shown.includes(TEXTS.QUIT_ENTRY), shown);
  await page.close();
}

// The rows of tests/support/seed_draws.tsv: a seed and the monsters its first encounters meet.
function seedDraws() {
  return fs.readFileSync(path.join(__dirname, '../support/seed_draws.tsv'), 'utf8').split('\n')
    .filter((line) => line !== '' && !line.startsWith('#'))
    .map((line) => {
      const [seed, monsters] = line.split('\t');
      return {seed, monsters: monsters.split(' ')};
    });
}

// A hero too strong to lose, and far from its next level: every fight is one blow.
const ONE_BLOW_HERO = 'Strong\r\n80 80 1000 1000\r\n0 10 0 0\r\n';

// Each fight of a run, from its first line to its rewards.
function fightsIn(text) {
  return [...text.matchAll(/^遭遇了【[^\n]*$[\s\S]*?^获得经验：[^\n]*$/gm)].map(([fight]) => fight);
}

// The native game's fights for this seed, the strong hero loaded.
function nativeFights(seed, fights) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'talven-native-'));
  fs.writeFileSync(path.join(folder, 'save.txt'), ONE_BLOW_HERO);
  const output = childProcess.execFileSync(nativeGame, ['--seed', seed], {
    cwd: folder, input: `2\n3\n${'1\n'.repeat(fights)}`, env: {LC_ALL: 'C.UTF-8', TALVEN_PAUSES: 'record'},
    stdio: ['pipe', 'pipe', 'ignore']});
  fs.rmSync(folder, {recursive: true});
  return fightsIn(output.toString('utf8'));
}

// ?seed=N plays the seed's run: the table's monsters, and each fight line for line as the
// native game fights it. The seeds play side by side, each in a context of its own.
async function playsASeed(browser, address, downloads, {seed, monsters}) {
  const context = await browser.createBrowserContext();
  const page = await openPage(context, `${address}?seed=${seed}`);
  const file = path.join(downloads, `strong-${seed}.txt`);
  fs.writeFileSync(file, ONE_BLOW_HERO);
  await openSaveFile(page, file);
  await answer(page, '2', '3');
  const fights = [];
  for (let fight = 0; fight < monsters.length; fight += 1) {
    await answer(page, '1');
    await awaitPrompt(page, 'key');
    fights.push(...fightsIn(await screen(page)));
    await pressAKey(page);
  }
  const met = fights.map((fight) => fight.match(/^遭遇了【(.*)】！/)[1]);
  check(`seed ${seed} meets ${monsters.join(' ')}`, met.join(' ') === monsters.join(' '), met.join(' '));
  const native = nativeFights(seed, monsters.length);
  check(`and fights as the native game does, line for line`, fights.join('\n') === native.join('\n'),
        `page:\n${fights.join('\n')}\nnative:\n${native.join('\n')}`);
  await context.close();
}

async function playsTheSeeds(browser, address, downloads) {
  console.log('== each seed of the table, in the address');
  await Promise.all(seedDraws().map((row) => playsASeed(browser, address, downloads, row)));
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.goto(`${address}?seed=-1`);
  await expectScreen(page, 'a seed that is no number is refused in words', '种子必须是 0 到 4294967295 之间的整数');
  await context.close();
}

// The rows of tests/support/odd_names.tsv: a name's bytes in save.txt and the name shown.
function oddNames() {
  return fs.readFileSync(path.join(__dirname, '../support/odd_names.tsv'), 'utf8').split('\n')
    .filter((row) => row && !row.startsWith('#'))
    .map((row) => {
      const [hex, shown] = row.split('\t');
      return {bytes: Buffer.from(hex.replaceAll(' ', ''), 'hex'), shown};
    });
}

async function readsOddNamesAsNatively(browser, address, downloads) {
  console.log('== names with malformed or rare bytes, opened and loaded as the native game loads them');
  const page = await openPage(browser.defaultBrowserContext(), address);
  const file = path.join(downloads, 'odd.txt');
  const statuses = [];
  const statusShown = () => page.evaluate(() => !document.getElementById('status').hidden);
  for (const {bytes, shown} of oddNames()) {
    const save = Buffer.concat([bytes, Buffer.from('\r\n1 2 3 4\r\n5 6 7 0\r\n')]);
    fs.writeFileSync(file, save);
    await openSaveFile(page, file);
    if (await statusShown()) statuses.push(await page.evaluate(() => document.getElementById('status').textContent));
    await answer(page, '2', '1');
    await awaitPrompt(page, 'key');
    check('the opened save\'s status goes once it is loaded', !(await statusShown()));
    await expectScreen(page, `${bytes.toString('hex')} shows as ${shown}`, `${TEXTS.HERO_NAME}${shown}\n`);
    await pressAKey(page);
    await answer(page, '5');
    await expectScreen(page, 'and saves', TEXTS.SAVED);
    sameBytes(`${bytes.toString('hex')} is saved again as the native game saves it`,
              await downloadedSave(page, downloads), nativeSave('2\n5\n0\n3\n', save));
    await answer(page, '0');
    await expectScreen(page, 'back at the title', TEXTS.NEW_GAME_ENTRY);
  }
  check('each opened save has a status of its own', new Set(statuses).size === oddNames().length,
        statuses.join('\n'));
  // A large file is kept only as far as the game reads it.
  fs.writeFileSync(file, Buffer.alloc(3 << 20, 'A'));
  await openSaveFile(page, file);
  const kept = (await storedSave(page)).length;
  check('an opened save of 3 MiB is kept to the 65 KiB the game reads', kept === 65 * 1024, `${kept} bytes kept`);
  await page.close();
}

async function endsAndStartsAgain(browser, address) {
  console.log('== quitting, then a new game by Enter and by the button');
  const page = await openPage(browser.defaultBrowserContext(), address);
  await answer(page, '3');
  await page.waitForSelector('#ended:not([hidden])');
  const ending = await page.$eval('#ended', (element) => element.innerText);
  check('the page says that the game has ended', ending.includes('游戏已结束'), ending);
  await page.keyboard.press('Enter');
  await awaitPrompt(page, 'line');
  await expectScreen(page, 'Enter starts a new game at the title', TEXTS.QUIT_ENTRY);
  check('and the end notice is gone', await page.$eval('#ended', (element) => element.hidden));
  await answer(page, '3');
  await page.waitForSelector('#ended:not([hidden])');
  await page.click('#new-game');
  await answer(page, '1');
  await expectScreen(page, 'the button starts one too, and it plays', TEXTS.NAME_PROMPT);
  await page.close();
}

async function playsOnAPhoneByTouch(browser, address) {
  console.log('== a phone, played by taps alone');
  const page = await openPage(browser.defaultBrowserContext(), address, PHONE);
  const fitsOf = () => page.evaluate(() => ({
    pageWidth: document.documentElement.scrollWidth,
    screenWidth: document.documentElement.clientWidth,
    screenFits: document.getElementById('screen').scrollWidth <= document.getElementById('screen').clientWidth,
    keypadShown: getComputedStyle(document.getElementById('keypad')).display !== 'none',
    keypadBottom: document.getElementById('keypad').getBoundingClientRect().bottom,
    windowHeight: window.innerHeight,
  }));
  const layout = await fitsOf();
  check('nothing is wider than the screen', layout.pageWidth <= layout.screenWidth && layout.screenFits,
        JSON.stringify(layout));
  check('the keypad shows, whole on the screen', layout.keypadShown && layout.keypadBottom <= layout.windowHeight,
        JSON.stringify(layout));
  await page.screenshot({path: path.join(screenshots, 'phone-title.png')});
  // The keys the keypad shows, by their labels.
  const keysShown = () => page.$$eval('#keypad button', (keys) =>
    keys.filter((key) => key.offsetParent !== null).map((key) => key.textContent).join(' '));
  check('at the title the keys are the menu\'s numbers', await keysShown() === '1 2 3 退格 回车 键盘', await keysShown());

  await tapAnswer(page, '1');
  await awaitPrompt(page, 'line');
  check('at the name prompt the phone\'s keyboard may open', await page.evaluate(() =>
    document.activeElement.id === 'answer' && document.activeElement.inputMode === 'text'));
  check('and no digit is offered: the phone\'s keyboard types the name', await keysShown() === '回车 键盘',
        await keysShown());
  check('whose bound is the save\'s', await page.$eval('#answer', (field) => field.maxLength) === 65536);
  await typeText(page, '7');
  await tapKey(page, '回车');
  await awaitPrompt(page, 'line');
  check('at the game menu the keys are its numbers, 0 to 5', await keysShown() === '1 2 3 4 5 退格 0 回车 键盘',
        await keysShown());
  await tapAnswer(page, '1');
  await expectScreen(page, 'the taps reach the hero panel', `${TEXTS.HERO_NAME}7`);
  check('at a number prompt the keypad types, not the phone\'s keyboard', await page.evaluate(() =>
    document.getElementById('answer').inputMode === 'none'));
  await page.screenshot({path: path.join(screenshots, 'phone-panel.png')});
  await awaitPrompt(page, 'key');
  check('at a key wait 继续 is the one key', await keysShown() === '继续', await keysShown());
  await page.tap('#screen');
  await expectScreen(page, 'a tap on the screen ends the key wait', TEXTS.MENU_PROMPT);
  await tapAnswer(page, '1');
  await awaitPrompt(page, 'key');
  await tapKey(page, '继续');
  await expectScreen(page, 'so does 继续', TEXTS.MENU_PROMPT);

  await page.setViewport(PHONE_SIDEWAYS);
  await tapAnswer(page, '1');
  await awaitPrompt(page, 'key');
  const sideways = await page.evaluate(() => {
    const keys = [...document.querySelectorAll('#keypad button')].filter((key) => !key.hidden);
    return {
      pageWidth: document.documentElement.scrollWidth,
      screenWidth: document.documentElement.clientWidth,
      labelsFit: keys.every((key) => key.scrollWidth <= key.clientWidth && key.getClientRects().length === 1 &&
                                     key.offsetHeight < 2.5 * parseFloat(getComputedStyle(key).fontSize) + 8),
    };
  });
  check('held sideways the page fits the width', sideways.pageWidth <= sideways.screenWidth, JSON.stringify(sideways));
  check('and the keypad\'s labels fit their keys', sideways.labelsFit, JSON.stringify(sideways));
  await page.screenshot({path: path.join(screenshots, 'phone-sideways-panel.png')});
  await page.close();
}

// Every way a browser enters text types it exactly once: keys, an input method's composition,
// a word committed whole (as phone keyboards and dictation send it), pasted text.
async function typesEveryWay(browser, address) {
  console.log('== keys, composition, a committed word and a paste at the name prompt');
  const page = await openPage(browser.defaultBrowserContext(), address);
  await answer(page, '1');
  await awaitPrompt(page, 'line');
  await page.keyboard.type('Ab');
  const session = await page.createCDPSession();
  await session.send('Input.imeSetComposition', {text: '勇', selectionStart: 1, selectionEnd: 1});
  await session.send('Input.insertText', {text: '勇'});
  await session.send('Input.insertText', {text: '者'});  // no composition: a phone keyboard's word
  await page.evaluate(() => document.execCommand('insertText', false, '丙'));  // as a paste inserts
  await page.keyboard.press('Enter');
  await answer(page, '1');
  await expectScreen(page, 'each typed once', `${TEXTS.HERO_NAME}Ab勇者丙\n`);
  await page.close();
}

// A click on the screen leaves typing with the game, unless it selected text to copy.
async function typingFollowsThePlayer(browser, address) {
  console.log('== a click on the screen, a selection made there, and typing after each');
  const page = await openPage(browser.defaultBrowserContext(), address);
  await page.click('#screen');
  await typeText(page, '1\n');
  await expectScreen(page, 'keys typed after a click on the screen reach the game', TEXTS.NAME_PROMPT);
  const line = await page.$('#screen .line');
  const box = await line.boundingBox();
  await page.mouse.move(box.x + 2, box.y + box.height / 2);
  await page.mouse.down();
  await page.mouse.move(box.x + box.width - 2, box.y + box.height / 2, {steps: 5});
  await page.mouse.up();
  const selected = await page.evaluate(() => document.getSelection().toString());
  check('text on the screen can still be selected', selected.includes('='), selected);
  await typeText(page, 'Knight\n');
  await expectScreen(page, 'and typing after a selection reaches the game too', '角色创建成功！');
  await page.close();
}

// A screen that is never cleared keeps only its latest lines.
async function keepsTheScreenBounded(browser, address) {
  console.log('== the shop answered 400 times');
  const page = await openPage(browser.defaultBrowserContext(), address);
  await answer(page, '1', 'Knight', '4');
  await awaitPrompt(page, 'line');
  await page.keyboard.type('9\n'.repeat(400));
  // The game waits again once every answer typed ahead is taken.
  await page.waitForFunction((prompt) => document.body.dataset.waiting === 'line' &&
    document.getElementById('screen').lastElementChild.textContent === prompt, {timeout: 60000}, TEXTS.SHOP_PROMPT);
  const kept = await page.evaluate(() => ({
    lines: document.getElementById('screen').childElementCount,
    last: document.getElementById('screen').lastElementChild.textContent,
  }));
  check('the screen keeps at most 300 lines, the latest prompt last', kept.lines <= 300 && kept.last === TEXTS.SHOP_PROMPT,
        JSON.stringify(kept));
  await answer(page, '0');
  await expectScreen(page, 'and the game goes on', TEXTS.MENU_PROMPT);
  await page.close();
}

// A key wait ends on the key that opens an input method's composition, and the composition does
// not follow the player to the next prompt; the next composition is the player's own.
async function dropsACompositionAtAKeyWait(browser, address) {
  console.log('== a composition started at a key wait');
  const page = await openPage(browser.defaultBrowserContext(), address);
  await answer(page, '1', 'Knight', '1');
  await awaitPrompt(page, 'key');
  const session = await page.createCDPSession();
  await session.send('Input.imeSetComposition', {text: 'a', selectionStart: 1, selectionEnd: 1});
  await awaitPrompt(page, 'line');
  await expectScreen(page, 'the composition ends the key wait', TEXTS.MENU_PROMPT);
  await pause(200);
  const field = await page.$eval('#answer', (element) => element.value);
  check('and leaves the answer line empty', field === '', JSON.stringify(field));
  await answer(page, '0', '1', '勇者', '1');
  await expectScreen(page, 'a name composed afterwards is kept whole', `${TEXTS.HERO_NAME}勇者`);
  await session.detach();
  await page.close();
}

async function keyboardAndZoom(browser, address) {
  console.log('== Tab through the page and back, reduced motion, zoom');
  const page = await openPage(browser.defaultBrowserContext(), address);
  const focusOrder = async (backwards, count) => {
    const order = [];
    for (let i = 0; i < count; i += 1) {
      if (backwards) await page.keyboard.down('Shift');
      await page.keyboard.press('Tab');
      if (backwards) await page.keyboard.up('Shift');
      order.push(await page.evaluate(() => {
        const focused = document.activeElement;
        const visible = focused !== document.body && getComputedStyle(focused).outlineStyle !== 'none';
        return `${focused.id || focused.tagName.toLowerCase()}${visible ? '' : '(unseen)'}`;
      }));
    }
    return order;
  };
  const forwards = await focusOrder(false, 5);
  check('Tab reaches the download and open buttons, its focus seen', forwards.includes('download') &&
        forwards.includes('open') && !forwards.some((name) => name.endsWith('(unseen)') && name !== 'body(unseen)'),
        forwards.join(' '));
  const backwards = await focusOrder(true, 5);
  check('and Shift+Tab comes back', backwards.includes('answer') || backwards.includes('screen'), backwards.join(' '));

  await page.emulateMediaFeatures([{name: 'prefers-reduced-motion', value: 'reduce'}]);
  await answer(page, '1');
  check('with reduced motion nothing moves by itself', await page.evaluate(() => document.getAnimations().length === 0));

  for (const [description, viewport] of [['200 % on a 390 px phone', {...PHONE, width: 195, height: 422, deviceScaleFactor: 4}],
                                         ['320 CSS px', {width: 320, height: 640}]]) {
    await page.setViewport(viewport);
    await page.reload();
    await awaitPrompt(page, 'line');
    const readable = await page.evaluate((entry) => {
      const screenBox = document.getElementById('screen');
      screenBox.scrollLeft = screenBox.scrollWidth;
      const menu = [...screenBox.querySelectorAll('.line')].find((line) => line.textContent.includes(entry));
      const box = screenBox.getBoundingClientRect();
      const end = menu.getBoundingClientRect();
      // What can be read: the characters, not the spaces that hang at the end of a broken row.
      const range = document.createRange();
      const walker = document.createTreeWalker(menu, NodeFilter.SHOW_TEXT);
      let [left, right] = [Infinity, -Infinity];
      for (let node = walker.nextNode(); node !== null; node = walker.nextNode()) {
        for (let offset = 0; offset < node.length; offset += 1) {
          if (/\s/.test(node.data[offset])) continue;
          range.setStart(node, offset);
          range.setEnd(node, offset + 1);
          const character = range.getBoundingClientRect();
          [left, right] = [Math.min(left, character.left), Math.max(right, character.right)];
        }
      }
      return {fits: right <= box.right + 1 && left >= box.left - screenBox.scrollWidth, right,
              boxRight: box.right, pageWidth: document.documentElement.scrollWidth, width: window.innerWidth, end: end.right};
    }, TEXTS.QUIT_ENTRY);
    check(`at ${description} every line can be read within the screen`,
          readable.fits && readable.pageWidth <= readable.width + 1, JSON.stringify(readable));
  }
  await page.close();
}

// The windows a player reads the page in: phones both ways, a small phone (or 150 % zoom), a
// phone at 200 % zoom, which is short (twelve lines and the keys cannot both fit), and a desktop.
const WINDOWS = [
  ['a phone upright', PHONE, {}],
  ['a phone sideways', PHONE_SIDEWAYS, {}],
  ['320 × 568', {...PHONE, width: 320, height: 568}, {}],
  ['a phone at 200 %', {...PHONE, width: 195, height: 422, deviceScaleFactor: 4}, {short: true}],
  ['a desktop', {width: 1000, height: 800}, {}],
];

async function readsAtEverySize(browser, address) {
  console.log('== the title, the hero panel and the end at every size of window');
  const page = await openPage(browser.defaultBrowserContext(), address);
  for (const [where, viewport, size] of WINDOWS) {
    await page.setViewport(viewport);
    await page.reload();
    await awaitPrompt(page, 'line');
    checkLayout(`${where}, the title`, await layoutOf(page), size);
    for (const words of PHRASES) {
      check(`${where}, the title: "${words}" is not broken inside`, await page.evaluate(wholeOnOneLine, words));
    }
    // The logo seen as a player scrolled back to it sees it, and the latest line followed again.
    const shot = path.join(screenshots, `size-${viewport.width}x${viewport.height}-title.png`);
    await page.evaluate(() => document.querySelector('#screen .picture').scrollIntoView());
    await page.screenshot({path: shot});
    checkBlockJoins(`${where}, the title`, shot, await page.evaluate(blockJoins));
    await page.evaluate(() => { const screen = document.getElementById('screen'); screen.scrollTop = screen.scrollHeight; });
    await answer(page, '1', 'Knight', '1');
    await awaitPrompt(page, 'key');
    checkLayout(`${where}, the hero panel`, await layoutOf(page), size);
    // The key the wait asks for, where there are keys, and the line that asks, both in the window.
    const inReach = await page.evaluate(askingInReach);
    check(`${where}, the hero panel: 继续, where there are keys, is in the window`, inReach.key);
    check(`${where}, the hero panel: and so is the line that asks for it`, inReach.seen);
    await page.keyboard.press('x');
    // A prompt after a clear, under a few lines: the map.
    await answer(page, '3');
    await awaitPrompt(page, 'line');
    const answering = await page.evaluate(answeringInReach, 'keys');
    check(`${where}, the map: its prompt is in the window`, answering.seen, JSON.stringify(answering));
    check(`${where}, the map: and so is what answers it`, answering.answer, JSON.stringify(answering));
    await answer(page, '0', '0', '3');
    await page.waitForSelector('#ended:not([hidden])');
    const ended = await layoutOf(page);
    check(`${where}, the end: nothing overlaps`, ended.overlaps.length === 0, JSON.stringify(ended));
    const notice = await page.evaluate(() => {
      const box = document.getElementById('ended').getBoundingClientRect();
      return {top: box.top, bottom: box.bottom, window: window.innerHeight};
    });
    check(`${where}, the end notice is in view`, notice.top >= -1 && notice.bottom <= notice.window + 1,
          JSON.stringify(notice));
  }
  await page.close();
}

// The phone's keyboard opens at the name prompt and leaves the page the window above it
// (300 px upright, 200 px sideways, taken from the window here): the prompt and the input line
// stay in it, and the screen with them.
async function keepsThePromptAboveTheKeyboard(browser, address) {
  for (const [held, viewport, keyboard] of [['upright', PHONE, 300], ['sideways', PHONE_SIDEWAYS, 200]]) {
    console.log(`== the name prompt above the keyboard, a phone held ${held}`);
    const page = await openPage(browser.defaultBrowserContext(), address, viewport);
    await tapAnswer(page, '1');
    await expectScreen(page, `${held}: the name prompt`, TEXTS.NAME_PROMPT);
    await page.setViewport({...viewport, height: viewport.height - keyboard});
    // The page answers the shorter window by fitting itself to it: until it has (or five seconds).
    const fitted = `(() => { const reach = (${answeringInReach})('field');
      const screen = document.getElementById('screen').getBoundingClientRect();
      return reach.seen && reach.answer && screen.top >= -1 && screen.bottom <= window.innerHeight + 1; })()`;
    await page.waitForFunction(fitted, {timeout: 5000}).catch(() => {});
    const answering = await page.evaluate(answeringInReach, 'field');
    check(`${held}, the keyboard open: the name prompt is in the window`, answering.seen, JSON.stringify(answering));
    check(`${held}, the keyboard open: and so is the input line`, answering.answer, JSON.stringify(answering));
    checkLayout(`${held}, the keyboard open`, await layoutOf(page), {short: true});
    await page.close();
  }
}

async function endsOnAPhone(browser, address) {
  for (const [held, viewport] of [['upright', PHONE], ['sideways', PHONE_SIDEWAYS]]) {
    console.log(`== the end of a game on a phone held ${held}`);
    const page = await openPage(browser.defaultBrowserContext(), address, viewport);
    for (const next of ['Enter', 'the button']) {
      await tapAnswer(page, '3');
      await page.waitForSelector('#ended:not([hidden])');
      check(`${held}, the end: no key is offered but the button`, await page.$$eval('#keypad button',
        (keys) => keys.every((key) => key.offsetParent === null)));
      // The notice shrinks the screen above it: its latest line stays in view.
      const end = await page.evaluate(theEndInView);
      check(`${held}, the end notice and its button are in view`, end.notice);
      check(`${held}, and so is the screen's latest line`, end.line <= end.screen + 1,
            `it ends at ${end.line} px, the screen at ${end.screen} px`);
      if (next === 'the button') await page.tap('#new-game');
      else await page.keyboard.press(next);
      await awaitPrompt(page, 'line');
      await expectScreen(page, `${held}, ${next} starts the next game`, TEXTS.QUIT_ENTRY);
    }
    await page.close();
  }
}

// At 320 CSS px a blow of the fight stands on one line, and a line breaks between the entries
// of a menu and the words of a phrase, not inside them.
async function fitsTheNarrowestPhone(browser, address) {
  console.log('== 320 CSS px, upright and sideways: blows on one line, lines broken at their spaces');
  // The blows as the game writes them, in the page's own markup for them.
  const {linesMarkup} = await import(url.pathToFileURL(path.join(__dirname, '../../web/src/screen_text.js')));
  for (const [where, viewport] of [['320 × 568', {width: 320, height: 568}],
                                   ['568 × 320, a phone sideways', {...PHONE_SIDEWAYS, width: 568, height: 320}]]) {
    const page = await openPage(browser.defaultBrowserContext(), address, viewport);
    await expectScreen(page, `${where}: the title`, TEXTS.QUIT_ENTRY);
    for (const words of PHRASES) {
      check(`${where}: "${words}" is not broken inside`, await page.evaluate(wholeOnOneLine, words));
    }
    for (const [faces, style] of [['the faces the page names', ''], ["an Android phone's faces", ANDROID_FACES]]) {
      const added = style === '' ? null : await page.addStyleTag({content: style});
      const blows = await page.evaluate(eachOnOneLine, LONGEST_BLOWS.map(linesMarkup));
      check(`${where}, in ${faces}: each of the longest blows stands on one line`, blows.every(Boolean),
            LONGEST_BLOWS.filter((blow, index) => !blows[index]).join(''));
      await added?.evaluate((element) => element.remove());
    }
    await page.close();
  }
}

async function readsToAScreenReader(browser, address) {
  console.log('== what a screen reader and an accessibility checker see');
  const page = await openPage(browser.defaultBrowserContext(), address);
  let tree = '';
  for (let tries = 0; tries < 50 && !tree.includes('开始新游戏'); tries += 1) {
    await pause(100);
    tree = JSON.stringify(await page.accessibility.snapshot({interestingOnly: false}));
  }
  check('the title menu line is in the accessibility tree', tree.includes('开始新游戏'), tree.slice(0, 2000));
  const pictures = await page.evaluate(() => [...document.querySelectorAll('#screen [role=img]')]
    .map((picture) => picture.getAttribute('aria-label')));
  check('the logo is one image, named 青岚纪行', pictures.length === 1 && pictures[0] === '青岚纪行', pictures.join(', '));
  const heard = JSON.stringify(await page.accessibility.snapshot());
  check('and a screen reader meets none of its glyphs', !heard.includes('█') && !heard.includes('╗'), heard.slice(0, 2000));
  check('not even browsing the whole tree', !tree.includes('█') && !tree.includes('╗'), tree.slice(0, 2000));
  const opening = tree.match(/打开存档/g) ?? [];
  check('打开存档 is met once, as the field it names', opening.length === 1, tree);
  await page.addScriptTag({path: path.join(npmFolder, 'node_modules', 'axe-core', 'axe.min.js')});
  // In the system's light setting and in its dark one: each has the contrast axe asks for.
  for (const scheme of ['light', 'dark']) {
    await page.emulateMediaFeatures([{name: 'prefers-color-scheme', value: scheme}]);
    const violations = await page.evaluate(async () => (await window.axe.run()).violations
      .map((violation) => `${violation.id}: ${violation.nodes.map((node) => node.target).join(' ')}`));
    check(`axe-core finds no violation, ${scheme}`, violations.length === 0, violations.join('\n'));
  }
  const background = await page.evaluate(() => getComputedStyle(document.getElementById('screen')).backgroundColor);
  check('and the dark setting gives the dark page', background === 'rgb(0, 0, 0)', background);
  const session = await page.createCDPSession();
  const {installabilityErrors} = await session.send('Page.getInstallabilityErrors');
  check('Chromium can install the page as an app', installabilityErrors.length === 0,
        JSON.stringify(installabilityErrors));
  await page.close();
}

// A screen reader in the page (a virtual one, which hears what a real one would) must hear the
// title's menu, the name prompt, every blow of a fight, the level-up and the defeat, each once
// and in order.
async function virtualScreenReader() {
  const esbuild = require(path.join(npmFolder, 'node_modules', 'esbuild'));
  const built = await esbuild.build({
    stdin: {contents: "import {virtual} from '@guidepup/virtual-screen-reader'; window.virtualScreenReader = virtual;",
            resolveDir: npmFolder},
    nodePaths: [path.join(npmFolder, 'node_modules')],
    bundle: true, format: 'iife', platform: 'browser', write: false, logLevel: 'error',
  });
  return built.outputFiles[0].text;
}

async function openAndLoad(page, downloads, save) {
  const file = path.join(downloads, 'heard.txt');
  fs.writeFileSync(file, save);
  await openSaveFile(page, file);
  await answer(page, '2');
}

async function isHeardByAScreenReader(browser, address, downloads) {
  console.log('== what a screen reader hears');
  const page = await openPage(browser.defaultBrowserContext(), address);
  await page.addScriptTag({content: await virtualScreenReader()});
  await page.evaluate(() => {
    // Every line the screen shows, as it is added: what the reader must hear.
    window.shownLines = [];
    new MutationObserver((changes) => {
      for (const change of changes) {
        for (const node of change.addedNodes) {
          if (node.nodeType === Node.ELEMENT_NODE) window.shownLines.push(node.innerText);
        }
      }
    }).observe(document.getElementById('screen'), {childList: true});
    return window.virtualScreenReader.start({container: document.body});
  });
  await answer(page, '1');
  await awaitPrompt(page, 'line');
  await page.evaluate(() => { document.getElementById('answer').value = ''; });
  await answer(page, '甲', '0');
  // One blow wins any fight and brings a level; then a hero who falls at the first blow.
  await openAndLoad(page, downloads, 'Victor\r\n1 1 1000 0\r\n79 1 0 0\r\n');
  await answer(page, '3', '1');
  await pressAKey(page);
  await answer(page, '0', '0');
  await openAndLoad(page, downloads, 'Loser\r\n1 1 1 0\r\n0 1 0 0\r\n');
  await answer(page, '3', '1');
  await page.waitForSelector('#ended:not([hidden])', {timeout: 30000});
  const shown = await page.evaluate(() => window.shownLines);
  const heard = await page.evaluate(async () => {
    await new Promise((resolve) => setTimeout(resolve, 500));
    return window.virtualScreenReader.spokenPhraseLog();
  });
  // A screen reader says a run of spaces as one.
  const spoken = (text) => text.replace(/\s+/g, ' ').trim();
  const blows = shown.filter((line) => line.includes('造成')).map(spoken);
  const expected = [TEXTS.NAME_PROMPT, `${TEXTS.NEW_GAME_ENTRY} 2. 读取存档 ${TEXTS.QUIT_ENTRY}`, blows[0], '升级成功',
                    ...blows.slice(1), '你被击败了...游戏结束', '游戏已结束'];
  let at = 0;
  const missing = [];
  for (const line of expected) {
    const found = heard.findIndex((phrase, index) => index >= at && spoken(phrase).includes(line));
    if (found < 0) missing.push(line);
    else at = found + 1;
  }
  check('it hears the menu, the prompt, every blow, the level-up, the defeat and the end, in order',
        missing.length === 0,
        `missing: ${missing.join(' | ')}\nheard:\n${heard.join('\n')}`);
  const twice = blows.filter((line) => heard.filter((phrase) => spoken(phrase).includes(line)).length !== 1);
  check('each blow once', twice.length === 0, twice.join('\n'));
  check('in Chinese only', !heard.some((phrase) => /too much|output|announce/i.test(phrase)), heard.join('\n'));
  check('and nothing empty, opening a save included',
        !heard.some((phrase) => phrase.replace(/^(polite|assertive):/, '').trim() === ''), heard.join('\n'));
  await page.evaluate(() => window.virtualScreenReader.stop());
  await page.close();
}

// A first visit, from a server of its own, until the service worker has kept the site.
async function visitOnce(browser) {
  const server = await serve(site);
  const context = await browser.createBrowserContext();
  const page = await openPage(context, `http://127.0.0.1:${server.address().port}/`);
  await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.ready;
    while (registration.active.state !== 'activated') await new Promise((resolve) => setTimeout(resolve, 50));
  });
  return {server, context, page};
}

// A cold load, the service worker's copy of the site included, brings each file over the wire
// once: what the service worker keeps of the page comes from the browser's cache, revalidated
// where the page is checked anew. And each file carries its validators.
async function fetchesEachFileOnce(browser) {
  console.log('== a first visit fetches each file once');
  const {server, context, page} = await visitOnce(browser);
  await page.waitForFunction(() => document.body.dataset.waiting === 'line');
  const whole = server.answered.filter((answer) => answer.status === 200).map((answer) => answer.path);
  const twice = whole.filter((file, index) => whole.indexOf(file) !== index);
  check('no file is sent whole twice', twice.length === 0, JSON.stringify(server.answered));
  const address = `http://127.0.0.1:${server.address().port}`;
  const unvalidated = [];
  for (const file of new Set(whole)) {
    const {headers} = await fetch(address + file, {method: 'HEAD'});
    if (!headers.get('etag') || !headers.get('last-modified')) unvalidated.push(file);
  }
  check('and every file has an ETag and a Last-Modified', unvalidated.length === 0, unvalidated.join(', '));
  await context.close();
  server.closeAllConnections();
  server.close();
}

async function playsOffline(browser) {
  console.log('== after one visit, with the server gone');
  const {server, context, page} = await visitOnce(browser);
  server.closeAllConnections();
  await new Promise((resolve) => server.close(resolve));
  await page.reload();
  await answer(page, '1');
  await expectScreen(page, 'the page loads and plays without a network', TEXTS.NAME_PROMPT);
  await context.close();
}

async function playsWhenTheHostFails(browser) {
  console.log('== after one visit, with the host answering 503');
  const {server, context, page} = await visitOnce(browser);
  server.removeAllListeners('request');
  let failed = 0;
  server.on('request', (request, response) => {
    failed += 1;
    response.writeHead(503, {'Content-Type': 'text/plain'}).end('Service Unavailable');
  });
  await page.reload();
  check('the host was asked and answered 503', failed > 0, `${failed} requests`);
  await answer(page, '1');
  await expectScreen(page, 'the kept page loads and plays', TEXTS.NAME_PROMPT);
  await context.close();
  server.closeAllConnections();
  await new Promise((resolve) => server.close(resolve));
}

async function twoTabs(browser, address) {
  console.log('== two tabs: one saves, the other idles at a prompt');
  const context = await browser.createBrowserContext();
  const saver = await openPage(context, address);
  const idler = await openPage(context, address);
  await answer(idler, '1', '乙');
  await saver.bringToFront();
  await answer(saver, '1', '甲', '5');
  await expectScreen(saver, 'the first tab saves', TEXTS.SAVED);
  // The idle tab reaches prompts after that save; it must not write its own hero back.
  await idler.bringToFront();
  await answer(idler, '1');
  await pressAKey(idler);
  await awaitPrompt(idler, 'line');
  await idler.reload();
  await answer(idler, '2', '1');
  await expectScreen(idler, "a reload loads the saving tab's hero", `${TEXTS.HERO_NAME}甲`);
  await context.close();
}

// The page's first version kept its save through Emscripten's IDBFS; a player's hero from then
// loads still.
async function readsASaveOfTheFirstPage(browser, address) {
  console.log('== a save kept by the first version of the page');
  const context = await browser.createBrowserContext();
  const page = await openPage(context, address);
  await page.evaluate((bytes) => new Promise((resolve, reject) => {
    const opening = indexedDB.open('/talven', 21);
    opening.onupgradeneeded = () => opening.result.createObjectStore('FILE_DATA');
    opening.onerror = () => reject(opening.error);
    opening.onsuccess = () => {
      const writing = opening.result.transaction('FILE_DATA', 'readwrite');
      writing.objectStore('FILE_DATA').put({timestamp: new Date(), mode: 33206, contents: new Uint8Array(bytes)},
                                           '/talven/save.txt');
      writing.oncomplete = () => resolve();
    };
  }), [...Buffer.from('Elder\r\n80 80 12 6\r\n0 3 500 1\r\n')]);
  await answer(page, '2', '1');
  await expectScreen(page, 'the old save loads', `${TEXTS.HERO_NAME}Elder`);
  await context.close();
}

async function storageThatRefuses(browser, address) {
  console.log('== storage with no room, and no storage at all');
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const session = await page.createCDPSession();
  await session.send('Storage.overrideQuotaForOrigin', {origin: new URL(address).origin, quotaSize: 1});
  await page.goto(address);
  await answer(page, '1', 'Knight', '5');
  // Watched until the menu comes back at its prompt: a success line would stand under the menu
  // for the length of its pause.
  let shown = '';
  let everShown = '';
  for (let waited = 0; waited < 150 && !shown.trimEnd().endsWith(TEXTS.MENU_PROMPT); waited += 1) {
    await pause(100);
    shown = await screen(page);
    everShown += shown;
  }
  check('a refused save does not say it saved', !everShown.includes(TEXTS.SAVED), shown);
  check('the game goes on at the menu', shown.trimEnd().endsWith(TEXTS.MENU_PROMPT), shown);
  const notice = await page.$eval('#notice', (element) => (element.hidden ? '' : element.textContent));
  check('the page says the save could not be kept', notice.includes('没能保存存档'), notice);
  await answer(page, '1');
  await expectScreen(page, 'and play goes on', `${TEXTS.HERO_NAME}Knight`);
  await context.close();

  const bare = await browser.createBrowserContext();
  const withoutStorage = await bare.newPage();
  await withoutStorage.evaluateOnNewDocument(() => {
    Object.defineProperty(window, 'indexedDB', {value: undefined});
  });
  await withoutStorage.goto(address);
  await answer(withoutStorage, '1', 'Knight');
  await expectScreen(withoutStorage, 'without IndexedDB the game still plays', TEXTS.MENU_PROMPT);
  check('and the page says why no save will be kept',
        (await withoutStorage.$eval('#notice', (element) => element.textContent)).includes('没能保存存档'));
  await bare.close();
}

async function saysItNeedsScripts(browser, address) {
  console.log('== a browser with JavaScript off');
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setJavaScriptEnabled(false);
  await page.goto(address);
  const shown = await page.evaluate(() => document.body.innerText);
  check('the page says that the game needs JavaScript', shown.includes('这个游戏要用 JavaScript'), shown);
  check('the title is still there to read', shown.includes(TEXTS.QUIT_ENTRY), shown);
  const offered = await page.$$eval('#answer, #keypad button, #download',
    (elements) => elements.filter((element) => element.offsetParent !== null).length);
  check('and no key that could not reach the game is offered', offered === 0, `${offered} shown`);
  await context.close();
}

async function main() {
  const server = await serve(site);
  const address = `http://127.0.0.1:${server.address().port}/`;
  const browser = await launch();
  const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'talven-downloads-'));
  fs.mkdirSync(screenshots, {recursive: true});
  // TALVEN_WEB_ONLY=name runs that part alone, while working on it.
  const parts = [
    () => savesAndLoadsAcrossAReload(browser, address, downloads),
    () => replaysTheCorpus(browser, address, downloads),
    () => stopsAReplayWithAKey(browser, address, downloads),
    () => savesBeforeTheTableArrives(browser, address),
    () => leavesTheTitleInPlace(browser, address),
    () => keepsAPromptsLineOpen(browser, address),
    () => answersAFirstOneBeforeTheGameComes(browser, address),
    () => keepsANameOutsideGbk(browser, address, downloads),
    () => readsOddNamesAsNatively(browser, address, downloads),
    () => playsTheSeeds(browser, address, downloads),
    () => endsAndStartsAgain(browser, address),
    () => saysItNeedsScripts(browser, address),
    () => playsOnAPhoneByTouch(browser, address),
    () => typesEveryWay(browser, address),
    () => typingFollowsThePlayer(browser, address),
    () => keepsTheScreenBounded(browser, address),
    () => dropsACompositionAtAKeyWait(browser, address),
    () => keyboardAndZoom(browser, address),
    () => endsOnAPhone(browser, address),
    () => readsAtEverySize(browser, address),
    () => fitsTheNarrowestPhone(browser, address),
    () => keepsThePromptAboveTheKeyboard(browser, address),
    () => fetchesEachFileOnce(browser),
    () => readsToAScreenReader(browser, address),
    () => isHeardByAScreenReader(browser, address, downloads),
    () => twoTabs(browser, address),
    () => readsASaveOfTheFirstPage(browser, address),
    () => storageThatRefuses(browser, address),
    () => playsOffline(browser),
    () => playsWhenTheHostFails(browser),
  ].filter((part) => !process.env.TALVEN_WEB_ONLY || part.toString().includes(process.env.TALVEN_WEB_ONLY));
  try {
    for (const part of parts) await part();
  } finally {
    await browser.close();
    server.closeAllConnections();
    server.close();
    fs.rmSync(downloads, {recursive: true, force: true});
  }
  finish();
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
