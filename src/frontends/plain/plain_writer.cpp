#include "frontends/plain/plain_writer.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <tuple>
#include <utility>

#include "console/codec.h"
#include "console/line_editor.h"

namespace matka {

namespace {

constexpr int SCROLL_BOTTOM = SCREEN_ROWS - 1;  // rows 1 to 29 scroll; the last row never does
constexpr std::size_t LONGEST_LINE = 255;
constexpr int LONGEST_LINE_ROWS = 4;            // 255 bytes after a prompt take at most four rows

using Rows = std::array<std::string, SCREEN_ROWS + 1>;

// A row as it looks: code page 437 bytes, text in colour 0 (black on black)
// as blanks.
std::string row_bytes(const ScreenGrid& grid, int row) {
    std::string bytes(SCREEN_COLUMNS, ' ');
    for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
        const Cell& cell = grid.at(row, column);
        if (cell.color != 0) bytes[static_cast<std::size_t>(column - 1)] = static_cast<char>(cell.byte);
    }
    return bytes;
}

std::string trimmed(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.pop_back();
    return text;
}

bool starts_with(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

// The typed line as the screen shows it after a prompt that ends at column
// `prompt_length`: the rest of the prompt's row, and the rows it wrapped onto
// while each row before was full. Gives the text and the rows it covers.
std::pair<std::string, int> line_after_prompt(const ScreenGrid& grid, int row, std::size_t prompt_length) {
    std::string bytes = row_bytes(grid, row);
    std::string line = bytes.substr(std::min(prompt_length, bytes.size()));
    int rows = 1;
    while (bytes.back() != ' ' && row + rows <= SCREEN_ROWS && rows < LONGEST_LINE_ROWS &&
           line.size() < LONGEST_LINE) {
        bytes = row_bytes(grid, row + rows);
        line += bytes;
        ++rows;
    }
    return {trimmed(std::move(line)), rows};
}

// How many rows the scrolling rows moved up since the reader's rows were
// current. The evidence for a shift is the rows that reappear that many rows
// higher and not where they were (a new turn may write the same text in the
// same place after a scroll, which says nothing), at least two of them; on
// a tie, the line just taken decides: the prompt's row, `anchor`, now starts
// with the prompt and the line, `anchor_text`, wherever it went. A screen
// that looks unchanged although a line was taken must have moved (a run of
// rejections at the bottom, whose rows repeat).
int find_scroll(const Rows& known, const Rows& now, int anchor, const std::string& anchor_text) {
    auto at = [](const Rows& rows, int row) -> const std::string& { return rows[static_cast<std::size_t>(row)]; };
    bool looks_unchanged = !anchor_text.empty() && anchor >= 1 && anchor <= SCROLL_BOTTOM;
    for (int row = 1; looks_unchanged && row <= SCROLL_BOTTOM; ++row)
        if (at(known, row) != at(now, row)) looks_unchanged = false;
    // The line shows where the prompt was: no sign of a scroll.
    bool line_in_place = anchor_text.empty() || (anchor >= 1 && anchor <= SCROLL_BOTTOM && starts_with(at(now, anchor), anchor_text));
    int best_shift = 0;
    int best_score = 0;
    for (int shift = 1; shift < SCROLL_BOTTOM; ++shift) {
        int rows = 0;
        for (int row = 1; row + shift <= SCROLL_BOTTOM; ++row) {
            const std::string& before = at(known, row + shift);
            if (!before.empty() && before == at(now, row) && (looks_unchanged || at(known, row) != at(now, row))) ++rows;
        }
        int moved = anchor - shift;
        bool line_moved = !line_in_place && moved >= 1 && starts_with(at(now, moved), anchor_text);
        if (rows + (line_moved ? 1 : 0) < 2) continue;
        int score = 2 * rows + (line_moved ? 1 : 0);
        if (score > best_score) {
            best_score = score;
            best_shift = shift;
        }
    }
    // The topmost rows are the least likely to be written again: where they
    // stand as they stood, nothing scrolled, whatever text below happens to
    // repeat older text further down.
    if (best_shift > 0 && !looks_unchanged) {
        int checked = 0;
        bool kept = true;
        for (int row = 1; row <= SCROLL_BOTTOM && checked < 3; ++row) {
            if (at(now, row).empty()) continue;
            ++checked;
            if (at(now, row) != at(known, row)) kept = false;
        }
        if (checked > 0 && kept) best_shift = 0;
    }
    return best_shift;
}

}  // namespace

void PlainWriter::key_posted(Key key) { posted_.push_back(key); }

void PlainWriter::key_taken(Key key) {
    auto end_line = [this] {
        typed_lines_.push_back({typing_, typing_exact_});
        typing_.clear();
        typing_exact_ = true;
    };
    // What the key does to the line is the editor's own reading of it.
    switch (action_for(key)) {
        case EditAction::type:
            if (typing_.size() < LONGEST_LINE) typing_ += static_cast<char>(key.byte);
            return;
        case EditAction::enter:
            end_line();
            return;
        case EditAction::break_program:
            broken_ = true;
            return;
        // Keys that leave the line as it is: ignored, refused, or a mode.
        case EditAction::toggle_insert:
        case EditAction::ignore_moving:
        case EditAction::ignore:
        case EditAction::toggle_function_key_line:
        case EditAction::refuse:
        case EditAction::end_of_input:
            return;
        default:
            typing_exact_ = false;  // the line was edited: only the screen knows it now
            return;
    }
}

void PlainWriter::shift_rows(int by) {
    if (by == 0) return;
    for (int row = 1; row <= SCROLL_BOTTOM; ++row)
        known_[static_cast<std::size_t>(row)] =
            row + by <= SCROLL_BOTTOM ? known_[static_cast<std::size_t>(row + by)] : std::string();
    last_row_ -= by;
    prompt_row_ -= by;
}

void PlainWriter::print_row(int row, const std::string& text, std::string& out) {
    // One empty line where the screen skips rows or goes back up: a new turn,
    // a cleared area, the row a rejection leaves out.
    if (printed_anything_ && !last_line_empty_ && row != last_row_ + 1) out += '\n';
    out += cp437_to_utf8(text);
    printed_anything_ = true;
    last_line_empty_ = false;
    last_row_ = row;
}

// The line typed at the open prompt has been taken (or the program broke
// off or ended there): its text after the prompt, then the line end.
void PlainWriter::take_line(const ScreenGrid& grid, std::string& out) {
    bool rows_above_kept = true;
    for (int row = 1; row < prompt_row_; ++row)
        if (known_[static_cast<std::size_t>(row)] != trimmed(row_bytes(grid, row))) rows_above_kept = false;
    bool shown = prompt_row_ >= 1 && rows_above_kept && starts_with(row_bytes(grid, prompt_row_), prompt_);

    std::string typed = editing_;
    int rows = 1;
    if (shown) {
        std::tie(typed, rows) = line_after_prompt(grid, prompt_row_, prompt_.size());
    } else if (!typed_lines_.empty() && typed_lines_.front().exact) {
        typed = typed_lines_.front().text;
    }
    bool entered = !typed_lines_.empty();
    if (entered) typed_lines_.pop_front();

    if (broken_) {
        // "*Break*" stands behind the line; nothing of it was echoed.
        broken_ = false;
        typed_lines_.clear();
        out += cp437_to_utf8(typed);
        out += '\n';
    } else if (!entered || print_typed_lines_) {
        out += cp437_to_utf8(typed);
        out += '\n';
    }
    // Otherwise the terminal has shown the line and its line end already.

    // The rows of the line, while they still show it (a new turn may leave
    // it standing below its area); where a new turn has covered them, what
    // they show now is new text.
    if (!shown && prompt_row_ >= 1 && starts_with(trimmed(row_bytes(grid, prompt_row_)), trimmed(prompt_ + typed)))
        shown = true;
    if (shown)
        for (int row = prompt_row_; row < prompt_row_ + rows && row <= SCREEN_ROWS; ++row)
            known_[static_cast<std::size_t>(row)] = trimmed(row_bytes(grid, row));
    last_row_ = prompt_row_ + rows - 1;
    prompt_open_ = false;
    editing_.clear();
}

std::string PlainWriter::draw(const ScreenGrid& grid, const CursorMark& cursor, std::size_t keys_waiting) {
    std::string out;
    while (posted_.size() > keys_waiting) {
        key_taken(posted_.front());
        posted_.pop_front();
    }
    Rows now;
    for (int row = 1; row <= SCREEN_ROWS; ++row) now[static_cast<std::size_t>(row)] = trimmed(row_bytes(grid, row));

    std::string anchor_text;
    // (An empty line would match every fresh prompt.)
    if (prompt_open_ && !typed_lines_.empty() && typed_lines_.front().exact && !typed_lines_.front().text.empty())
        anchor_text = trimmed((prompt_ + typed_lines_.front().text).substr(0, SCREEN_COLUMNS));
    // Rows that the scroll left in place, as the reader had them: a row that
    // shows what it showed before has not changed to the eye, also where a
    // new turn wrote it again after a scroll.
    const Rows unshifted = known_;
    int shift = find_scroll(known_, now, prompt_row_, anchor_text);
    shift_rows(shift);
    auto looks_as_before = [&](int row) {
        const auto& shows = now[static_cast<std::size_t>(row)];
        return shows == known_[static_cast<std::size_t>(row)] ||
               (shift > 0 && row <= SCROLL_BOTTOM - shift && shows == unshifted[static_cast<std::size_t>(row)]);
    };

    bool cursor_shown = cursor.shape != CursorShape::hidden;
    if (prompt_open_) {
        bool line_ended = !typed_lines_.empty() || broken_;
        bool rows_above_kept = true;
        for (int row = 1; row < prompt_row_; ++row)
            if (known_[static_cast<std::size_t>(row)] != now[static_cast<std::size_t>(row)]) rows_above_kept = false;
        // The cursor hides while the line waits for a beep or a tune.
        bool cursor_in_line = !cursor_shown || (cursor.row >= prompt_row_ && cursor.row < prompt_row_ + LONGEST_LINE_ROWS);
        bool still_editing = !line_ended && prompt_row_ >= 1 && cursor_in_line && rows_above_kept &&
                             starts_with(row_bytes(grid, prompt_row_), prompt_);
        if (still_editing) {
            editing_ = line_after_prompt(grid, prompt_row_, prompt_.size()).first;
            return out;
        }
        take_line(grid, out);
    }

    int prompt_row = cursor_shown ? std::clamp(cursor.row, 1, SCREEN_ROWS) : 0;
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
        auto& known = known_[static_cast<std::size_t>(row)];
        const auto& shows = now[static_cast<std::size_t>(row)];
        if (row == prompt_row || looks_as_before(row)) {
            known = shows;
            continue;
        }
        known = shows;
        if (shows.empty()) continue;  // erased: nothing to say until text comes
        print_row(row, shows, out);
        out += '\n';
    }
    if (prompt_row != 0) {
        // The prompt, always: a new prompt may stand where an old one stood.
        std::size_t length = static_cast<std::size_t>(std::clamp(cursor.column - 1, 0, SCREEN_COLUMNS));
        prompt_ = row_bytes(grid, prompt_row).substr(0, length);
        print_row(prompt_row, prompt_, out);
        known_[static_cast<std::size_t>(prompt_row)] = now[static_cast<std::size_t>(prompt_row)];
        prompt_open_ = true;
        prompt_row_ = prompt_row;
        editing_ = line_after_prompt(grid, prompt_row, prompt_.size()).first;
    }
    return out;
}

std::string PlainWriter::finish() {
    std::string out;
    if (prompt_open_) {
        // The line that input ended in (a terminal has shown it already).
        if (print_typed_lines_) out += cp437_to_utf8(editing_);
        out += '\n';
    }
    prompt_open_ = false;
    return out;
}

}  // namespace matka
