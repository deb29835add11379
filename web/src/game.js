// One run of the game (talven.mjs and its WebAssembly), with the page's side of the platform
// (game_calls.js). A run ends when the player quits or is defeated, or its replay ends; the next
// starts from the title in a fresh instance.
import createTalven from 'talven-game';

import {gameCalls} from './game_calls.js';

// Fetched as soon as the page starts, alongside the scripts, and compiled while it streams in.
let compiled = null;
export function fetchGame(wasmUrl) {
  compiled ??= WebAssembly.compileStreaming(fetch(wasmUrl, {credentials: 'same-origin'}));
  return compiled;
}

export function runGame({wasmUrl, gameArguments, screen, input, store, tables, openedRecord, onAwait, onSaveRefused,
                         onLoad, onEnd}) {
  const talven = gameCalls({screen, input, store, tables, openedRecord, onAwait, onSaveRefused, onLoad, onEnd});
  return createTalven({
    talven,
    arguments: gameArguments,
    instantiateWasm: (imports, receive) => {
      fetchGame(wasmUrl)
        .then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)));
      return {};
    },
  });
}
