#include "text/account_text.h"

#include <algorithm>

#include "console/codec.h"
#include "console/screen_grid.h"
#include "text/decoration.h"

namespace matka {

namespace {

bool in_rows(int row, const AccountEvent& event) { return row >= event.row && row <= event.last_row; }

std::string_view trimmed(std::string_view bytes) {
    while (!bytes.empty() && bytes.back() == ' ') bytes.remove_suffix(1);
    return bytes;
}

bool visible(const AccountEvent& event) {
    return event.color != 0 && event.text.find_first_not_of(std::string_view(" \0", 2)) != std::string_view::npos;
}

}  // namespace

// A new line of text for `row`: after one empty line when it is not the
// row below the last one told.
bool AccountText::start_line(int row) {
    bool gap = told_anything_ && row != last_row_ + 1;
    told_anything_ = true;
    last_row_ = row;
    line_row_ = 0;
    return gap;
}

void AccountText::add_line(PieceKind kind, std::string_view cp437, std::uint8_t color, bool after_gap) {
    LineReading reading = read_line(kind == PieceKind::line ? cp437 : std::string_view{});
    TextPiece& piece = pieces_.emplace_back();
    piece.kind = kind;
    piece.text = cp437_to_utf8(cp437);
    // A prompt is never decoration: it is read as it stands.
    piece.readable = kind == PieceKind::line ? cp437_to_utf8(reading.text) : piece.text;
    piece.decoration = reading.decoration;
    piece.after_gap = after_gap;
    piece.color = color;
}

// The row the game has been printing on, as it shows now. Text put behind a
// line just taken ("*Break*") starts a line of its own after it.
void AccountText::write_pending_row() {
    int row = pending_row_;
    if (row == 0) return;
    pending_row_ = 0;
    bool behind_line = row == line_row_ && pending_from_ >= line_column_;
    auto first = static_cast<std::size_t>(behind_line ? line_column_ : 1);
    std::string_view shown = pending_shown_;
    std::string_view text = trimmed(shown.substr(std::min(first - 1, shown.size())));
    if (text.empty()) return;
    bool gap = false;
    if (behind_line) {
        last_row_ = row;
        line_row_ = 0;
    } else {
        gap = start_line(row);
    }
    add_line(PieceKind::line, text, pending_color_, gap);
}

std::span<const TextPiece> AccountText::read(const AccountEvent& event) {
    pieces_.clear();
    switch (event.kind) {
        case AccountKind::text: {
            if (editing_) break;  // the echo of the line being typed
            if (pending_row_ != 0 && pending_row_ != event.row) write_pending_row();
            if (visible(event)) {
                if (pending_row_ == 0) {
                    pending_row_ = event.row;
                    pending_from_ = event.column;
                    pending_color_ = event.color;
                } else {
                    pending_from_ = std::min(pending_from_, event.column);
                }
            }
            if (pending_row_ == event.row) pending_shown_.assign(event.shown);
            break;
        }
        case AccountKind::line_end:
        case AccountKind::wait_key:
            write_pending_row();
            break;
        case AccountKind::scroll:
            if (in_rows(pending_row_, event)) write_pending_row();
            for (int* row : {&last_row_, &line_row_})
                if (in_rows(*row, event)) *row -= event.count;
            break;
        case AccountKind::clear_screen:
            write_pending_row();
            last_row_ = -1;  // what comes next starts after an empty line
            line_row_ = 0;
            break;
        case AccountKind::clear_area:
            if (in_rows(pending_row_, event)) pending_row_ = 0;
            break;
        case AccountKind::prompt: {
            if (pending_row_ != event.row) write_pending_row();
            pending_row_ = 0;
            bool gap = start_line(event.row);
            auto length = static_cast<std::size_t>(std::min(event.column - 1, SCREEN_COLUMNS));
            add_line(PieceKind::prompt, event.shown.substr(0, std::min(length, event.shown.size())), event.color, gap);
            editing_ = true;
            break;
        }
        case AccountKind::editing: {
            TextPiece& piece = pieces_.emplace_back();
            piece.kind = PieceKind::editing;
            piece.text = cp437_to_utf8(event.text);
            piece.caret = event.caret;
            piece.insert = event.insert;
            break;
        }
        case AccountKind::line_taken: {
            editing_ = false;
            TextPiece& piece = pieces_.emplace_back();
            piece.kind = PieceKind::typed;
            piece.text = cp437_to_utf8(event.text);
            piece.ending = event.ending;
            last_row_ = event.row;
            line_row_ = event.row;
            line_column_ = event.column;
            break;
        }
        case AccountKind::rejection:
            break;  // its words come as text
        case AccountKind::end:
            write_pending_row();
            if (editing_) pieces_.emplace_back().kind = PieceKind::unended;
            editing_ = false;
            // The program's last words (the idle limit's), said after the screen.
            if (!event.text.empty()) add_line(PieceKind::line, event.text, 7, false);
            break;
    }
    return pieces_;
}

}  // namespace matka
