// What stays in view and on one line as a player reads on a small screen, measured in the page
// (each function runs there, in any engine): the line asking for a key, the end notice with
// the screen's latest line, a phrase unbroken, a blow on one line.
'use strict';

const {TEXTS} = require('./screen_texts.cjs');

// Whether the screen's last line (a key wait's request) is in the window, and 继续 too where
// the page shows keys.
function askingInReach() {
  const key = document.querySelector('#keypad [data-key="Continue"]');
  const screen = document.getElementById('screen');
  const asking = screen.lastElementChild.getBoundingClientRect();
  const seen = asking.bottom <= Math.min(window.innerHeight, screen.getBoundingClientRect().bottom) + 1 &&
    asking.top >= -1;
  if (key.offsetParent === null) return {seen, key: true};
  const box = key.getBoundingClientRect();
  return {seen, key: box.top >= 0 && box.bottom <= window.innerHeight + 1};
}

// Whether the screen's last line (a prompt) is in the window, and what answers it too: 回车
// where the page shows keys, else (or where the phone's keyboard is open, `field`) the input line.
function answeringInReach(answeredBy) {
  const inWindow = (box) => box.top >= -1 && box.bottom <= window.innerHeight + 1;
  const screen = document.getElementById('screen');
  const asking = screen.lastElementChild.getBoundingClientRect();
  const seen = inWindow(asking) && asking.bottom <= screen.getBoundingClientRect().bottom + 1;
  const enter = document.querySelector('#keypad [data-key="Enter"]');
  const answering = enter.offsetParent === null || answeredBy === 'field' ? document.getElementById('answer') : enter;
  return {seen, answer: inWindow(answering.getBoundingClientRect()),
          lines: Math.round(screen.clientHeight / parseFloat(getComputedStyle(screen).lineHeight))};
}

// Whether the end notice and its button are in the window (to within a pixel's fraction), and
// where the screen's latest line ends against the screen, once the page has drawn them.
function theEndInView() {
  return new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(() => {
    const notice = document.getElementById('ended').getBoundingClientRect();
    const button = document.getElementById('new-game').getBoundingClientRect();
    const screen = document.getElementById('screen');
    const line = screen.lastElementChild.getBoundingClientRect();
    resolve({
      notice: notice.top >= -1 && notice.bottom <= window.innerHeight + 1 && button.top >= -1 &&
              button.bottom <= window.innerHeight + 1,
      line: Math.round(line.bottom),
      screen: Math.round(screen.getBoundingClientRect().bottom),
      window: window.innerHeight,
      noticeSpan: [Math.round(notice.top), Math.round(notice.bottom)],
    });
  })));
}

// Whether the first place on the screen with `wanted` in its text shows it on one line, across
// the elements that hold its characters.
function wholeOnOneLine(wanted) {
  const walker = document.createTreeWalker(document.getElementById('screen'), NodeFilter.SHOW_TEXT);
  const nodes = [];
  let text = '';
  for (let node = walker.nextNode(); node !== null; node = walker.nextNode()) {
    nodes.push([node, text.length]);
    text += node.data;
  }
  const at = text.indexOf(wanted);
  if (at < 0) return false;
  const place = (offset) => {
    const [node, start] = nodes.findLast(([, from]) => from <= offset);
    return [node, offset - start];
  };
  const range = document.createRange();
  range.setStart(...place(at));
  range.setEnd(...place(at + wanted.length - 1));
  range.setEnd(range.endContainer, range.endOffset + 1);
  // Boxes of different faces stand a little apart in height on one line, and apart on two.
  const [first, ...rest] = [...range.getClientRects()].filter((rect) => rect.width > 0);
  return rest.every((rect) => rect.top < first.bottom && rect.bottom > first.top);
}

// For each line of markup, whether it stands on one line when added to the screen.
function eachOnOneLine(lines) {
  const screen = document.getElementById('screen');
  return lines.map((markup) => {
    screen.insertAdjacentHTML('beforeend', markup);
    const line = screen.lastElementChild;
    const one = line.getBoundingClientRect().height < 1.5 * parseFloat(getComputedStyle(line).lineHeight);
    line.remove();
    return one;
  });
}

// The longest blows of each name, as the game writes them: the hero's on the goblin and the
// slime, and both ways with the dragon, whose blows reach two figures (its attack is 25, the
// hero's defence at least 6).
const LONGEST_BLOWS = ['你对 贪婪哥布林 造成 8 点伤害！\n', '你对 软泥史莱姆 造成 10 点伤害！\n',
                       '你对 暗影恶龙(BOSS) 造成 20 点伤害！\n', '暗影恶龙(BOSS) 对你造成 19 点伤害！\n'];

// The screen's faces as an Android phone has them: its own monospace face, and Noto Sans CJK for
// the Chinese (none of the faces the page names).
const ANDROID_FACES = '#screen { font-family: monospace, "Noto Sans CJK SC" !important; }';

// The title's menu entries, each with its number, and its tagline, which a narrow screen
// breaks between, never inside.
const PHRASES = [TEXTS.NEW_GAME_ENTRY, '2. 读取存档', TEXTS.QUIT_ENTRY, '经典回合制游戏'];

module.exports = {askingInReach, answeringInReach, theEndInView, wholeOnOneLine, eachOnOneLine, LONGEST_BLOWS,
                  ANDROID_FACES, PHRASES};
