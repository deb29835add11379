// Written into the page right after the screen, so that the title's logo fits before the page is
// first drawn, well before the page's modules run.
import {fitPictures} from './fit_pictures.js';

fitPictures(document.getElementById('screen'));
