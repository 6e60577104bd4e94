// The game's text as plain lines, for plain play's standard output and for
// transcripts: the text layer's pieces (account_text.h) written out.
//
// How a front end uses it: make one PlainWriter, hand it every event of the
// console's account in order, and send on the UTF-8 text each call returns:
// a chunk of whole lines, or the open prompt line, often nothing. A writer
// knows no file and no platform; it is deterministic.
//
// What it writes:
// - each line the text layer tells, and one empty line before a line after
//   a gap, never two in a row;
// - with `keep_decoration` every line exactly as the screen shows it (a
//   transcript: the record of the game); without it, what is read of each
//   line by the one rule for decoration (decoration.h), lines of decoration
//   left out and a gap before one carried over to the next line written;
// - a prompt without its line end, then the line typed there as the game
//   took it and the line end, unless `print_typed_lines` is false (the
//   player has seen the line already: a terminal, an editor's shell buffer);
//   a line broken off by Ctrl+C, or ended by the end of input, still gets
//   its line end, so "*Break*" starts a line;
// - characters as the Unicode glyphs of their code page 437 bytes (cp437.h):
//   the control range as the PC's pictures (0x01 as U+263A), so the only
//   control byte that comes out is the line end.
#pragma once

#include <span>
#include <string>

#include "console/account.h"
#include "text/account_text.h"
#include "text/text_piece.h"

namespace matka {

struct PlainForm {
    bool print_typed_lines = true;
    bool keep_decoration = true;
};

// The pieces as plain text.
class PlainLines {
public:
    explicit PlainLines(PlainForm form) : form_(form) {}
    std::string write(std::span<const TextPiece> pieces);

private:
    PlainForm form_;
    bool gap_owed_ = false;     // an empty line goes before the next line written
    bool written_anything_ = false;
};

// The account as plain text: the text layer and its plain lines together.
class PlainWriter {
public:
    explicit PlainWriter(PlainForm form) : lines_(form) {}
    // The text that this event of the account completes.
    std::string read(const AccountEvent& event) { return lines_.write(text_.read(event)); }

private:
    AccountText text_;
    PlainLines lines_;
};

}  // namespace matka
