// The screen in the page: the game's text and pictures appended as they are written, a clear
// starting a new screen, the latest line always in view. The screen is a log that announces each
// new line to a screen reader once, in Chinese; a picture is announced by its name.
import {fitPicture, fitPictures} from './fit_pictures.js';
import {lineCells, linesMarkup, pictureMarkup, promptMarkup, ruleMarkup} from './screen_text.js';

// A screen that is never cleared (the shop, answered again and again) keeps only its latest
// lines, as a terminal's scrollback does, so that the page stops growing.
export const LINES_KEPT = 300;

export function createScreen(element) {
  // The last line while it waits for the rest of it: a prompt, or a key wait's request.
  let unfinished = null;
  // Whether the latest line is in view: it stays so when the screen's size changes (a phone
  // turned, the keyboard opening, the end notice below it), unless the player has scrolled back.
  let following = true;
  element.addEventListener('scroll', () => {
    following = element.scrollHeight - element.scrollTop - element.clientHeight < 2;
  }, {passive: true});
  const showLatest = () => { element.scrollTop = element.scrollHeight; };
  new ResizeObserver(() => {
    fitPictures(element);
    if (following) showLatest();
  }).observe(element);

  // Grown in place, not drawn anew: a screen reader hears only what is added.
  function growUnfinished(text) {
    unfinished.insertAdjacentHTML('beforeend', lineCells(text));
  }

  function finishLine(text) {
    growUnfinished(text);
    unfinished.classList.remove('prompt');
    unfinished = null;
  }

  function append(markup) {
    element.insertAdjacentHTML('beforeend', markup);
    while (element.childElementCount > LINES_KEPT) element.firstElementChild.remove();
    following = true;
    showLatest();
  }

  // The game's pieces, as it declares them. What follows a prompt first ends the prompt's line:
  // the answer echoed, or the key wait's line end.
  function finishUnfinished(text) {
    if (unfinished === null) return text;
    const end = text.indexOf('\n');
    if (end < 0) {
      growUnfinished(text);
      return '';
    }
    finishLine(text.slice(0, end));
    return text.slice(end + 1);
  }

  return {
    writeLines(text) {
      append(linesMarkup(finishUnfinished(text)));
    },
    writeRule(text, title) {
      if (unfinished !== null) finishLine('');
      append(ruleMarkup(text, title));
    },
    writePrompt(text) {
      if (unfinished !== null) finishLine('');
      append(promptMarkup(text));
      unfinished = element.lastElementChild;
    },
    writePicture(name, text) {
      if (unfinished !== null) finishLine('');
      append(pictureMarkup(name, text));
      fitPicture(element.lastElementChild, element);
    },
    clear() {
      element.replaceChildren();
      unfinished = null;
    },
  };
}
