// The page's cold load (a browser context of its own, so an empty cache), served with its
// compressed twins as a static host serves it: the bytes on the wire in all, counted where the
// server sends them, the service worker's copy of the site included, those that have arrived by
// the name prompt, and the time until the title is on
// the screen, on a slow phone (the CPU four times
// slower; "Fast 3G": 562.5 ms latency, 1.44 Mbit/s down, 675 kbit/s up) and on the desktop
// (no throttling), the median of seven cold loads each; then Lighthouse's mobile audit; and the
// WebAssembly's bytes, and its brotli twin's, which a host serves to a browser that takes it.
// Usage: node page_benchmark.cjs SITE_FOLDER NPM_FOLDER
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const {serve} = require('../../web/serve.cjs');
const {chromiumLaunchOptions} = require('../../tests/support/chromium.cjs');

const [site, npmFolder] = process.argv.slice(2);
const load = (name) => require(path.join(path.resolve(npmFolder), 'node_modules', name));
const puppeteer = load('puppeteer-core');

const RUNS = 7;
const PROFILES = {
  'slow phone': {
    cpu: 4,
    network: {offline: false, latency: 562.5, downloadThroughput: 1.44e6 / 8, uploadThroughput: 675e3 / 8},
    viewport: {width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true},
  },
  desktop: {cpu: 1, network: null, viewport: {width: 1000, height: 800}},
};

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// Marks the moment the title's menu line is in the page, and the moment the name prompt is, from
// the start of the navigation.
function markTitle() {
  const shows = (text) => document.getElementById('screen')?.textContent.includes(text);
  new MutationObserver(() => {
    if (window.titleShownAt === undefined && shows('1. 开始新游戏')) window.titleShownAt = performance.now();
    if (window.namePromptAt === undefined && shows('请输入你的角色名')) window.namePromptAt = performance.now();
  }).observe(document, {subtree: true, childList: true, characterData: true});
}

async function coldLoad(browser, server, address, profile) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const session = await page.createCDPSession();
  await session.send('Network.enable');
  if (profile.network) await session.send('Network.emulateNetworkConditions', profile.network);
  await session.send('Emulation.setCPUThrottlingRate', {rate: profile.cpu});
  await page.setViewport(profile.viewport);
  const sentBefore = server.bytesSent();
  // What has arrived by the name prompt, as the browser counts it: the emulated network holds
  // back what the server has already sent.
  let arrived = 0;
  session.on('Network.loadingFinished', (event) => { arrived += event.encodedDataLength; });
  await page.evaluateOnNewDocument(markTitle);
  const navigation = page.goto(address);
  // The player answers 1 as soon as there is a line to type it into.
  await page.waitForSelector('#answer');
  await page.type('#answer', '1\n');
  await page.waitForFunction(() => window.namePromptAt !== undefined, {timeout: 60000});
  const bytesToNamePrompt = arrived;
  const seconds = (await page.evaluate(() => window.titleShownAt)) / 1000;
  const namePrompt = (await page.evaluate(() => window.namePromptAt)) / 1000;
  await navigation;
  // What the page loads once the title is up (the service worker's copy of the site) counts too.
  await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.ready;
    while (registration.active.state !== 'activated') await new Promise((resolve) => setTimeout(resolve, 50));
  });
  const bytes = server.bytesSent() - sentBefore;
  await context.close();
  return {bytes, bytesToNamePrompt, seconds, namePrompt};
}

async function lighthouseScores(browser, address) {
  const lighthouse = (await import(path.join(path.resolve(npmFolder), 'node_modules', 'lighthouse', 'core', 'index.js'))).default;
  const port = Number(new URL(browser.wsEndpoint()).port);
  const result = await lighthouse(address, {port, output: 'json', logLevel: 'error',
    onlyCategories: ['performance', 'accessibility', 'best-practices']});
  const {categories, audits} = result.lhr;
  // What keeps a category from 100, by the audits it weighs.
  const shortOf = Object.values(categories).flatMap((category) => category.auditRefs
    .filter((ref) => ref.weight > 0 && audits[ref.id].score !== null && audits[ref.id].score < 1)
    .map((ref) => `${ref.id} ${audits[ref.id].displayValue ?? audits[ref.id].score}`));
  return {...Object.fromEntries(Object.entries(categories).map(([name, category]) => [name, Math.round(category.score * 100)])),
          cls: audits['cumulative-layout-shift'].numericValue, shortOf};
}

function webAssemblyBytes() {
  const [wasm] = fs.readdirSync(site).filter((file) => file.endsWith('.wasm'));
  const size = (file) => fs.statSync(path.join(site, file)).size;
  return `WebAssembly: ${size(wasm)} bytes, ${size(`${wasm}.br`)} as its brotli twin`;
}

async function main() {
  console.log(webAssemblyBytes());
  const server = await serve(site);
  const address = `http://127.0.0.1:${server.address().port}/`;
  const browser = await puppeteer.launch(chromiumLaunchOptions(['--remote-debugging-port=0']));
  try {
    for (const [name, profile] of Object.entries(PROFILES)) {
      const loads = [];
      for (let run = 0; run < RUNS; run += 1) loads.push(await coldLoad(browser, server, address, profile));
      console.log(`${name}: title on the screen after ${median(loads.map((l) => l.seconds)).toFixed(2)} s, ` +
                  `the name prompt after ${median(loads.map((l) => l.namePrompt)).toFixed(2)} s ` +
                  `(medians of ${RUNS}); ${median(loads.map((l) => l.bytesToNamePrompt))} bytes on the wire by then, ` +
                  `${median(loads.map((l) => l.bytes))} in all`);
    }
    const scores = await lighthouseScores(browser, address);
    const {cls, shortOf, ...categories} = scores;
    console.log(`Lighthouse, mobile: ${Object.entries(categories).map(([name, score]) => `${name} ${score}`).join(', ')}; ` +
                `layout shift ${cls}${shortOf.length > 0 ? `; short of 100: ${shortOf.join(', ')}` : ''}`);
  } finally {
    await browser.close();
    server.closeAllConnections();
    server.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
