// What the game calls on the page, each by the name src/platform/web/page_seam-web.cpp calls it
// (Module.talven.<name>): text and pictures out, typed lines and keys in, the save file's storage,
// the codec's table and the record opened to replay. The game speaks UTF-8 and hands over the save file's bytes as it writes
// them. The page's build checks that the seam calls these and nothing else.
export function gameCalls({screen, input, store, tables, openedRecord = null, onAwait, onSaveRefused, onLoad, onEnd}) {
  return {
    writeLines: (text) => screen.writeLines(text),
    writeRule: (length, title) => screen.writeRule(length, title),
    writeMenu: (layout, entries) => screen.writeMenu(layout, entries),
    writePrompt: (text) => screen.writePrompt(text),
    writePicture: (name, text) => screen.writePicture(name, text),
    clear: () => screen.clear(),
    // `awaited` is "number" or "name"; `asked` says what answers it: a choice's numbers
    // ({lowest, highest}, or null where the game gives none) and the bytes a name keeps of a word.
    readLine: (awaited, asked) => {
      onAwait(awaited, asked);
      return input.readLine();
    },
    waitForKey: () => input.waitForKey(),
    storeFile: async (name, bytes) => {
      const stored = await store.storeFile(name, bytes);
      if (!stored) onSaveRefused(bytes);
      return stored;
    },
    loadFile: (name) => {
      onLoad();
      return store.loadFile(name);
    },
    fetchTable: (name) => tables.fetchTable(name),
    // The bytes of the record the player opened to replay, or null.
    openedRecord: () => openedRecord,
    end: () => onEnd(),
  };
}

// The names the seam may call, for the build's check.
export const GAME_CALL_NAMES = Object.freeze(Object.keys(gameCalls({})));
