// The on-screen keys of a touch screen, in the page from the start (the style shows them where
// the pointer is coarse): the digits, 退格 and 回车 type into the input line, 继续 ends a key
// wait, and 键盘 opens the phone's own keyboard. A tap on a key never takes the focus.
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
  return {
    // 继续 stands out while the game waits for a key, and is brought into the window where the
    // page is taller than it (a small phone, a large zoom).
    showWaiting(kind) {
      proceedKey.classList.toggle('ready', kind === 'key');
      if (kind === 'key' && proceedKey.offsetParent !== null) proceedKey.scrollIntoView({block: 'nearest'});
    },
  };
}
