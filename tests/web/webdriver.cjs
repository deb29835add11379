// A page in WebKitGTK's MiniBrowser, driven through WebKitWebDriver (W3C WebDriver over HTTP),
// with the few calls the engine test makes: go to an address, reload, run a function in the page,
// type into the answer line, size the window, take a screenshot.
'use strict';

const childProcess = require('node:child_process');
const fs = require('node:fs');
const net = require('node:net');

const MINIBROWSER = process.env.MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const ELEMENT = 'element-6066-11e4-a52e-4f735466cecf';
// WebDriver's code for the Enter key.
const ENTER = '\uE007';

function freePort() {
  return new Promise((resolve) => {
    const server = net.createServer().listen(0, '127.0.0.1', () => {
      const {port} = server.address();
      server.close(() => resolve(port));
    });
  });
}

async function request(base, method, path, body) {
  const response = await fetch(`${base}${path}`, {
    method,
    headers: {'Content-Type': 'application/json'},
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const {value} = await response.json();
  if (!response.ok) throw new Error(`WebDriver ${method} ${path}: ${value.error}: ${value.message}`);
  return value;
}

async function started(base) {
  for (let tries = 0; tries < 100; tries += 1) {
    try {
      await request(base, 'GET', '/status');
      return;
    } catch (notYet) {
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  }
  throw new Error('WebKitWebDriver did not start');
}

async function openWebKit() {
  const port = await freePort();
  const driver = childProcess.spawn('WebKitWebDriver', [`--port=${port}`], {stdio: 'ignore'});
  const base = `http://127.0.0.1:${port}`;
  await started(base);
  const {sessionId} = await request(base, 'POST', '/session', {capabilities: {alwaysMatch: {
    browserName: 'MiniBrowser',
    'webkitgtk:browserOptions': {binary: MINIBROWSER, args: ['--automation']},
  }}});
  const session = (method, path, body) => request(base, method, `/session/${sessionId}${path}`, body);

  async function answerLine() {
    const found = await session('POST', '/element', {using: 'css selector', value: '#answer'});
    return found[ELEMENT];
  }

  return {
    goto: (url) => session('POST', '/url', {url}),
    reload: () => session('POST', '/refresh', {}),
    evaluate: (fn, ...args) => session('POST', '/execute/sync', {script: `return (${fn})(...arguments);`, args}),
    // Waits until the fonts the page asks for have loaded, for a measurement in the player's.
    async fontsLoaded() {
      for (let waited = 0; waited < 100; waited += 1) {
        if (await this.evaluate(() => document.fonts.status) === 'loaded') return;
        await new Promise((resolve) => setTimeout(resolve, 100));
      }
      throw new Error('the page\'s fonts did not load within 10 s');
    },
    // Typed into the answer line, as the player types there; a line feed is the Enter key.
    type: async (text) => session('POST', `/element/${await answerLine()}/value`,
                                  {text: text.replaceAll('\n', ENTER)}),
    setWindow: (width, height) => session('POST', '/window/rect', {width, height}),
    screenshot: async (file) => fs.writeFileSync(file, Buffer.from(await session('GET', '/screenshot'), 'base64')),
    async close() {
      await session('DELETE', '');
      driver.kill();
    },
  };
}

module.exports = {openWebKit};
