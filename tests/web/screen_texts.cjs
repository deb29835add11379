// The screens' short texts by name, from tests/support/screen_texts.tsv, for the browser tests.
'use strict';

const fs = require('node:fs');
const path = require('node:path');

const TEXTS = Object.fromEntries(
  fs.readFileSync(path.join(__dirname, '..', 'support', 'screen_texts.tsv'), 'utf8')
    .split('\n')
    .filter((line) => line.trim() !== '' && !line.startsWith('#'))
    .map((line) => line.split('\t')));

module.exports = {TEXTS};
