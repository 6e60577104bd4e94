// The text layer, written in its exact form, against the headless screen,
// over the whole trip and thousands of seeded random keys: at every prompt
// (and every wait for a key) each row the screen shows has been written,
// each row that is new since the last prompt was written since then; every line written since the last prompt
// is a row the screen showed meanwhile (or the prompt with its typed line,
// over the rows it covers); and no line is written more often than the game
// printed it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "console/codec.h"
#include "console/screen.h"
#include "frontends/headless/headless.h"
#include "frontends/plain/whole_trip_keys.h"  // tests/frontends/plain
#include "game/game.h"
#include "scenes/the_story.h"
#include "text/plain_writer.h"

namespace matka {
namespace {

std::string trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// A row as the eye sees it: text in colour 0 is black on black.
std::string visible_row(const ScreenGrid& grid, int row) {
    std::string bytes;
    for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
        const Cell& cell = grid.at(row, column);
        bytes += cell.color == 0 || cell.byte == 0 ? ' ' : static_cast<char>(cell.byte);
    }
    return trimmed(cp437_to_utf8(bytes));
}

// The rows a written line covers on the screen: itself, and for a prompt
// with a long line each stretch of 80 characters.
std::vector<std::string> rows_of(const std::string& line) {
    std::u32string characters;
    decode_utf8(line, [&](char32_t c) { characters += c; });
    std::vector<std::string> rows = {trimmed(line)};
    for (std::size_t at = 0; characters.size() > SCREEN_COLUMNS && at < characters.size(); at += SCREEN_COLUMNS) {
        std::string row;
        for (char32_t c : characters.substr(at, SCREEN_COLUMNS)) append_utf8(row, c);
        rows.push_back(trimmed(row));
    }
    return rows;
}

// `shows` is `row` with some of its characters blanked, and no more: the
// game blanks part of a row (its blank rows stop at column 78) and what it
// leaves standing was printed before.
bool erased_part_of(const std::string& shows, const std::string& row) {
    std::u32string a, b;
    decode_utf8(shows, [&](char32_t c) { a += c; });
    decode_utf8(row, [&](char32_t c) { b += c; });
    if (a == b) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != U' ' && (i >= b.size() || a[i] != b[i])) return false;
    return true;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

struct PlainAgainstScreen : AccountReader {
    PlainAgainstScreen() {
        h.keyboard.on_timed_wait = [] {};
        h.keep_account();
        h.console.account_readers.push_back(this);
        // The console draws before every wait: at a prompt, the first draw
        // after it is what the player sees there.
        h.display.on_draw = [this] {
            for (int row = 1; row <= SCREEN_ROWS; ++row) shown_since.insert(visible_row(h.display.screen, row));
            if (waiting_fresh) check();
            waiting_fresh = false;
        };
    }

    void read(const AccountEvent& event) override {
        std::string text = writer.read(event);
        written += text;
        since += text;
        if (event.kind == AccountKind::prompt || event.kind == AccountKind::wait_key) waiting_fresh = true;
        if (event.kind == AccountKind::line_taken) {
            // The prompt's line, just ended.
            std::size_t start = written.rfind('\n', written.size() - 2);
            std::string line = written.substr(start == std::string::npos ? 0 : start + 1);
            line.pop_back();
            for (const std::string& row : rows_of(line))
                if (!row.empty()) typed_rows.insert(row);
        }
    }

    // The rows of a prompt and its typed line: the editor draws the line
    // over what the row showed and erases no more than it wrote, so older
    // text may stand behind it (and "*Break*", which the text puts on a
    // line of its own).
    bool typed_row(const std::string& shows) const {
        for (const std::string& row : typed_rows)
            if (shows.rfind(row, 0) == 0) return true;
        return false;
    }

    // How often the game printed something that could make `line` since
    // the last check: the runs of its own text on one row (not the echo of
    // a typed line) whose every piece lies in `line`.
    int printed(const std::string& line) const {
        int runs = 0;
        bool in_run = false, run_fits = true, editing = false;
        int run_row = 0;
        auto close_run = [&] {
            if (in_run && run_fits) ++runs;
            in_run = false;
        };
        for (std::size_t i = entries_checked; i < h.account.entries.size(); ++i) {
            const AccountRecord::Entry& entry = h.account.entries[i];
            const AccountEvent& e = entry.event;
            if (e.kind == AccountKind::prompt) editing = true;
            if (e.kind == AccountKind::line_taken) editing = false;
            if (e.kind != AccountKind::text || editing) {
                if (e.kind != AccountKind::scroll) close_run();
                continue;
            }
            std::string piece = trimmed(cp437_to_utf8(entry.text));
            if (e.color == 0 || piece.find_first_not_of(' ') == std::string::npos) continue;
            if (in_run && e.row != run_row) close_run();
            if (!in_run) {
                in_run = true;
                run_fits = true;
                run_row = e.row;
            }
            std::string trimmed_piece = piece.substr(piece.find_first_not_of(' '));
            if (line.find(trimmed_piece) == std::string::npos) run_fits = false;
        }
        close_run();
        return runs;
    }

    void check() {
        ++checks;
        const ScreenGrid& screen = h.display.screen;
        std::vector<std::string> lines = lines_of(since);
        bool prompt_open = !since.empty() && since.back() != '\n';
        std::set<std::string> rows_written, rows_written_since;
        for (const std::string& line : lines_of(written))
            for (const std::string& row : rows_of(line)) rows_written.insert(row);
        for (const std::string& line : lines)
            for (const std::string& row : rows_of(line)) rows_written_since.insert(row);

        int prompt_row = h.display.cursor.shape == CursorShape::hidden ? 0 : h.display.cursor.row;
        for (int row = 1; row <= SCREEN_ROWS; ++row) {
            std::string shows = visible_row(screen, row);
            if (shows.empty() || row == prompt_row) continue;
            if (row == SCREEN_ROWS && h.console.state.function_key_line) continue;  // the editor's, not the game's
            if (typed_row(shows)) continue;
            bool leftover = std::any_of(rows_written.begin(), rows_written.end(),
                                        [&](const std::string& w) { return erased_part_of(shows, w); }) ||
                            std::any_of(last_screen.begin(), last_screen.end(),
                                        [&](const std::string& w) { return erased_part_of(shows, w); });
            if (leftover) continue;
            EXPECT_TRUE(rows_written.count(shows)) << where() << "row " << row << " never written: " << shows;
            if (!last_screen.count(shows)) {
                EXPECT_TRUE(rows_written_since.count(shows))
                    << where() << "row " << row << " new since the last prompt, not written since: " << shows;
            }
        }
        if (prompt_row != 0) {
            std::string row = visible_row(screen, prompt_row);
            EXPECT_TRUE(prompt_open && !lines.empty() && row.rfind(trimmed(lines.back()), 0) == 0)
                << where() << "the prompt row " << row << " is not the open line " << (lines.empty() ? "" : lines.back());
        }

        std::map<std::string, int> times;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            if (line.empty()) continue;
            // The last prompt's line, whose prompt came before the last check.
            if (i > 0 || !carried_prompt) ++times[line];
            bool open = prompt_open && i + 1 == lines.size();
            if (open) continue;
            bool shown = false;
            for (const std::string& row : rows_of(line))
                for (const std::string& on_screen : shown_since)
                    shown = shown || on_screen == row || (typed_rows.count(row) && on_screen.rfind(row, 0) == 0) ||
                            (typed_row(on_screen) && on_screen.ends_with(row));
            EXPECT_TRUE(shown) << where() << "written but never on the screen: " << line;
        }
        for (const auto& [line, count] : times)
            EXPECT_LE(count, std::max(1, printed(line))) << where() << "written " << count << " times: " << line;

        last_screen.clear();
        for (int row = 1; row <= SCREEN_ROWS; ++row) last_screen.insert(visible_row(screen, row));
        shown_since = last_screen;
        // The open prompt line goes on with the line typed there.
        since.erase(0, since.rfind('\n') == std::string::npos ? 0 : since.rfind('\n') + 1);
        carried_prompt = !since.empty();
        entries_checked = h.account.entries.size();
    }

    std::string where() const { return "seed " + std::to_string(seed) + ", check " + std::to_string(checks) + ": "; }

    void play(const std::vector<Key>& keys) {
        for (Key key : keys) h.press(key);
        Game game(h.console, the_story());
        welcome(game);
        while (!h.console.finished && !h.keyboard.keys.empty()) run_turn(game);
    }

    Headless h;
    PlainWriter writer{PlainForm{.print_typed_lines = true, .keep_decoration = true}};
    std::string written, since;
    std::set<std::string> last_screen, shown_since, typed_rows;
    std::size_t entries_checked = 0;
    bool waiting_fresh = false;
    bool carried_prompt = false;
    int checks = 0;
    unsigned seed = 0;
};

TEST(TextAgainstTheScreen, TheWholeTrip) {
    PlainAgainstScreen p;
    p.play(keys_for(WHOLE_TRIP));
    EXPECT_TRUE(p.h.console.finished);
    EXPECT_EQ(p.checks, std::count(WHOLE_TRIP.begin(), WHOLE_TRIP.end(), '\n')) << "each prompt and the goodbye's key";
}

// Keys as a player mashing them: mostly digits and Enter, some letters and
// blanks, the editing keys, now and then a long line or Ctrl+T; rarely Ctrl+C.
std::vector<Key> random_keys(unsigned seed, int count) {
    std::mt19937 random(seed);
    const Key editing[] = {
        Key::of(KeyCode::backspace), Key::of(KeyCode::delete_key), Key::of(KeyCode::left),
        Key::of(KeyCode::right),     Key::of(KeyCode::home),       Key::of(KeyCode::end),
        Key::of(KeyCode::insert),    Key::of(KeyCode::escape),     Key::of(KeyCode::tab),
        Key::of(KeyCode::ctrl_end),  Key::of(KeyCode::up),         Key::of(KeyCode::function, 1),
        Key::typed(0x14),            Key::typed(0x01),             Key::typed(0x84),
    };
    std::vector<Key> keys;
    while (static_cast<int>(keys.size()) < count) {
        int roll = std::uniform_int_distribution<int>(0, 199)(random);
        if (roll < 80)
            keys.push_back(Key::typed(static_cast<std::uint8_t>('0' + roll % 10)));
        else if (roll < 140)
            keys.push_back(Key::of(KeyCode::enter));
        else if (roll < 160)
            keys.push_back(Key::typed(static_cast<std::uint8_t>(roll % 3 == 0 ? ' ' : 'a' + roll % 26)));
        else if (roll < 198)
            keys.push_back(editing[static_cast<std::size_t>(roll) % std::size(editing)]);
        else if (roll == 198)
            for (int i = 0; i < 90; ++i) keys.push_back(Key::typed('x'));
        else if (std::uniform_int_distribution<int>(0, 9)(random) == 0)
            keys.push_back(Key::typed(0x03));
    }
    return keys;
}

TEST(TextAgainstTheScreen, SeededRandomKeys) {
    int keys_played = 0;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        PlainAgainstScreen p;
        p.seed = seed;
        std::vector<Key> keys = random_keys(seed, 400);
        p.play(keys);
        keys_played += static_cast<int>(keys.size() - p.h.keyboard.keys.size());
        if (testing::Test::HasFailure()) break;
    }
    EXPECT_GT(keys_played, 3000);
}

}  // namespace
}  // namespace matka
