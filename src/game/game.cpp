/*
 * Plays the program from the welcome to the exit code. One Game holds the state for the whole run;
 * a turn prints the score, then either settles a completed trip or clears the scene area and runs
 * the stored scene. The loop tests `finished` only between turns, so a turn that has begun runs to
 * its end.
 */
#include "game/game.h"

#include "console/cp437_string.h"
#include "console/screen.h"
#include "game/dispatch.h"
#include "game/end_of_game.h"
#include "game/script.h"

namespace matka {

void welcome(Game& game) {
    Console& con = game.console;
    clear_screen(con);
    set_screen_mode(con, 12);
    set_color(con, 5);
    play_music(con, "mbl8o2 cdefgeceg2");
    say(game, {
        "* * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * *",
        "*        Tervetuloa Vukon tekemään ohjelmaan.                                 *",
        "*   Määränpäänäsi on käydä kaikilla reissulla(ja tehä vähän jotain            *",
        "*        muutakin... Pisteesi näkyvät koko ajan tuossa alhaalla.              *",
        "*             Hyvää matkaa...                                                 *",
        "* * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * *",
    });
    // The counting pause: it only counts, it waits for nothing.
    for (game.state.pause_counter = 1; game.state.pause_counter <= 5000; game.state.pause_counter += 1) {
    }
}

void run_turn(Game& game) {
    Console& con = game.console;
    set_color(con, 14);
    locate(con, 8, 10);
    print_text(con, Text("Pisteitä:"));
    print_number(con, game.state.points, false);
    // Blanks to the end of the row, so a shorter score leaves none of a
    // longer one's digits behind.
    print_line(con, Cp437String(std::string(static_cast<std::size_t>(81 - con.state.cursor_column), ' ')));
    // A new game clears this flag, so the records are not gone through again on the turn after.
    if (game.state.game_completed == 1) {
        (void)end_of_game(game);
        return;
    }
    set_color(con, 10);
    locate(con, 10, 1);
    for (int row = 10; row <= 26; ++row) print_line(con, BLANK_ROW);
    // Blanking left the cursor below the scene area; the scene's own text has to start at its top.
    locate(con, 10, 1);
    (void)run_scene(game);
}

int run_game(Console& console, const Story& story, DayBestStore* day_best) {
    Game game(console, story);
    game.day_best = day_best;
    welcome(game);
    while (!console.finished) run_turn(game);
    return console.exit_code;
}

}  // namespace matka
