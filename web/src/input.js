// What the game waits for, read from the page's own input line. The browser types into it as
// into any text field (keys, an input method, a phone's keyboard, paste, dictation, drop), and
// Enter sends the line. Lines sent while the game waits for nothing (a pause) are kept for the
// next prompt, as a console keeps them; a key wait takes only a key struck after it began.
export function createInput({form, field, screen}) {
  let waiting = null;
  const typedAhead = [];
  const listeners = [];
  const typedAheadListeners = [];
  const keepForLater = (line) => {
    typedAhead.push(line);
    for (const listener of typedAheadListeners) listener([...typedAhead]);
  };

  // "line", "key" or "" for nothing; also on the page, for anyone who drives it.
  function waitFor(kind, resolve) {
    waiting = kind === '' ? null : {kind, resolve};
    document.body.dataset.waiting = kind;
    for (const listener of listeners) listener(kind);
  }

  function finish(value) {
    const {resolve} = waiting;
    waitFor('');
    resolve(value);
  }

  // The answer shows after its prompt, as a console echoes it.
  function answer(line) {
    screen.writeLines(`${line}\n`);
    finish(`${line}\n`);
  }

  // Those the page took before this code had loaded.
  form.onsubmit = null;
  typedAhead.push(...(window.earlyAnswers ?? []));
  form.addEventListener('submit', (event) => {
    event.preventDefault();
    const line = field.value;
    field.value = '';
    if (waiting?.kind === 'line') {
      answer(line);
    } else {
      keepForLater(line);
    }
  });

  // A key wait also takes the key that opens an input method's composition; the composition goes
  // with it, uncommitted, so that the next prompt starts with an empty answer line.
  let dropComposition = false;
  let composing = false;
  function endComposition() {
    if (!composing) return;
    field.blur();
    field.focus({preventScroll: true});
  }
  field.addEventListener('compositionstart', () => {
    composing = true;
    if (waiting?.kind === 'key') {
      finish();
      dropComposition = true;
    }
    if (dropComposition) setTimeout(endComposition);
  });
  field.addEventListener('compositionend', () => {
    composing = false;
    if (!dropComposition) return;
    dropComposition = false;
    setTimeout(() => { field.value = ''; });
  });

  return {
    readLine: () => new Promise((resolve) => {
      waitFor('line', resolve);
      if (typedAhead.length > 0) answer(typedAhead.shift());
    }),
    waitForKey: () => new Promise((resolve) => {
      typedAhead.length = 0;
      waitFor('key', resolve);
    }),
    // A key, a tap on the screen or 继续 during a key wait; true when it ended one. A key that an
    // input method takes (`composing`) may open a composition, which is dropped.
    keyStruck({composing: byInputMethod = false} = {}) {
      if (waiting?.kind !== 'key') return false;
      finish();
      dropComposition = byInputMethod;
      if (byInputMethod) setTimeout(endComposition);
      return true;
    },
    // A key that no input method takes: a composition opened after it is the player's own.
    keyTyped() {
      if (!composing) dropComposition = false;
    },
    waitingFor: () => (waiting === null ? '' : waiting.kind),
    onWait: (listener) => listeners.push(listener),
    // Tells `listener` the lines kept for the game each time one is kept; those the page took
    // before this code had loaded, at once.
    onTypedAhead: (listener) => {
      typedAheadListeners.push(listener);
      if (typedAhead.length > 0) listener([...typedAhead]);
    },
    // A new game starts with nothing typed ahead and nothing awaited.
    reset() {
      typedAhead.length = 0;
      dropComposition = false;
      field.value = '';
      waitFor('');
    },
  };
}
