// GB18030 for the save file's name, built on the browser's own decoder. The encoder's table, the
// inverse of every two-byte code and of the four-byte codes of the Basic Multilingual Plane, is
// made once, on the first save, by decoding them all; the planes above follow by arithmetic.
// Where the browser's table and the native game's (glibc's) differ, the native game's wins both
// ways, since its saves hold its bytes.

// Code points whose bytes the native game writes differently from what the browser's decoder
// suggests.
// Browsers give these two-byte codes other characters (U+3000 twice, or characters of the
// supplementary planes), and glibc has U+FFFD as a character of its own.
const NATIVE_BYTES = new Map([
  [0xe5e5, [0xa3, 0xa0]],
  [0xfffd, [0x84, 0x31, 0xa4, 0x37]],
  [0x20087, [0xfe, 0x51]],
  [0x20089, [0xfe, 0x52]],
  [0x200cc, [0xfe, 0x53]],
  [0x215d7, [0xfe, 0x6c]],
  [0x2298f, [0xfe, 0x76]],
  [0x241fe, [0xfe, 0x91]],
]);

// The private-use characters that glibc left without a code when it gave their two-byte codes
// to the characters above. The native game writes "?" for a character it cannot encode.
const UNENCODABLE = new Set([0xe816, 0xe817, 0xe818, 0xe831, 0xe83b, 0xe855]);

// The same codes the other way, as glibc reads them.
const NATIVE_CHARACTERS = new Map(
  [...NATIVE_BYTES].map(([codePoint, bytes]) => [bytes.join(','), String.fromCodePoint(codePoint)]));

const FOUR_BYTE_BMP_CODES = 39420;  // 0x81308130 to 0x8431A439
const SUPPLEMENTARY_START = 189000;  // the linear index of 0x90308130, which is U+10000

function fourBytes(index) {
  const fourth = index % 10;
  const third = Math.floor(index / 10) % 126;
  const second = Math.floor(index / 1260) % 10;
  const first = Math.floor(index / 12600);
  return [0x81 + first, 0x30 + second, 0x81 + third, 0x30 + fourth];
}

function* twoByteCodes() {
  for (let lead = 0x81; lead <= 0xfe; lead += 1) {
    for (let trail = 0x40; trail <= 0xfe; trail += 1) {
      if (trail !== 0x7f) yield [lead, trail];
    }
  }
}

let inverse = null;

function buildInverse() {
  const decoder = new TextDecoder('gb18030');
  const table = new Map();
  const learn = (bytes) => {
    const decoded = decoder.decode(Uint8Array.from(bytes));
    const codePoint = decoded.codePointAt(0);
    if (decoded.length <= 2 && codePoint !== 0xfffd && codePoint > 0x7f) table.set(codePoint, bytes);
  };
  // Four-byte codes first and two-byte codes from the last, so that a character with several
  // codes keeps the shortest and, of those, the first.
  for (let index = 0; index < FOUR_BYTE_BMP_CODES; index += 1) learn(fourBytes(index));
  for (const bytes of [...twoByteCodes()].reverse()) learn(bytes);
  return table;
}

function bytesOf(codePoint) {
  if (codePoint < 0x80) return [codePoint];
  if (NATIVE_BYTES.has(codePoint)) return NATIVE_BYTES.get(codePoint);
  if (UNENCODABLE.has(codePoint)) return [0x3f];
  if (codePoint >= 0x10000) return fourBytes(SUPPLEMENTARY_START + codePoint - 0x10000);
  inverse ??= buildInverse();
  return inverse.get(codePoint) ?? [0x3f];
}

// The length of the code that starts at `start`: one byte, two, or four when the second byte is
// a digit.
function codeLength(bytes, start) {
  const lead = bytes[start];
  if (lead < 0x81 || lead > 0xfe || start + 1 >= bytes.length) return 1;
  const second = bytes[start + 1];
  return second >= 0x30 && second <= 0x39 && start + 3 < bytes.length ? 4 : 2;
}

// Text from GB18030 bytes; a byte that starts no character shows as "?", as on the console.
export function decodeGb18030(bytes) {
  const decoder = new TextDecoder('gb18030');
  let text = '';
  let runStart = 0;
  const endRun = (end) => {
    text += decoder.decode(bytes.subarray(runStart, end)).replace(/\ufffd/g, '?');
  };
  for (let start = 0; start < bytes.length;) {
    const length = codeLength(bytes, start);
    const native = length > 1 ? NATIVE_CHARACTERS.get(bytes.subarray(start, start + length).join(',')) : undefined;
    if (native !== undefined) {
      endRun(start);
      text += native;
      runStart = start + length;
    }
    start += length;
  }
  endRun(bytes.length);
  return text;
}

export function encodeGb18030(text) {
  const bytes = [];
  for (const character of text) bytes.push(...bytesOf(character.codePointAt(0)));
  return Uint8Array.from(bytes);
}
