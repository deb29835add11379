// A roomy window gives the screen twelve of the game's lines. Where the window (what is visible
// of it: a phone at 200 %, its keyboard open) cannot hold those, the keys and the heading, the
// lines give way: the screen's least height becomes the room the rest leaves, so that the line
// that asks and the key or field that answers are in the window together.
export function fitScreen({main, screen, keys}) {
  const fit = () => {
    // Unzoomed: a pinch enlarges the page, it does not make the window shorter.
    const viewport = window.visualViewport;
    const visible = viewport ? viewport.height * viewport.scale : window.innerHeight;
    const box = screen.getBoundingClientRect();
    const above = box.top + window.scrollY;
    const keysBox = keys.getBoundingClientRect();
    const keysBelow = keysBox.top >= box.bottom - 1;
    const below = keysBelow ? keysBox.bottom - box.bottom : 0;
    const padding = parseFloat(getComputedStyle(main).paddingBottom);
    main.style.setProperty('--room', `${Math.floor(visible - above - below - padding)}px`);
  };
  window.visualViewport?.addEventListener('resize', fit);
  window.addEventListener('resize', fit);
  // The keys and the heading change with the fonts and the orientation; the page with the room.
  const observer = new ResizeObserver(fit);
  observer.observe(keys);
  observer.observe(main);
  fit();
  // For a change the page makes and scrolls to at once (the keys taken away at the end).
  return fit;
}
