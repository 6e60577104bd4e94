// Where things go: the picture scaled whole and the toolbar beside or below
// it, or the text view filling what the visual viewport shows. The sizes
// are pure functions (tested under node); createLayout places the page's
// elements with them.

export const WIDTH = 640;
export const HEIGHT = 480;
// Narrower than this (a phone held upright), the page starts in the text view.
export const NARROW_WIDTH = 640;
const VIEW_KEY = 'matka.view';
const GAP = 4;  // between the toolbar and the window's edge

// The largest picture that fits `width` x `height` CSS pixels: a whole
// multiple of 640x480 counted in device pixels, so that every picture
// pixel is a whole block of screen pixels; a smaller area gets the
// picture shrunk to fit, its proportions kept.
export function pictureSize(width, height, ratio) {
  const areaWidth = Math.max(0, width) * ratio;
  const areaHeight = Math.max(0, height) * ratio;
  if (areaWidth >= WIDTH && areaHeight >= HEIGHT) {
    const scale = Math.floor(Math.min(areaWidth / WIDTH, areaHeight / HEIGHT));
    return { width: WIDTH * scale, height: HEIGHT * scale };
  }
  if (areaWidth * HEIGHT <= areaHeight * WIDTH) return { width: areaWidth, height: areaWidth * HEIGHT / WIDTH };
  return { width: areaHeight * WIDTH / HEIGHT, height: areaHeight };
}

export function overlaps(a, b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height && b.top < a.top + a.height;
}

// The picture view's plan for a window of `width` x `height` CSS pixels
// with a toolbar of size `below` (laid out in a row) or `beside` (in a
// column): the picture and the toolbar side by side or one above the
// other, whichever leaves the larger picture; the toolbar never lies over
// the picture.
export function planPicture(width, height, ratio, below, beside) {
  const underneath = pictureSize(width, height - below.height - 2 * GAP, ratio);
  const alongside = pictureSize(width - beside.width - 2 * GAP, height, ratio);
  const besideWins = alongside.width > underneath.width;
  const bar = besideWins ? beside : below;
  const size = besideWins ? alongside : underneath;
  const barBox = { left: width - GAP - bar.width, top: height - GAP - bar.height, width: bar.width, height: bar.height };
  // Centred in the window when that leaves the toolbar clear, otherwise
  // in the room the toolbar leaves.
  const roomWidth = besideWins ? width - bar.width - 2 * GAP : width;
  const roomHeight = besideWins ? height : height - bar.height - 2 * GAP;
  // At whole CSS pixels: a browser may snap a fraction either way, and a
  // picture one device pixel off would blur its blocks.
  const box = { width: size.width / ratio, height: size.height / ratio };
  box.left = Math.floor((width - box.width) / 2);
  box.top = Math.floor((height - box.height) / 2);
  if (overlaps(box, barBox)) {
    box.left = Math.max(0, Math.floor((roomWidth - box.width) / 2));
    box.top = Math.max(0, Math.floor((roomHeight - box.height) / 2));
  }
  return { beside: besideWins, box };
}

function storedView() {
  try {
    const stored = localStorage.getItem(VIEW_KEY);
    if (stored === 'text' || stored === 'picture') return stored;
  } catch (error) { /* storage refused: the default */ }
  return null;
}

// The page's layout: `layout()` places everything for the view in force;
// `toggleView()` switches between the picture and the text view and
// remembers the choice.
export function createLayout(status) {
  const canvas = document.getElementById('screen');
  const field = document.getElementById('keys');
  const viewButton = document.getElementById('view');
  const toolbar = document.getElementById('toolbar');
  const textView = document.getElementById('textview');
  const logBox = document.getElementById('log');
  const editingBox = document.getElementById('editing');

  const state = {
    view: storedView() || (window.innerWidth < NARROW_WIDTH ? 'text' : 'picture'),
    layout,
    toggleView,
  };

  function toolbarSize(beside) {
    toolbar.classList.toggle('beside', beside);
    return { width: toolbar.offsetWidth, height: toolbar.offsetHeight };
  }

  function placeField(box) {
    field.style.left = box.left + 'px';
    field.style.top = box.top + 'px';
    field.style.width = Math.max(1, box.width) + 'px';
    field.style.height = Math.max(1, box.height) + 'px';
  }

  function layoutPicture() {
    toolbar.style.top = '';
    const below = toolbarSize(false);
    const beside = toolbarSize(true);
    const plan = planPicture(window.innerWidth, window.innerHeight, window.devicePixelRatio || 1, below, beside);
    toolbarSize(plan.beside);
    const box = plan.box;
    canvas.style.width = box.width + 'px';
    canvas.style.height = box.height + 'px';
    canvas.style.left = box.left + 'px';
    canvas.style.top = box.top + 'px';
    placeField(box);
  }

  // The text view fills what the visual viewport shows (the on-screen
  // keyboard takes the rest), the toolbar at its top, the line being typed
  // at its bottom.
  function layoutText() {
    toolbarSize(false);
    const viewport = window.visualViewport;
    const top = viewport ? viewport.offsetTop : 0;
    const left = viewport ? viewport.offsetLeft : 0;
    const width = viewport ? viewport.width : window.innerWidth;
    const height = viewport ? viewport.height : window.innerHeight;
    const barHeight = toolbar.offsetHeight + 2 * GAP;
    toolbar.style.top = top + GAP + 'px';
    textView.style.left = left + 'px';
    textView.style.top = top + barHeight + 'px';
    textView.style.width = width + 'px';
    textView.style.height = Math.max(0, height - barHeight) + 'px';
    textView.style.right = 'auto';
    textView.style.bottom = 'auto';
    const line = editingBox.getBoundingClientRect();
    placeField({ left: line.left, top: line.top, width: line.width, height: line.height });
    logBox.scrollTop = logBox.scrollHeight;
  }

  function layout() {
    const view = state.view;
    status.view = view;
    document.body.classList.toggle('text', view === 'text');
    viewButton.textContent = view === 'text' ? 'Kuva' : 'Teksti';
    viewButton.title = view === 'text' ? 'Kuva / picture view' : 'Teksti / text view';
    viewButton.setAttribute('aria-pressed', String(view === 'text'));
    textView.removeAttribute('style');
    if (view === 'text') layoutText();
    else layoutPicture();
    status.layouts += 1;
  }

  function toggleView() {
    state.view = state.view === 'text' ? 'picture' : 'text';
    try { localStorage.setItem(VIEW_KEY, state.view); } catch (error) { /* not remembered */ }
    layout();
  }

  status.layouts = 0;
  window.addEventListener('resize', layout);
  if (window.visualViewport) {
    window.visualViewport.addEventListener('resize', layout);
    window.visualViewport.addEventListener('scroll', () => { if (state.view === 'text') layout(); });
  }
  return state;
}
