// The on-screen keys of a touch screen, in the page from the start (the style shows them where
// the pointer is coarse): the digits, 退格 and 回车 type into the input line, 继续 ends a key
// wait, and 键盘 opens the phone's own keyboard. A tap on a key never takes the focus. Only the
// keys that answer what the game asks are shown: the menu's own numbers at a choice, 继续 at a
// key wait, 回车 and 键盘 at the name prompt (the phone's keyboard types it), none at the end.
export function isTouchScreen() {
  return navigator.maxTouchPoints > 0 || window.matchMedia('(pointer: coarse)').matches;
}

export function wireKeypad(element, {field, send, proceed, openKeyboard}) {
  const type = (key) => {
    const start = field.selectionStart ?? field.value.length;
    const end = field.selectionEnd ?? field.value.length;
    if (key === 'Backspace') {
      const from = start === end ? Math.max(0, start - 1) : start;
      field.setRangeText('', from, end, 'end');
    } else {
      field.setRangeText(key, start, end, 'end');
    }
  };
  for (const button of element.querySelectorAll('button')) {
    button.addEventListener('mousedown', (event) => event.preventDefault());
    button.addEventListener('click', () => {
      const {key} = button.dataset;
      if (key === 'Enter') send();
      else if (key === 'Continue') proceed();
      else if (key === 'Keyboard') openKeyboard();
      else type(key);
    });
  }
  const proceedKey = element.querySelector('[data-key="Continue"]');
  // Whether a key answers `asked`: {kind: 'choice', choices}, {kind: 'name'}, {kind: 'key'} or
  // {kind: 'ended'}.
  const answers = (key, asked) => {
    if (asked.kind === 'key') return key === 'Continue';
    if (asked.kind === 'name') return key === 'Enter' || key === 'Keyboard';
    if (asked.kind !== 'choice') return false;
    if (!/^\d$/.test(key)) return key !== 'Continue';
    const {choices} = asked;
    return choices === null || (Number(key) >= choices.lowest && Number(key) <= choices.highest) ||
      choices.highest > 9;
  };
  return {
    // The keys for what the game now asks; while it asks nothing (a pause), those it asked last.
    // 继续 is brought into the window where the page is taller than it (a small phone, a large
    // zoom).
    show(asked) {
      for (const button of element.querySelectorAll('button')) {
        const hidden = !answers(button.dataset.key, asked);
        if (button.hidden !== hidden) button.hidden = hidden;
      }
      proceedKey.classList.toggle('ready', asked.kind === 'key');
      if (asked.kind === 'key' && proceedKey.offsetParent !== null) proceedKey.scrollIntoView({block: 'nearest'});
    },
  };
}
