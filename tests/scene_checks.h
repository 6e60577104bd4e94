// Checks shared by the scene tests: answer tables played one turn a row,
// the rows of the scene area, and lines read with their trailing blanks.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen.h"
#include "console/screen_grid.h"
#include "game/dispatch.h"
#include "game/game_state.h"
#include "game_harness.h"

namespace matka {

// Where a row's answer restarts the game instead of leading to a scene; no
// scene has a negative number.
inline constexpr float RESTARTS = -1;

// The score every row starts from: enough for the holiday's 20-point gate,
// and far enough from 0 that a restart's empty score cannot pass for it.
inline constexpr float ANSWER_START_POINTS = 30;

// One answer at one scene and what the player sees come of it.
struct Answer {
    float scene;
    const char* typed;  // without the Enter
    float next;         // the scene of the next turn, or RESTARTS
    float points = 0;   // added to the score (not looked at on a restart)
};

// Plays `answer` as one turn on `t`, whose state is already as the table
// wants it apart from the scene and the score. `kept_flag`, a flag the
// table's scenes never touch, is set first: only a restart clears it, so a
// restart cannot pass for a way back to the menu, and a way back cannot pass
// for a restart. The lazing flag serves everywhere but at home, which reads
// and sets it. The turn must take exactly the keys it was given (the answer's
// Enter, and on a restart the Enter of its pause) and leave the program
// running.
inline void check_answer(TestGame& t, const Answer& answer, float GameState::*kept_flag = &GameState::has_lazed) {
    SCOPED_TRACE(testing::Message() << "scene " << answer.scene << ", typed \"" << answer.typed << "\"");
    const bool restarts = answer.next == RESTARTS;
    t.state.scene = answer.scene;
    t.state.points = ANSWER_START_POINTS;
    t.state.*kept_flag = 1;
    t.turn(std::string(answer.typed) + (restarts ? "\n\n" : "\n"));
    EXPECT_FALSE(t.headless.console.finished);
    EXPECT_TRUE(t.headless.keyboard.keys.empty()) << t.headless.keyboard.keys.size() << " keys left";
    if (restarts) {
        EXPECT_EQ(t.state.scene, MENU_SCENE);
        EXPECT_EQ(t.state.points, 0);
        EXPECT_EQ(t.state.*kept_flag, 0);
    } else {
        EXPECT_EQ(t.state.scene, answer.next);
        EXPECT_EQ(t.state.points, ANSWER_START_POINTS + answer.points);
        EXPECT_EQ(t.state.*kept_flag, 1);
    }
}

// Plays every row from a new game; `prepare`, where given, sets up what the
// table's scenes need beyond the scene and the score (a pistol, say).
inline void check_answers(std::span<const Answer> answers, void (*prepare)(GameState&) = nullptr,
                          float GameState::*kept_flag = &GameState::has_lazed) {
    for (const Answer& answer : answers) {
        TestGame t;
        if (prepare != nullptr) prepare(t.state);
        check_answer(t, answer, kept_flag);
    }
}
inline void check_answers(std::initializer_list<Answer> answers, void (*prepare)(GameState&) = nullptr,
                          float GameState::*kept_flag = &GameState::has_lazed) {
    check_answers(std::span<const Answer>(answers.begin(), answers.size()), prepare, kept_flag);
}

// The scene area's rows from row 10 on, as the player reads them (trailing
// blanks do not show).
inline void expect_rows(const TestGame& t, std::initializer_list<std::string_view> lines) {
    int row = 10;
    for (std::string_view line : lines) {
        EXPECT_EQ(t.row(row), line) << "row " << row;
        ++row;
    }
}

// The same for a scene's own lines (lines_of), their trailing blanks not
// showing either, then the rows that follow them (the prompt, say).
inline void expect_rows(const TestGame& t, const std::vector<std::string>& said,
                        std::initializer_list<std::string_view> then = {}) {
    int row = 10;
    for (const std::string& line : said) {
        EXPECT_EQ(t.row(row), as_shown(line)) << "row " << row;
        ++row;
    }
    for (std::string_view line : then) {
        EXPECT_EQ(t.row(row), line) << "row " << row;
        ++row;
    }
}

// Runs the block of `scene` once, with `typed` as the keys, on a scene area
// (rows 10 to 26) filled with '#'. A printed blank overwrites a mark and an
// untouched cell keeps it, so a row then shows where its line really ends:
// the blanks a line ends with stay apart from cells nothing was printed to.
inline void run_on_marked_area(TestGame& t, float scene, std::string_view typed) {
    for (int row = 10; row <= 26; ++row)
        for (int column = 1; column <= SCREEN_COLUMNS; ++column) t.headless.console.screen.at(row, column) = {'#', 10};
    locate(t.headless.console, 10, 1);
    t.state.scene = scene;
    t.headless.type(typed);
    (void)run_scene(t.game);
}

// After run_on_marked_area: row `row` holds exactly `line`, trailing blanks
// included, and then only the marks to the last column.
inline void expect_marked_line(const TestGame& t, int row, std::string_view line) {
    std::size_t columns = 0;  // one cell a character, and a character is one UTF-8 lead byte
    for (char c : line)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++columns;
    const auto row_width = static_cast<std::size_t>(SCREEN_COLUMNS);
    EXPECT_LT(columns, row_width) << "row " << row << ": a full row leaves no mark to tell its end by";
    const std::size_t marks = columns < row_width ? row_width - columns : 0;
    EXPECT_EQ(t.row(row), std::string(line) + std::string(marks, '#')) << "row " << row;
}

// The same for each row from `first_row` on, one line a row.
inline void expect_lines(const TestGame& t, int first_row, std::initializer_list<std::string_view> lines) {
    int row = first_row;
    for (std::string_view line : lines) expect_marked_line(t, row++, line);
}

// The same for a scene's own lines (lines_of), then the rows that follow.
inline void expect_lines(const TestGame& t, int first_row, const std::vector<std::string>& said,
                         std::initializer_list<std::string_view> then = {}) {
    int row = first_row;
    for (const std::string& line : said) expect_marked_line(t, row++, line);
    for (std::string_view line : then) expect_marked_line(t, row++, line);
}

}  // namespace matka
