// One piece of the game's text as the text layer tells it (account_text.h):
// a line the game printed, a prompt, the line typed there, the line being
// edited. Text is UTF-8.
#pragma once

#include <cstdint>
#include <string>

#include "console/account.h"

namespace matka {

enum class PieceKind : std::uint8_t {
    // A row the game printed, as it shows, and its line end.
    line,
    // A prompt: the row up to where the typed line starts, not ended yet.
    prompt,
    // The line the game took at the open prompt, taken the way `ending`
    // says; the open line ends with it.
    typed,
    // The program ended at the open prompt without taking a line: the
    // open line ends.
    unended,
    // The line being edited at the open prompt: `text`, the caret before
    // character `caret`, `insert` or overwrite.
    editing,
};

struct TextPiece {
    PieceKind kind = PieceKind::line;
    std::string text;      // line: trailing blanks trimmed; prompt: up to the typed line
    std::string readable;  // line, prompt: what is read of it (decoration.h)
    bool decoration = false;  // line: nothing of it is read
    bool after_gap = false;   // line, prompt: one empty line stands before it
    std::uint8_t color = 7;   // line, prompt: the colour its first visible text was printed in
    LineEnding ending = LineEnding::enter;  // typed
    int caret = 0;                          // editing
    bool insert = false;                    // editing
};

}  // namespace matka
