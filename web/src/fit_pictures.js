// A picture wider than the screen is scaled down as a whole to the screen's width: never wrapped,
// never cut. Its text keeps its size in the document, as an image keeps its pixels, and the
// margins give back the room that the scaling frees. (Engines zoom a grid of `ch` cells apart.)
function room(screen) {
  const style = getComputedStyle(screen);
  return screen.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
}

export function fitPicture(picture, screen) {
  picture.style.transform = '';
  picture.style.margin = '';
  const {width, height} = picture.getBoundingClientRect();
  const available = room(screen);
  if (width <= available) return;
  const scale = available / width;
  picture.style.transform = `scale(${scale})`;
  picture.style.margin = `0 ${width * (scale - 1)}px ${height * (scale - 1)}px 0`;
}

export function fitPictures(screen) {
  for (const picture of screen.querySelectorAll('.picture')) fitPicture(picture, screen);
}
