// The on-screen keys of a touch screen: the digits, Enter and Backspace for the prompts, 继续
// for a key wait, and a key that opens the phone's own keyboard. A tap on a key never takes the
// focus, so the terminal keeps it.
const KEYS = [
  ['1', '1'], ['2', '2'], ['3', '3'],
  ['4', '4'], ['5', '5'], ['6', '6'],
  ['7', '7'], ['8', '8'], ['9', '9'],
  ['退格', '\x7f', 'Backspace'], ['0', '0'], ['回车', '\r', 'Enter'],
];

function keyButton(label, onTap, name = label) {
  const button = document.createElement('button');
  button.type = 'button';
  button.textContent = label;
  if (name !== label) button.setAttribute('aria-label', `${label} (${name})`);
  button.addEventListener('mousedown', (event) => event.preventDefault());
  button.addEventListener('click', onTap);
  return button;
}

export function isTouchScreen() {
  return navigator.maxTouchPoints > 0 || window.matchMedia('(pointer: coarse)').matches;
}

export function createKeypad(element, {feed, openKeyboard}) {
  for (const [label, data, name] of KEYS) element.append(keyButton(label, () => feed(data), name));
  const proceed = keyButton('继续', () => feed(' '), 'Continue');
  proceed.classList.add('wide');
  const keyboard = keyButton('键盘', openKeyboard, 'Keyboard');
  keyboard.classList.add('wide');
  element.append(proceed, keyboard);
  element.hidden = false;
  return {
    // 继续 stands out while the game waits for a key.
    showWaiting(kind) {
      proceed.classList.toggle('ready', kind === 'key');
    },
  };
}
