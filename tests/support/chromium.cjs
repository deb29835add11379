// How the browser tests and the page's benchmark start Chromium: Debian's, or the one CHROMIUM
// names, headless, with nothing of its own going to the network.
'use strict';

function chromiumLaunchOptions(extraArgs = []) {
  // Chromium refuses to start as root without this; the players' browsers keep their sandbox.
  const asRoot = process.getuid?.() === 0;
  return {
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--disable-gpu', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', ...extraArgs,
           ...(asRoot ? ['--no-sandbox'] : [])],
  };
}

module.exports = {chromiumLaunchOptions};
