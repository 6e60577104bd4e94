// The game's text: what plain play writes, line by line. The live region
// speaks it once, a batch at a time; the text view shows them,
// and the line being typed below. The program hands over readable lines
// only (the welcome box's stars and the rows of hyphens already left out,
// by the one rule plain play follows too), so the page adds no rule of its
// own; it only folds runs of blanks, which a listener does not need.

export function readable(line) {
  return line.replace(/\s+/g, ' ').trim();
}

// The log is one element per batch: what the program printed since its
// last wait, the lines as spans ended by <br>s, put into the log whole when
// the program next waits and never touched again, so a screen reader
// speaks each batch once, top to bottom. Batches flow inline (each keeps
// its own place in the accessibility tree by its role), so a line the
// program goes on with after a wait (a prompt and its answer, say) goes on
// in the next batch on the same line. `layout` says which view is in force
// (the text view follows the end).
export function createText(status, layout) {
  const logBox = document.getElementById('log');
  const editingBox = document.getElementById('editing');
  const transcript = [];  // every line as written, answers included (the saved text)
  let batch = null;       // the batch being gathered, not yet in the log
  // The line being written: its index in the transcript, its span in the
  // batch (null once that batch is in the log), the colour it began with,
  // whether it came whole (begun and ended in one piece), and whether the game has taken its answer.
  let line = null;

  function followEnd() {
    if (layout.view === 'text') logBox.scrollTop = logBox.scrollHeight;
  }

  function gathering() {
    if (!batch) {
      batch = document.createElement('div');
      batch.className = 'batch';
      batch.setAttribute('role', 'paragraph');
    }
    return batch;
  }

  function lineSpan(color) {
    const span = document.createElement('span');
    span.className = 'line c' + color;
    gathering().append(span);
    return span;
  }

  function startLine(piece, color, whole) {
    transcript.push(piece);
    line = { index: transcript.length - 1, span: lineSpan(color), color, whole, taken: false };
    line.span.textContent = piece;
  }

  function continueLine(piece) {
    if (piece === '') return;
    if (!line.span) line.span = lineSpan(line.color);
    line.span.append(piece);
    transcript[line.index] += piece;
  }

  // A line printed whole in one piece is shown with its blanks folded;
  // every line ends with a <br>.
  function endLine() {
    const text = transcript[line.index];
    if (line.whole && line.span) line.span.textContent = readable(text);
    gathering().append(document.createElement('br'));
    line = null;
  }

  // The line the game took at the open prompt goes into the text view and
  // the transcript, hidden from the live region (the player's screen reader
  // has spoken it as it was typed).
  function lineTaken(answer) {
    if (!line) return;
    line.taken = true;
    if (!answer) return;
    const typed = document.createElement('span');
    typed.className = 'typed';
    typed.setAttribute('aria-hidden', 'true');
    typed.textContent = answer;
    gathering().append(typed);
    line.span = null;
    transcript[line.index] += answer;
  }

  function addText(text, color) {
    // After a line taken with Enter the text starts on a line of its own
    // (the player's echo would have ended the typed line).
    if (line && line.taken && !text.startsWith('\n')) endLine();
    const pieces = text.split('\n');
    pieces.forEach((piece, i) => {
      const ended = i < pieces.length - 1;
      if (line) continueLine(piece);
      else if (ended || piece !== '') startLine(piece, color, ended);
      if (ended) endLine();
    });
  }

  // The program waits: what it printed since its last wait goes into the
  // log as one element (true: there was some). A line still open there (the prompt) is marked, so
  // that the text view can leave it to the line being edited.
  function endBatch() {
    if (!batch) return false;
    if (line && line.span) {
      line.span.classList.add('open');
      line.span = null;
    }
    const printed = batch.hasChildNodes();
    if (printed) logBox.append(batch);
    batch = null;
    followEnd();
    return printed;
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
    endBatch();
    if (line) endLine();
    if (transcript.length > 0) {
      startLine('', 0, true);
      endLine();
    }
    showEditing(null, -1);
  }

  // The text view's text as a file's contents.
  function savedText() {
    return transcript.join('\n') + (line ? '' : '\n');
  }

  status.transcript = () => transcript.join('\n');
  return { addText, lineTaken, endBatch, showEditing, startTranscript, savedText };
}
