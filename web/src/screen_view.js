// The screen in the page: the game's text appended as it is written, a clear starting a new
// screen, the latest line always in view. The screen is a log that announces each new line to a
// screen reader once, in Chinese; a picture is announced by its label.
import {lineCells, screenMarkup} from './screen_text.js';

export function createScreen(element) {
  // The last line while it waits for the rest of it: a prompt, or a key wait's request.
  let unfinished = null;

  // Grown in place, not drawn anew: a screen reader hears only what is added.
  function growUnfinished(text) {
    unfinished.insertAdjacentHTML('beforeend', lineCells(text));
  }

  function finishLine(text) {
    growUnfinished(text);
    unfinished.classList.remove('prompt');
    unfinished = null;
  }

  return {
    write(text) {
      let rest = text;
      if (unfinished !== null) {
        const end = rest.indexOf('\n');
        if (end < 0) {
          growUnfinished(rest);
          rest = '';
        } else {
          finishLine(rest.slice(0, end));
          rest = rest.slice(end + 1);
        }
      }
      element.insertAdjacentHTML('beforeend', screenMarkup(rest));
      if (rest !== '' && !rest.endsWith('\n')) unfinished = element.lastElementChild;
      element.scrollTop = element.scrollHeight;
    },
    clear() {
      element.replaceChildren();
      unfinished = null;
    },
  };
}
