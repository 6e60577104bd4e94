// The text layer: the console's account (console/account.h) as the game's
// text, a piece at a time (text_piece.h). Plain play, transcripts and the
// page read it, each in its own form (plain_writer.h for the first two);
// none of them keeps a screen, and neither does this: every text event
// tells its row as it shows, which is all a row's line needs.
//
// What it tells:
// - each row the game printed, once, as the screen shows it when the game
//   leaves it (a line end, a text elsewhere, a prompt, a wait), trailing
//   blanks trimmed; a row printed again is told again; a row whose text is
//   blanked before it is left is not told;
// - an empty line (`after_gap`) wherever the next row told is not the one
//   below the last (a new turn, a skipped row, a cleared screen);
// - a prompt, the line being edited there whenever a key changes it, and
//   the line taken there; text put behind the line just taken on its row
//   ("*Break*") is a line of its own right after it;
// - text in colour 0 (black on black) as blanks;
// - each line's reading by the one rule for decoration (decoration.h).
//
// Deterministic and platform-free: the same account gives the same pieces.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "console/account.h"
#include "text/text_piece.h"

namespace matka {

class AccountText {
public:
    // The pieces this event of the account completes (often none), valid
    // until the next call.
    std::span<const TextPiece> read(const AccountEvent& event);

private:
    void write_pending_row();
    bool start_line(int row);
    void add_line(PieceKind kind, std::string_view cp437, std::uint8_t color, bool after_gap);

    std::vector<TextPiece> pieces_;
    bool editing_ = false;       // between a prompt and the line taken there
    int pending_row_ = 0;        // the row the game is printing on, not yet told
    int pending_from_ = 1;       // the first column printed there
    std::uint8_t pending_color_ = 7;
    std::string pending_shown_;  // that row as its last text showed it
    int line_row_ = 0;           // the row behind the line just taken, and the
    int line_column_ = 1;        // column where text put behind it starts
    int last_row_ = 0;           // the row last told (it moves up with a scroll)
    bool told_anything_ = false;
};

}  // namespace matka
