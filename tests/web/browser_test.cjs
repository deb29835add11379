// Plays the browser build in headless Chromium: the title, a new hero named 勇者, the hero panel,
// a save that outlives a reload of the page, and a downloaded save.txt that holds the same bytes
// as the native game's save for the same hero.
// Usage: node browser_test.cjs SITE_FOLDER NPM_FOLDER NATIVE_GAME SCREENSHOT
'use strict';

const childProcess = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');

const [site, npmFolder, game, screenshot] = process.argv.slice(2);
const nativeGame = path.resolve(game);
const puppeteer = require(path.join(path.resolve(npmFolder), 'node_modules', 'puppeteer-core'));

let passes = 0;
let failures = 0;
function check(description, holds, shown = '') {
  if (holds) {
    passes += 1;
    console.log(`ok: ${description}`);
  } else {
    failures += 1;
    console.log(`FAILED: ${description}`);
    if (shown) console.log(shown.replace(/^/gm, '  | '));
  }
}

const TYPES = {'.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
               '.wasm': 'application/wasm'};
function serve(folder) {
  const server = http.createServer((request, response) => {
    const name = path.join(folder, path.normalize(decodeURIComponent(request.url.split('?')[0])));
    const file = name.endsWith(path.sep) ? path.join(name, 'index.html') : name;
    fs.readFile(file, (error, bytes) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, {'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream'});
      response.end(bytes);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// What the terminal shows, as its rows read in the page's DOM.
async function screen(page) {
  return page.evaluate(() => {
    const rows = document.querySelector('.xterm-rows');
    return rows ? rows.innerText.replace(/\u00a0/g, ' ') : '';
  });
}

async function shows(page, text, seconds = 15) {
  for (let waited = 0; waited < seconds * 10; waited += 1) {
    if ((await screen(page)).includes(text)) return true;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  return false;
}

async function expectScreen(page, description, text) {
  check(description, await shows(page, text), await screen(page));
}

// Types once the game waits for a line (or a key), as a player who reads the screen would.
async function awaitPrompt(page, kind) {
  await page.waitForFunction((wanted) => document.body.dataset.waiting === wanted, {}, kind);
}

async function answer(page, text) {
  await awaitPrompt(page, 'line');
  await page.keyboard.type(text);
  await page.keyboard.press('Enter');
}

async function pressAKey(page) {
  await awaitPrompt(page, 'key');
  await page.keyboard.press('x');
}

// The native game's save for the same hero, made in a folder of its own.
function nativeSave() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'talven-native-'));
  childProcess.execFileSync(nativeGame, [], {cwd: folder, input: '1\n勇者\n5\n0\n3\n',
                                             env: {LC_ALL: 'C.UTF-8'}});
  const bytes = fs.readFileSync(path.join(folder, 'save.txt'));
  fs.rmSync(folder, {recursive: true});
  return bytes;
}

async function downloadedSave(page, folder) {
  const session = await page.createCDPSession();
  await session.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: folder});
  await page.click('#download');
  const file = path.join(folder, 'save.txt');
  for (let waited = 0; waited < 100 && !fs.existsSync(file); waited += 1) {
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  return fs.existsSync(file) ? fs.readFileSync(file) : Buffer.alloc(0);
}

async function main() {
  const server = await serve(site);
  const address = `http://127.0.0.1:${server.address().port}/`;
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu'],
  });
  const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'talven-downloads-'));
  try {
    const page = await browser.newPage();
    page.on('pageerror', (error) => console.log(`page error: ${error.message}`));
    page.on('console', (message) => {
      if (message.type() === 'error') console.log(`page console: ${message.text()}`);
    });
    await page.setViewport({width: 1000, height: 800});
    await page.goto(address);
    await expectScreen(page, "the title shows the game's name", '【 青 岚 纪 行 】');
    await expectScreen(page, 'the title shows its menu', '1. 开始新游戏    2. 读取存档    3. 退出游戏');
    if (screenshot) await page.screenshot({path: screenshot});

    // Both answers in one go, as a quick player types them: nothing typed is lost.
    await page.click('#terminal');
    await awaitPrompt(page, 'line');
    await page.keyboard.type('1\n勇者\n');
    await expectScreen(page, 'the name typed straight after the choice arrives whole', '请输入你的角色名：勇者');
    await expectScreen(page, 'the game menu', '请输入功能编号：');
    await answer(page, '1');
    await expectScreen(page, 'the hero panel shows the typed name', '角色名：勇者');
    await expectScreen(page, 'and the starting gold', '金币：1569325056');
    await pressAKey(page);
    await expectScreen(page, 'a key leads back to the menu', '5. 保存游戏');
    await answer(page, '5');
    await expectScreen(page, 'the save says so', '存档成功！');
    await expectScreen(page, 'the menu follows', '请输入功能编号：');

    await page.reload();
    await expectScreen(page, 'after a reload the title is back', '3. 退出游戏');
    await page.click('#terminal');
    await answer(page, '2');
    await expectScreen(page, 'the save outlived the reload', '读取存档成功！');
    await expectScreen(page, 'the menu follows the load', '请输入功能编号：');
    await answer(page, '1');
    await expectScreen(page, 'the loaded hero has its name', '角色名：勇者');
    await expectScreen(page, 'and its gold', '金币：1569325056');

    const downloaded = await downloadedSave(page, downloads);
    const native = nativeSave();
    check('the downloaded save.txt holds the native game\'s bytes', downloaded.equals(native),
          `${downloaded.toString('hex')}\nagainst\n${native.toString('hex')}`);
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(downloads, {recursive: true, force: true});
  }
  console.log(`${passes} passed, ${failures} failed`);
  process.exitCode = failures > 0 ? 1 : 0;
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
