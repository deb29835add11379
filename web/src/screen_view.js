// The screen in the page: the game's text and pictures appended as they are written, a clear
// starting a new screen, the latest line always in view. The screen is a log that announces each
// new line to a screen reader once, in Chinese; a picture is announced by its name.
import {fitPicture, fitPictures} from './fit_pictures.js';
import {lineCells, linesMarkup, menuMarkup, pictureMarkup, promptMarkup, ruleMarkup, ruleText} from './screen_text.js';

// A screen that is never cleared (the shop, answered again and again) keeps only its latest
// lines, as a terminal's scrollback does, so that the page stops growing.
export const LINES_KEPT = 300;

// A screen's markup apart from the scaling its pictures were given to fit the page.
const withoutFitting = (markup) => markup.replace(/ style="[^"]*"/g, '');

export function createScreen(element) {
  // The last line while it waits for the rest of it: a prompt, or a key wait's request.
  let unfinished = null;
  // Where the game's pieces go: the screen, or, while a snapshot of the build's covers it (the
  // title the page opens with, or the name prompt), a screen of its own off the page until the
  // game has caught up with the snapshot.
  let target = element.childElementCount > 0 ? document.createElement('div') : element;
  // Whether what covers the screen is the title the page opened with, which the game's own
  // replaces as soon as it asks for something (or writes before its first clear: a message).
  let coveredByTheTitle = target !== element;
  let cleared = false;
  // Whether the game has drawn on the page yet: before, the screen is the build's.
  let drawn = false;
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
    if (coveredByTheTitle && !cleared) uncover();
    if (target === element) drawn = true;
    target.insertAdjacentHTML('beforeend', markup);
    while (target.childElementCount > LINES_KEPT) target.firstElementChild.remove();
    following = true;
    showLatest();
  }

  // Once the game, drawing off the page, has caught up with the snapshot that covers it (and the
  // answers shown on it), it draws on the page: what follows, pauses and all, is seen in order.
  function catchUp() {
    if (target !== element && !coveredByTheTitle && withoutFitting(target.innerHTML) === withoutFitting(element.innerHTML)) {
      uncover();
    }
  }

  // The game's own screen in place of the snapshot. Where they are the same, to the character
  // (the pictures' fitting to the page aside), the page is left as it is, and a screen reader
  // hears nothing twice.
  function uncover() {
    if (target === element) return;
    drawn = true;
    coveredByTheTitle = false;
    const same = withoutFitting(target.innerHTML) === withoutFitting(element.innerHTML);
    const unfinishedAt = [...target.children].indexOf(unfinished);
    if (same) {
      unfinished = unfinishedAt < 0 ? null : element.children[unfinishedAt];
    } else {
      element.replaceChildren(...target.childNodes);
      fitPictures(element);
    }
    target = element;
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

  // Each of the game's pieces, then whether it has caught up with a snapshot.
  const thenCatchUp = (write) => (...pieces) => {
    write(...pieces);
    catchUp();
  };

  return {
    writeLines: thenCatchUp((text) => {
      append(linesMarkup(finishUnfinished(text)));
    }),
    // Only what the game writes ends a prompt's line: a rule that follows a prompt answered by
    // what was typed ahead (and so shown by no echo) stands on the prompt's line, as a console
    // shows it.
    writeRule: thenCatchUp((length, title) => {
      if (unfinished !== null) {
        finishLine(ruleText(length, title));
        return;
      }
      append(ruleMarkup(length, title));
    }),
    writeMenu: thenCatchUp((layout, entries) => {
      if (unfinished !== null) finishLine('');
      append(menuMarkup(layout, entries));
    }),
    writePrompt: thenCatchUp((text) => {
      if (unfinished !== null) finishLine('');
      append(promptMarkup(text));
      unfinished = target.lastElementChild;
    }),
    writePicture: thenCatchUp((name, text) => {
      if (unfinished !== null) finishLine('');
      append(pictureMarkup(name, text));
      if (target === element) fitPicture(element.lastElementChild, element);
    }),
    clear: thenCatchUp(() => {
      cleared = true;
      if (target === element) drawn = true;
      target.replaceChildren();
      unfinished = null;
    }),
    // Shows `markup`, the screen the build saw the game draw next, before the game has drawn
    // anything; false once it has.
    cover(markup) {
      if (drawn) return false;
      coveredByTheTitle = false;
      element.innerHTML = markup;
      if (target === element) target = document.createElement('div');
      fitPictures(element);
      return true;
    },
    covered: () => target !== element,
    // An answer typed before the game has come, shown after the snapshot's prompt as the game
    // will echo it.
    answerOnTheCover(text) {
      const prompt = element.lastElementChild;
      if (target === element || coveredByTheTitle || !prompt?.classList.contains('prompt')) return;
      prompt.insertAdjacentHTML('beforeend', lineCells(text));
      prompt.classList.remove('prompt');
    },
    // The game asks for an answer: the title the page opened with has been drawn again.
    asks() {
      if (coveredByTheTitle) uncover();
    },
    uncover,
  };
}
