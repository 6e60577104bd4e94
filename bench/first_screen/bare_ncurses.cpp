// The yardstick for matka's start-up: a bare ncursesw program that draws the
// same first screen (taken from a headless run of the game before the clock
// starts) on the alternate screen, shows the cursor at the prompt and waits
// for a key. Nothing else: no signals, no key bindings, no sound.
#include <curses.h>

#include <clocale>

#include "console/cp437.h"
#include "frontends/headless/headless.h"
#include "game/game.h"

int main() {
    matka::Headless headless;
    matka::run_game(headless.console);  // no keys: the first screen, then the end
    const matka::ScreenGrid& grid = headless.display.screen;
    const matka::CursorMark cursor = headless.display.cursor;

    std::setlocale(LC_ALL, "");
    initscr();
    raw();
    noecho();
    start_color();
    for (short color = 1; color < 16; ++color) init_pair(color, static_cast<short>(color % 8), COLOR_BLACK);
    for (int row = 1; row <= matka::SCREEN_ROWS; ++row) {
        for (int column = 1; column <= matka::SCREEN_COLUMNS; ++column) {
            const matka::Cell& cell = grid.at(row, column);
            wchar_t text[2] = {static_cast<wchar_t>(matka::cp437_to_unicode[cell.byte]), L'\0'};
            cchar_t shown;
            setcchar(&shown, text, cell.color >= 8 ? A_BOLD : A_NORMAL, static_cast<short>(cell.color), nullptr);
            mvwadd_wch(stdscr, row - 1, column - 1, &shown);
        }
    }
    move(cursor.row - 1, cursor.column - 1);
    curs_set(1);
    refresh();
    getch();
    endwin();
    return 0;
}
