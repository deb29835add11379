// One run of the game (talven.mjs and its WebAssembly), with the page's side of the platform:
// text and pictures out, typed lines and keys in, the save file's storage and the codec's table. The game speaks UTF-8 and
// hands over the save file's bytes as it writes them. A run ends when the player quits or is
// defeated; the next starts from the title in a fresh instance.
import createTalven from 'talven-game';

// Fetched as soon as the page starts, alongside the scripts, and compiled while it streams in.
let compiled = null;
export function fetchGame(wasmUrl) {
  compiled ??= WebAssembly.compileStreaming(fetch(wasmUrl, {credentials: 'same-origin'}));
  return compiled;
}

export function runGame({wasmUrl, screen, input, store, tables, onAwait, onSaveRefused, onEnd}) {
  // What the game calls, as src/platform/page_seam-web.cpp names it.
  const talven = {
    writeLines: (text) => screen.writeLines(text),
    writeRule: (text, title) => screen.writeRule(text, title),
    writePrompt: (text) => screen.writePrompt(text),
    writePicture: (name, text) => screen.writePicture(name, text),
    clear: () => screen.clear(),
    // `awaited` is "number" or "name".
    readLine: (awaited) => {
      onAwait(awaited);
      return input.readLine();
    },
    waitForKey: () => input.waitForKey(),
    storeFile: async (name, bytes) => {
      const stored = await store.storeFile(name, bytes);
      if (!stored) onSaveRefused(bytes);
      return stored;
    },
    loadFile: (name) => store.loadFile(name),
    fetchTable: (name) => tables.fetchTable(name),
    end: onEnd,
  };
  return createTalven({
    talven,
    instantiateWasm: (imports, receive) => {
      fetchGame(wasmUrl)
        .then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)));
      return {};
    },
  });
}
