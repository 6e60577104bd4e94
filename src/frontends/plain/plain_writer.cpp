#include "frontends/plain/plain_writer.h"

#include <algorithm>

#include "console/codec.h"

namespace matka {

namespace {

bool in_rows(int row, const AccountEvent& event) { return row >= event.row && row <= event.last_row; }

std::string trimmed(std::string bytes) {
    while (!bytes.empty() && bytes.back() == ' ') bytes.pop_back();
    return bytes;
}

}  // namespace

std::string PlainWriter::shown(int row, int first_column, int last_column) const {
    const Row& cells = screen_[static_cast<std::size_t>(row)];
    std::string bytes;
    for (int column = first_column; column <= last_column; ++column) bytes += cells[static_cast<std::size_t>(column - 1)];
    return bytes;
}

// A new line of text for `row`: after one empty line when it is not the
// row below the last one written.
void PlainWriter::start_line(int row, std::string& out) {
    if (written_anything_ && row != last_row_ + 1) out += '\n';
    written_anything_ = true;
    last_row_ = row;
    line_row_ = 0;
}

// The row the game has been printing on, as it shows now. Text put behind a
// line just taken ("*Break*") starts a line of its own after it.
void PlainWriter::write_pending_row(std::string& out) {
    int row = pending_row_;
    if (row == 0) return;
    pending_row_ = 0;
    // With line_column_ at 20, text from column 20 on is written alone; text that began at column
    // 5 changed the line itself, so the row is written from column 1.
    bool behind_line = row == line_row_ && pending_from_ >= line_column_;
    int first = behind_line ? line_column_ : 1;
    std::string text = trimmed(shown(row, std::min(first, SCREEN_COLUMNS + 1), SCREEN_COLUMNS));
    if (text.empty()) return;
    if (behind_line) {
        // The taken line has its line end already. start_line would find last_row_ equal to this
        // row, not the one above, and put an empty line between.
        last_row_ = row;
        line_row_ = 0;
    } else {
        start_line(row, out);
    }
    out += cp437_to_utf8(text);
    out += '\n';
}

std::string PlainWriter::read(const AccountEvent& event) {
    std::string out;
    switch (event.kind) {
        case AccountKind::text: {
            Row& cells = screen_[static_cast<std::size_t>(event.row)];
            bool visible = false;
            for (std::size_t i = 0; i < event.text.size(); ++i) {
                char byte = event.text[i];
                if (event.color == 0 || byte == '\0') byte = ' ';
                cells[static_cast<std::size_t>(event.column - 1) + i] = byte;
                visible = visible || byte != ' ';
            }
            if (editing_) break;  // the echo of the line being typed
            if (pending_row_ != 0 && pending_row_ != event.row) write_pending_row(out);
            if (visible && pending_row_ == 0) {
                pending_row_ = event.row;
                pending_from_ = event.column;
            } else if (visible) {
                pending_from_ = std::min(pending_from_, event.column);
            }
            break;
        }
        case AccountKind::line_end:
        case AccountKind::wait_key:
            write_pending_row(out);
            break;
        case AccountKind::scroll: {
            if (in_rows(pending_row_, event)) write_pending_row(out);
            for (int row = event.row; row <= event.last_row; ++row) {
                int from = row + event.count;
                Row& cells = screen_[static_cast<std::size_t>(row)];
                if (from <= event.last_row)
                    cells = screen_[static_cast<std::size_t>(from)];
                else
                    cells.fill(' ');
            }
            for (int* row : {&last_row_, &line_row_})
                if (in_rows(*row, event)) *row -= event.count;
            break;
        }
        case AccountKind::clear_screen:
            write_pending_row(out);
            for (Row& cells : screen_) cells.fill(' ');
            last_row_ = -1;  // what comes next starts after an empty line
            line_row_ = 0;
            break;
        case AccountKind::clear_area:
            for (int row = event.row; row <= event.last_row; ++row) screen_[static_cast<std::size_t>(row)].fill(' ');
            if (in_rows(pending_row_, event)) pending_row_ = 0;
            break;
        case AccountKind::prompt:
            if (pending_row_ != event.row) write_pending_row(out);
            pending_row_ = 0;
            start_line(event.row, out);
            out += cp437_to_utf8(shown(event.row, 1, std::min(event.column - 1, SCREEN_COLUMNS)));
            editing_ = true;
            break;
        case AccountKind::line_taken:
            editing_ = false;
            if (print_typed_lines_) out += cp437_to_utf8(event.text);
            // Without Enter the player's line has no line end of its own.
            if (print_typed_lines_ || event.ending != LineEnding::enter) out += '\n';
            last_row_ = event.row;
            line_row_ = event.row;
            line_column_ = event.column;
            break;
        case AccountKind::rejection:
            break;  // its words come as text
        case AccountKind::end:
            write_pending_row(out);
            if (editing_) out += '\n';
            editing_ = false;
            if (!event.text.empty()) {
                out += cp437_to_utf8(event.text);
                out += '\n';
            }
            break;
    }
    return out;
}

}  // namespace matka
