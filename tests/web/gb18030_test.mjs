// The page's GB18030 encoder against the native game's codec (glibc's iconv) for every Unicode
// scalar value: the same bytes for each, "?" where glibc has none, and each encoded character
// decoded back to itself (on the browser's decoder; Node's has the same table).
// Usage: node gb18030_test.mjs
import {execFileSync} from 'node:child_process';
import {decodeGb18030, encodeGb18030} from '../../web/src/gb18030.js';

const scalarValues = [];
for (let codePoint = 0; codePoint <= 0x10ffff; codePoint += 1) {
  if (codePoint < 0xd800 || codePoint > 0xdfff) scalarValues.push(codePoint);
}

// Each character followed by a line feed, which no multi-byte GB18030 code contains, so the
// output splits back into one line a character; -c drops what glibc cannot encode, leaving an
// empty line, where the native game writes "?".
function nativeBytes() {
  const input = Buffer.alloc(scalarValues.length * 8);
  scalarValues.forEach((codePoint, index) => {
    input.writeUInt32LE(codePoint, index * 8);
    input.writeUInt32LE(0x0a, index * 8 + 4);
  });
  const output = execFileSync('iconv', ['-c', '-f', 'UTF-32LE', '-t', 'GB18030'], {input, maxBuffer: 1 << 26});
  const lines = [];
  for (let start = 0, end = output.indexOf(0x0a); end !== -1; start = end + 1, end = output.indexOf(0x0a, start)) {
    lines.push(output.subarray(start, end));
  }
  lines.splice(0x0a, 1);  // U+000A is a line feed of its own: it makes one empty line more
  lines[0x0a] = Buffer.from([0x0a]);
  return lines.map((line) => (line.length === 0 ? Buffer.from('?') : line));
}

const native = nativeBytes();
const differing = [];
const notRoundTripping = [];
scalarValues.forEach((codePoint, index) => {
  const character = String.fromCodePoint(codePoint);
  const bytes = Buffer.from(encodeGb18030(character));
  if (!bytes.equals(native[index])) differing.push(`U+${codePoint.toString(16)}: ${bytes.toString('hex')} against ${native[index].toString('hex')}`);
  if (!bytes.equals(Buffer.from('?')) && decodeGb18030(bytes) !== character) notRoundTripping.push(`U+${codePoint.toString(16)}`);
});

let failed = false;
function report(description, problems) {
  failed ||= problems.length > 0;
  console.log(`${problems.length === 0 ? 'ok' : 'FAILED'}: ${description}`);
  for (const problem of problems.slice(0, 20)) console.log(`  | ${problem}`);
}
report(`${scalarValues.length} scalar values encode as the native game encodes them`, differing);
report('every encoded character decodes back to itself', notRoundTripping);
process.exitCode = failed ? 1 : 0;
