// The game's text: what plain play writes, line by line. The live region
// speaks each new line (and the prompt) once; the text view shows them,
// and the line being typed below. Lines of nothing but the frame's stars
// or box drawing are left out, and a frame's edge around a line is taken
// off, so a speech synthesiser does not read a row of asterisks.

const FRAME = '*\u2500-\u259f';
const FRAME_LINE = new RegExp(`^[\\s${FRAME}]*[${FRAME}][\\s${FRAME}]*$`);
const FRAME_START = new RegExp(`^[${FRAME}]\\s+`);
const FRAME_END = new RegExp(`\\s+[${FRAME}]$`);

export function isFrameLine(line) {
  return FRAME_LINE.test(line);
}

export function readable(line) {
  return line.replace(FRAME_START, '').replace(FRAME_END, '').replace(/\s+/g, ' ').trim();
}

// `layout` says which view is in force (the text view follows the end).
export function createText(status, layout) {
  const logBox = document.getElementById('log');
  const editingBox = document.getElementById('editing');
  const transcript = [];  // every line as written, answers included (the saved text)
  let openLine = null;    // { element, index, taken }: a prompt's line, without its line end yet

  function followEnd() {
    if (layout.view === 'text') logBox.scrollTop = logBox.scrollHeight;
  }

  function addLine(text, ended, color) {
    transcript.push(text);
    if (ended && isFrameLine(text)) return null;
    const element = document.createElement('div');
    element.className = 'line c' + color;
    element.textContent = ended ? readable(text) : text;
    logBox.append(element);
    return element;
  }

  // The line the game took at the open prompt goes into the text view and
  // the transcript, hidden from the live region (the player's screen reader
  // has spoken it as it was typed).
  function lineTaken(answer) {
    if (!openLine) return;
    openLine.taken = true;
    if (!answer) return;
    transcript[openLine.index] += answer;
    if (!openLine.element) return;
    const typed = document.createElement('span');
    typed.className = 'typed';
    typed.setAttribute('aria-hidden', 'true');
    typed.textContent = answer;
    openLine.element.append(typed);
  }

  function closeOpenLine() {
    if (openLine.element) openLine.element.classList.remove('open');
    openLine = null;
  }

  function addText(text, color) {
    // After a line taken with Enter the text starts on a line of its own
    // (the player's echo would have ended the typed line).
    if (openLine && openLine.taken && !text.startsWith('\n')) closeOpenLine();
    const pieces = text.split('\n');
    pieces.forEach((piece, i) => {
      const ended = i < pieces.length - 1;
      if (openLine) {
        if (piece !== '') {
          transcript[openLine.index] += piece;
          if (openLine.element) openLine.element.append(piece);
        }
        if (ended) closeOpenLine();
      } else if (ended) {
        addLine(piece, true, color);
      } else if (piece !== '') {
        const element = addLine(piece, false, color);
        element.classList.add('open');
        openLine = { element, index: transcript.length - 1, taken: false };
      }
    });
    followEnd();
  }

  function showEditing(text, column) {
    if (text === null) {
      status.editing = null;
      editingBox.replaceChildren();
      document.body.classList.remove('editing');
      return;
    }
    status.editing = text;
    const characters = [...text];
    const cursor = document.createElement('span');
    cursor.className = 'cursor';
    cursor.textContent = characters[column] || ' ';
    editingBox.replaceChildren(characters.slice(0, column).join(''), cursor, characters.slice(column + 1).join(''));
    document.body.classList.add('editing');
    followEnd();
  }

  // A fresh program's text begins after an empty line.
  function startTranscript() {
    if (openLine) closeOpenLine();
    if (transcript.length > 0) addLine('', true, 0);
    showEditing(null, -1);
  }

  // The text view's text as a file's contents.
  function savedText() {
    return transcript.join('\n') + (openLine ? '' : '\n');
  }

  status.transcript = () => transcript.join('\n');
  return { addText, lineTaken, showEditing, startTranscript, savedText };
}
