// What the browser tests share: counted checks, Chromium started as the machine allows, and a
// player's hands: reading the screen, typing at a prompt, tapping the keypad.
'use strict';

const path = require('node:path');
const {chromiumLaunchOptions} = require('../support/chromium.cjs');

// The folder the test's libraries were installed into (npm ci --prefix), by default this one.
const npmFolder = process.env.TALVEN_TEST_NPM || __dirname;
const puppeteer = require(path.join(npmFolder, 'node_modules', 'puppeteer-core'));

let passes = 0;
let failures = 0;
function check(description, holds, shown = '') {
  if (holds) {
    passes += 1;
    console.log(`ok: ${description}`);
  } else {
    failures += 1;
    console.log(`FAILED: ${description}`);
    if (shown) console.log(String(shown).replace(/^/gm, '  | '));
  }
}

function finish() {
  console.log(`${passes} passed, ${failures} failed`);
  process.exitCode = failures > 0 ? 1 : 0;
}

function launch() {
  return puppeteer.launch(chromiumLaunchOptions());
}

const pause = (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds));

// What the screen shows, as its text reads in the page.
function screen(page) {
  return page.evaluate(() => document.getElementById('screen').innerText);
}

async function shows(page, text, seconds = 15) {
  for (let waited = 0; waited < seconds * 10; waited += 1) {
    if ((await screen(page)).includes(text)) return true;
    await pause(100);
  }
  return false;
}

async function expectScreen(page, description, text) {
  check(description, await shows(page, text), await screen(page));
}

// Waits until the game waits for a line, a key or (once ended) nothing, as a player reads the
// screen before answering.
function awaitPrompt(page, kind) {
  return page.waitForFunction((wanted) => document.body.dataset.waiting === wanted, {timeout: 15000}, kind);
}

// Types as a player does: keys for ASCII, and an input method's composition for anything else,
// committed once the word is chosen.
async function typeText(page, text) {
  const session = await page.createCDPSession();
  for (const part of text.match(/[\x00-\x7e]+|[^\x00-\x7e]+/g) ?? []) {
    if (part < '\x7f') {
      await page.keyboard.type(part);
    } else {
      await session.send('Input.imeSetComposition', {text: part, selectionStart: part.length,
                                                      selectionEnd: part.length});
      await pause(50);
      await session.send('Input.insertText', {text: part});
      await pause(50);
    }
  }
  await session.detach();
}

// Answers the prompts that come one after another, each once the game asks.
async function answer(page, ...texts) {
  for (const text of texts) {
    await awaitPrompt(page, 'line');
    await typeText(page, `${text}\n`);
  }
}

async function pressAKey(page) {
  await awaitPrompt(page, 'key');
  await page.keyboard.press('x');
}

// Taps a key of the on-screen keypad by its label.
async function tapKey(page, label) {
  const [key] = await page.$$(`xpath/.//div[@id="keypad"]/button[normalize-space(text())="${label}"]`);
  if (!key) throw new Error(`no key ${label} on the keypad`);
  await key.tap();
}

async function tapAnswer(page, digits) {
  await awaitPrompt(page, 'line');
  for (const digit of digits) await tapKey(page, digit);
  await tapKey(page, '回车');
}

module.exports = {check, finish, launch, pause, screen, shows, expectScreen, awaitPrompt,
                  typeText, answer, pressAKey, tapKey, tapAnswer};
