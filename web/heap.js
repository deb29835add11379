// Linked into the game's glue (--pre-js): hands bytes from the page to the game on its heap, for
// the game to free, with their count at `sizePointer`.
function copyToHeap(bytes, sizePointer) {
  const copy = _malloc(bytes.length + 1);
  HEAPU8.set(bytes, copy);
  HEAP32[sizePointer >> 2] = bytes.length;
  return copy;
}
