// The answer field: the page's text field holds the line being edited, its
// caret where the line editor has it, so that a screen reader speaks it as
// it speaks any text field (the character at the caret on Left and Right,
// the line on Home and End, what Backspace deleted). The editor stays the
// one that edits: keys go to the game, and the field follows what the
// editor tells (Module.page.editing), changed by the smallest edit so that
// only what changed is announced. After Enter the field is empty again.
//
// An input method (an on-screen keyboard's word suggestions, a compose
// window) edits the field itself while it composes; what it made of the
// line when it is done goes to the game as the keys that make that edit.
//
// The line's characters are code page 437 glyphs, all in Unicode's first
// plane: a caret counted in characters is one counted in the field's UTF-16
// units.

// The smallest edit that turns `before` into `after`: before[start, end)
// is replaced by `text`. Where the edit could lie in more than one place
// ("11" to "1"), it lies at the carets: nothing at or after the first of
// them counts as kept at the front.
export function lineChange(before, beforeCaret, after, afterCaret) {
  const front = Math.min(beforeCaret, afterCaret, before.length, after.length);
  let start = 0;
  while (start < front && before[start] === after[start]) ++start;
  let kept = 0;
  while (kept < before.length - start && kept < after.length - start &&
         before[before.length - 1 - kept] === after[after.length - 1 - kept]) {
    ++kept;
  }
  return { start, end: before.length - kept, text: after.slice(start, after.length - kept) };
}

const KEY = {
  left: { key: 'ArrowLeft', code: 'ArrowLeft', mods: 0 },
  right: { key: 'ArrowRight', code: 'ArrowRight', mods: 0 },
  backspace: { key: 'Backspace', code: 'Backspace', mods: 0 },
  insert: { key: 'Insert', code: 'Insert', mods: 0 },
};

// The keys that make `change` on a line of `length` characters with the
// editor's caret at `caret`: to the edit's end, Backspace over what goes,
// then the new text typed. Typing overwrites in overwrite mode, so new
// text with characters behind it is typed in insert mode, and overwrite
// mode comes back after it. A move ends insert mode, as the editor does.
export function keysForChange(change, caret, length, insert) {
  const keys = [];
  if (change.start === change.end && change.text === '') return keys;
  for (let at = caret; at < change.end; ++at) keys.push(KEY.right);
  for (let at = caret; at > change.end; --at) keys.push(KEY.left);
  const inserting = insert && change.end === caret;
  for (let at = change.end; at > change.start; --at) keys.push(KEY.backspace);
  if (change.text === '') return keys;
  const behind = length - change.end > 0;
  const toggle = behind && !inserting;
  if (toggle) keys.push(KEY.insert);
  for (const character of change.text) keys.push({ text: character });
  if (toggle) keys.push(KEY.insert);
  return keys;
}

// `field`: the page's text field. `post(event)`: hands a key to the game.
export function createAnswerField(field, post) {
  let line = '';   // the editor's line as last told ('' when none is edited)
  let caret = 0;
  let insert = false;
  let composing = false;  // an input method is at work in the field
  let due = false;        // the editor's line has changed since the field last showed it

  // The field brought to the editor's line by the smallest edit, its caret
  // on the editor's, nothing selected.
  function settle() {
    if (composing) return;  // the input method's text until it is done
    due = false;
    const change = lineChange(field.value, field.selectionStart, line, caret);
    if (change.start !== change.end || change.text !== '') {
      field.setRangeText(change.text, change.start, change.end, 'preserve');
    }
    if (field.selectionStart !== caret || field.selectionEnd !== caret) field.setSelectionRange(caret, caret);
  }

  // The editor's line (null: none is edited any more), caret and mode,
  // taken at once; the field follows at settle() (the page's next frame, or
  // sooner when an input method needs it).
  function follow(text, at, insertMode) {
    line = text === null ? '' : text;
    caret = text === null ? 0 : at;
    insert = text !== null && insertMode;
    due = true;
  }

  // The field brought up to the editor's line if it has not followed yet:
  // an input method composes on the line as the editor has it.
  function catchUp() {
    if (due) settle();
  }

  function compositionStarted() {
    catchUp();
    composing = true;
  }

  // What the input method made of the line goes to the game as keys. Until
  // the editor tells its line again, the field keeps that text, and it is
  // taken as the line, so that a second word composed meanwhile adds only
  // itself.
  function compositionEnded(playing) {
    if (!composing) return;
    composing = false;
    if (!playing) {
      settle();
      return;
    }
    const after = field.value;
    const afterCaret = field.selectionEnd;
    const change = lineChange(line, caret, after, afterCaret);
    for (const key of keysForChange(change, caret, line.length, insert)) post(key);
    insert = insert && change.end === caret;
    line = after;
    caret = afterCaret;
  }

  return { follow, settle, compositionStarted, compositionEnded };
}
