// The tables the game needs only to save and load (the GB18030 codec's largest), fetched when the
// game first asks for them, so that a visit that never saves never loads them; the game waits
// for them there. A fetch that fails (the network gone before they were kept) is tried again.
const RETRY_MILLISECONDS = 2000;

export function createTables(addresses) {
  const fetched = new Map();

  async function download(address) {
    for (;;) {
      try {
        const response = await fetch(address, {credentials: 'same-origin'});
        if (response.ok) return new Uint8Array(await response.arrayBuffer());
      } catch (offline) {
        // tried again below
      }
      await new Promise((resolve) => setTimeout(resolve, RETRY_MILLISECONDS));
    }
  }

  function fetchTable(name) {
    if (!(name in addresses)) throw new Error(`the site has no table ${name}`);
    if (!fetched.has(name)) fetched.set(name, download(addresses[name]));
    return fetched.get(name);
  }

  return {fetchTable};
}
