/* The yardstick for matka's start-up: a bare C program on ncursesw alone
 * that draws the game's first screen (first_screen.h, made at build time
 * from a headless run of the game) on the alternate screen in the same
 * colours, shows the cursor at the prompt and waits for a key. Nothing else:
 * no C++ runtime, no signals, no key bindings, no sound. */
#include <curses.h>
#include <locale.h>

#include "first_screen.h"

int main(void) {
    int i;
    setlocale(LC_ALL, "");
    initscr();
    raw();
    noecho();
    start_color();
    for (i = 0; i < 16; ++i) init_pair((short)(i + 1), (short)terminal_color[i], (short)background_color);
    bkgdset(COLOR_PAIR(1));
    erase();
    for (i = 0; i < run_count; ++i) {
        attrset(COLOR_PAIR(runs[i].color + 1));
        mvaddstr(runs[i].row, runs[i].column, runs[i].text);
    }
    move(cursor_row, cursor_column);
    curs_set(1);
    refresh();
    getch();
    endwin();
    return 0;
}
