// Plays the page in the other engines a player may meet it in: Firefox (Debian's firefox-esr,
// through puppeteer's WebDriver BiDi) and WebKit, the engine of every iPhone browser (WebKitGTK's
// MiniBrowser through WebKitWebDriver, which needs a display). In each: the title, a name, the
// hero panel and its key wait, a save, a reload and a load, a fight, and the layout at a phone's
// widths (WebKitGTK's window is at least 447 px wide).
// Usage: node engines_test.cjs SITE_FOLDER SCREENSHOT_FOLDER ENGINE... (firefox, webkit)
'use strict';

const path = require('node:path');
const url = require('node:url');
const {serve} = require('../../web/serve.cjs');
const {TEXTS} = require('./screen_texts.cjs');
const {check, finish, pause} = require('./harness.cjs');
const {measure, checkLayout} = require('./layout.cjs');
const {blockJoins, checkBlockJoins} = require('./seams.cjs');
const {askingInReach, theEndInView, wholeOnOneLine, eachOnOneLine, LONGEST_BLOWS, ANDROID_FACES,
       PHRASES} = require('./in_view.cjs');
const {openWebKit} = require('./webdriver.cjs');

const npmFolder = process.env.TALVEN_TEST_NPM || __dirname;
const puppeteer = require(path.join(npmFolder, 'node_modules', 'puppeteer-core'));

const [site, screenshots, ...engines] = process.argv.slice(2);

async function openFirefox() {
  const browser = await puppeteer.launch({browser: 'firefox', executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr',
                                          headless: true});
  const page = await browser.newPage();
  return {
    goto: (url) => page.goto(url),
    reload: () => page.reload(),
    evaluate: (fn, ...args) => page.evaluate(fn, ...args),
    fontsLoaded: () => page.evaluate(() => document.fonts.ready.then(() => undefined)),
    type: async (text) => {
      await page.focus('#answer');
      await page.keyboard.type(text);
    },
    setWindow: (width, height) => page.setViewport({width, height}),
    screenshot: (file) => page.screenshot({path: file}),
    close: () => browser.close(),
  };
}

const OPEN = {firefox: openFirefox, webkit: openWebKit};
// The phone widths each engine can be given, with a height as tall as a phone's.
const WINDOWS = {
  firefox: [[390, 844], [844, 390], [320, 568]],
  webkit: [[447, 844], [844, 447]],
};

const screenText = (driver) => driver.evaluate(() => document.getElementById('screen').innerText);

async function waitFor(driver, description, holds, seconds = 15) {
  for (let waited = 0; waited < seconds * 10; waited += 1) {
    if (await holds()) return true;
    await pause(100);
  }
  check(description, false, await screenText(driver));
  return false;
}

// Until the game waits for a line or a key.
function awaitPrompt(driver, kind) {
  return waitFor(driver, `the game waits for a ${kind}`,
                 async () => (await driver.evaluate(() => document.body.dataset.waiting)) === kind);
}

async function answerWith(driver, kind, text) {
  await awaitPrompt(driver, kind);
  await driver.type(text);
}

async function expectScreen(driver, description, text) {
  if (await waitFor(driver, description, async () => (await screenText(driver)).includes(text))) check(description, true);
}

async function plays(engine, driver, address) {
  await driver.goto(address);
  await expectScreen(driver, `${engine}: the title`, TEXTS.TITLE_MENU_ENTRIES);
  await answerWith(driver, 'line', '1\n');
  await answerWith(driver, 'line', '勇者\n');
  await answerWith(driver, 'line', '1\n');
  await expectScreen(driver, `${engine}: the hero panel with the typed name`, `${TEXTS.HERO_NAME}勇者`);
  await answerWith(driver, 'key', 'x');
  await answerWith(driver, 'line', '5\n');
  await expectScreen(driver, `${engine}: the key wait ended and the hero saved`, TEXTS.SAVED);
  await answerWith(driver, 'line', '0\n');
  await driver.reload();
  await answerWith(driver, 'line', '2\n');
  await expectScreen(driver, `${engine}: the save outlived a reload and loads`, TEXTS.LOADED);
  await answerWith(driver, 'line', '1\n');
  await expectScreen(driver, `${engine}: the loaded hero has its name`, `${TEXTS.HERO_NAME}勇者`);
  await answerWith(driver, 'key', 'x');
  await answerWith(driver, 'line', '3\n');
  await answerWith(driver, 'line', '1\n');
  await expectScreen(driver, `${engine}: a fight, blow by blow`, '点伤害！');
  await driver.screenshot(path.join(screenshots, `${engine}-fight.png`));
}

async function readsAtAPhonesWidths(engine, driver, address) {
  const {linesMarkup} = await import(url.pathToFileURL(path.join(__dirname, '../../web/src/screen_text.js')));
  for (const [width, height] of WINDOWS[engine]) {
    const where = `${engine} at ${width} × ${height}`;
    await driver.setWindow(width, height);
    await driver.goto(address);
    await awaitPrompt(driver, 'line');
    checkLayout(`${where}, the title`, (await driver.fontsLoaded(), await driver.evaluate(measure)));
    for (const words of PHRASES) {
      check(`${where}, the title: "${words}" is not broken inside`, await driver.evaluate(wholeOnOneLine, words));
    }
    for (const [faces, style] of [['the faces the page names', ''], ["an Android phone's faces", ANDROID_FACES]]) {
      await driver.evaluate((css) => {
        document.getElementById('android-faces')?.remove();
        if (css !== '') document.head.insertAdjacentHTML('beforeend', `<style id="android-faces">${css}</style>`);
      }, style);
      await driver.fontsLoaded();
      const blows = await driver.evaluate(eachOnOneLine, LONGEST_BLOWS.map(linesMarkup));
      check(`${where}, in ${faces}: the longest blows each on one line`, blows.every(Boolean), JSON.stringify(blows));
    }
    await driver.evaluate(() => document.getElementById('android-faces')?.remove());
    const shot = path.join(screenshots, `${engine}-${width}x${height}-title.png`);
    await driver.screenshot(shot);
    checkBlockJoins(`${engine} at ${width} × ${height}, the title`, shot, await driver.evaluate(blockJoins));
    await answerWith(driver, 'line', '1\n');
    await answerWith(driver, 'line', 'Knight\n');
    await answerWith(driver, 'line', '1\n');
    await waitFor(driver, 'the hero panel', async () => (await screenText(driver)).includes(`${TEXTS.HERO_NAME}Knight`));
    checkLayout(`${where}, the hero panel`, (await driver.fontsLoaded(), await driver.evaluate(measure)));
    await driver.screenshot(path.join(screenshots, `${engine}-${width}x${height}-panel.png`));
    const reach = await driver.evaluate(askingInReach);
    check(`${where}, the hero panel: the line asking for a key is in the window`, reach.seen && reach.key);
    await answerWith(driver, 'key', 'x');
    await answerWith(driver, 'line', '0\n');
    await answerWith(driver, 'line', '3\n');
    await waitFor(driver, 'the end notice', () => driver.evaluate(() => !document.getElementById('ended').hidden));
    const end = await driver.evaluate(theEndInView);
    check(`${where}, the end: the notice and its button in view`, end.notice, JSON.stringify(end));
    check(`${where}, the end: and the screen's latest line`, end.line <= end.screen + 1, JSON.stringify(end));
  }
}

async function main() {
  const server = await serve(path.resolve(site));
  const address = `http://127.0.0.1:${server.address().port}/`;
  try {
    for (const engine of engines) {
      console.log(`== ${engine}: a game played, and the layout at a phone's widths`);
      const driver = await OPEN[engine]();
      try {
        await plays(engine, driver, address);
        await readsAtAPhonesWidths(engine, driver, address);
      } finally {
        await driver.close();
      }
    }
  } finally {
    server.closeAllConnections();
    server.close();
  }
  finish();
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
