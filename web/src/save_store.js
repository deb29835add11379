// The save file in the browser's storage (IndexedDB). The page writes it only when the game
// saves and reads it only when the game loads, so a tab that never saves never overwrites what
// another tab saved: the last tab to save wins, as with two games in one folder. A write counts
// only once the browser has it on disk.

const DATABASE = 'talven';
const FILES = 'files';

// Saves of the page's first version, kept by Emscripten's IDBFS; read when nothing newer is there.
const OLD_DATABASE = '/talven';
const OLD_FILES = 'FILE_DATA';
const OLD_FOLDER = '/talven/';

function request(making) {
  return new Promise((resolve, reject) => {
    let pending;
    try {
      pending = making();
    } catch (refused) {
      reject(refused);
      return;
    }
    pending.onsuccess = () => resolve(pending.result);
    pending.onerror = () => reject(pending.error);
  });
}

function openDatabase(name, upgrade) {
  if (typeof indexedDB === 'undefined' || indexedDB === null) return Promise.resolve(null);
  return new Promise((resolve) => {
    let opening;
    try {
      opening = indexedDB.open(name);
    } catch (refused) {
      resolve(null);
      return;
    }
    opening.onupgradeneeded = () => upgrade(opening);
    opening.onsuccess = () => resolve(opening.result);
    opening.onerror = () => resolve(null);
    opening.onblocked = () => resolve(null);
  });
}

export function createSaveStore() {
  let connection = null;

  // Opened anew after the browser has closed it (its data cleared, say).
  async function database() {
    if (connection === null) {
      connection = openDatabase(DATABASE, (opening) => opening.result.createObjectStore(FILES));
      const opened = await connection;
      if (opened === null) {
        connection = null;
        return null;
      }
      opened.onclose = () => { connection = null; };
      opened.onversionchange = () => { opened.close(); connection = null; };
    }
    return connection;
  }

  async function oldSave(name) {
    const old = await openDatabase(OLD_DATABASE, (opening) => opening.transaction.abort());
    if (old === null) return null;
    try {
      const record = await request(() => old.transaction(OLD_FILES).objectStore(OLD_FILES).get(OLD_FOLDER + name));
      return record && record.contents ? new Uint8Array(record.contents) : null;
    } catch (missing) {
      return null;
    } finally {
      old.close();
    }
  }

  return {
    available: async () => (await database()) !== null,

    // True once the browser has confirmed that the bytes are stored.
    async storeFile(name, bytes) {
      const opened = await database();
      if (opened === null) return false;
      return new Promise((resolve) => {
        try {
          const writing = opened.transaction(FILES, 'readwrite', {durability: 'strict'});
          writing.objectStore(FILES).put(bytes, name);
          writing.oncomplete = () => resolve(true);
          writing.onabort = () => resolve(false);
          writing.onerror = () => resolve(false);
        } catch (refused) {
          resolve(false);
        }
      });
    },

    // The stored bytes, or null when there are none.
    async loadFile(name) {
      const opened = await database();
      if (opened === null) return null;
      try {
        const bytes = await request(() => opened.transaction(FILES).objectStore(FILES).get(name));
        return bytes instanceof Uint8Array ? bytes : await oldSave(name);
      } catch (refused) {
        return null;
      }
    },
  };
}
