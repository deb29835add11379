// What the game waits for, and the small line editor for its prompts. What is typed while the
// game waits for nothing (a pause), or after the Enter that ended a line, is kept for the next
// prompt, as a console keeps it; a key wait takes only a key struck after it began.

function displayWidth(character) {
  const wide = /[\u1100-\u115f\u2e80-\ua4cf\uac00-\ud7a3\uf900-\ufaff\ufe30-\ufe4f\uff00-\uff60\uffe0-\uffe6]/u;
  return wide.test(character) || character.codePointAt(0) > 0xffff ? 2 : 1;
}

export function createInput(terminal) {
  let waiting = null;
  let line = '';
  let typedAhead = '';
  const listeners = [];

  // "line", "key" or "" for nothing; also on the page, for anyone who drives it.
  function waitFor(kind, resolve) {
    waiting = kind === '' ? null : {kind, resolve};
    document.body.dataset.waiting = kind;
    for (const listener of listeners) listener(kind);
  }

  function finish(value) {
    const resolve = waiting.resolve;
    waitFor('');
    resolve(value);
  }

  function eraseLast() {
    const kept = Array.from(line);
    const last = kept.pop();
    if (last === undefined) return;
    line = kept.join('');
    const width = displayWidth(last);
    terminal.write('\b'.repeat(width) + ' '.repeat(width) + '\b'.repeat(width));
  }

  function editLine(data) {
    const characters = Array.from(data);
    for (const [index, character] of characters.entries()) {
      if (character === '\r' || character === '\n') {
        terminal.write('\r\n');
        const typed = line + '\n';
        line = '';
        typedAhead = characters.slice(index + 1).join('');
        finish(typed);
        return;
      }
      if (character === '\x7f' || character === '\b') {
        eraseLast();
      } else if (character >= ' ') {  // other control keys have no place in an answer
        line += character;
        terminal.write(character);
      }
    }
  }

  return {
    // Keys from the keyboard, the on-screen keypad or an input method.
    feed(data) {
      if (waiting === null) {
        typedAhead += data;
      } else if (waiting.kind === 'key') {
        finish();
      } else {
        editLine(data);
      }
    },
    readLine: () => new Promise((resolve) => {
      waitFor('line', resolve);
      const ahead = typedAhead;
      typedAhead = '';
      if (ahead !== '') editLine(ahead);
    }),
    waitForKey: () => new Promise((resolve) => {
      typedAhead = '';
      waitFor('key', resolve);
    }),
    waitingFor: () => (waiting === null ? '' : waiting.kind),
    onWait: (listener) => listeners.push(listener),
    // A new game starts with nothing typed ahead and nothing awaited.
    reset() {
      line = '';
      typedAhead = '';
      waitFor('');
    },
  };
}
