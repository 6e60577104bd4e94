#include "game/end_of_game.h"

#include "console/line_input.h"
#include "console/music.h"
#include "console/screen.h"
#include "game/script.h"
#include "game/story.h"

namespace matka {

namespace {

constexpr float COMPLETION_BONUS = 100;

// The day's records as the shared store has them now (another game may have
// set one since).
void read_day_best(Game& game) {
    if (game.day_best == nullptr) return;
    DayBest best = game.day_best->current();
    game.state.best_points = best.points;
    game.state.best_name = best.name;
}

// The record just set, name and points, handed on to the store.
void keep_day_best(Game& game) {
    if (game.day_best == nullptr) return;
    DayBest best = game.day_best->offer(DayBest{game.state.best_points, game.state.best_name});
    game.state.best_points = best.points;
    game.state.best_name = best.name;
}

// The records after a completed trip: only a higher score counts, and it is
// taken without any fuss, just the name.
void completed_trip_records(Game& game) {
    GameState& s = game.state;
    if (s.points > s.best_points) {
        s.best_name = Cp437String(read_text(game.console, Text("Kirjoita nimesi:")));
        s.best_points = s.points;
        keep_day_best(game);
    } else {
        say(game, {" Se oli hyvä suoritus.Muttei silti uutta ennätystä."});
    }
}

// The records after a death: two tests one after the other. A score equal to
// a best of 0 is neither short of the record nor a new one, so it shows
// nothing.
void death_records(Game& game) {
    Console& con = game.console;
    GameState& s = game.state;
    if (s.points < s.best_points || (s.points == s.best_points && s.best_points != 0)) {
        say(game, {"   Ei aivan uutta ennätystä, mutta ehkä ens kerralla..."});
        print_text(con, Text("  (paras olisi ollut  "));
        print_number(con, s.best_points, false);
        print_line(con, Text(" )"));
    }
    if (s.points > s.best_points) {
        play_music(con, "mbl16o2 c8ccececg4");
        say(game, {"  Tämän kerran paras tulos silti. Onnea onnea onnea vaan!"});
        print_text(con, Text("(pisteitä sait jopa ennätykselliset    "));
        print_number(con, s.points, false);
        print_line(con, Text("     pistettä!"));
        // The name first: the record is only set once it has its holder.
        s.best_name = Cp437String(read_text(con, Text("Kirjoita nimesi")));
        s.best_points = s.points;
        keep_day_best(game);
    }
}

}  // namespace

std::optional<TurnEnd> trip_completion(Game& game) {
    Console& con = game.console;
    GameState& s = game.state;
    if (!all_destinations_done(game.story, s)) return std::nullopt;
    if (s.has_school_certificate == 1) {
        s.points += COMPLETION_BONUS;
        say(game, {" Koska olet käynyt koulunkin matkasi varrella, saat 100 lisäpistettä!"});
    }
    if (s.has_school_certificate == 0) say(game, {" Koetapa, mitä tapahtuu, jos kävisit koulussakin..."});
    s.has_school_certificate = 0;
    play_music(con, "mbl8o2 cdefg4g4g1");
    print_text(con, Text(" Olet päässyt tämän pelin läpi,ja kerännyt"));
    print_number(con, s.points, false);
    print_line(con, Text("pistettä!"));
    s.game_completed = 1;
    pause(game);
    // The next turn shows the final score in its header and, seeing
    // game_completed, goes to the records without blanking these lines.
    return next_turn_unscored(game);
}

TurnEnd game_over(Game& game) {
    Console& con = game.console;
    set_color(con, 4);
    say(game, {" Karu loppu. Hautajaisesi ovat perjantaina 13 päivä klo 11.00"});
    play_music(con, "mbl8o1 aeceg4e4a1");
    pause(game);
    set_color(con, 10);
    return end_of_game(game);
}

// Prints in whatever colour it is entered with: light green after a death,
// the header's yellow after a completed trip.
TurnEnd end_of_game(Game& game) {
    read_day_best(game);
    locate(game.console, 12, 1);
    if (game.state.game_completed == 1)
        completed_trip_records(game);
    else
        death_records(game);
    return replay_menu(game);
}

TurnEnd replay_menu(Game& game) {
    GameState& s = game.state;
    for (;;) {
        locate(game.console, 16, 1);
        say(game, {
            "  Mitä nyt teet?",
            "",
            " 1. Otan uuden pelin... (jos uskallan)",
            " 2. En enää uskalla pelata!",
            " 3. Haluan nähdä Tämän päivän parhaan tuloksen",
        });
        // The header on row 8 keeps the score of the game that ended.
        s.points = 0;
        s.scene = MENU_SCENE;
        float choice = read_choice(game);
        // Once the console has finished every read returns at once; asking
        // again would never end.
        if (game.console.finished) return next_turn_unscored(game);
        if (choice == 1) return new_game(game);
        if (choice == 2) return goodbye(game);
        if (choice == 3) {
            show_day_best(game);
            continue;
        }
        if (outside(choice, 1, 3)) return wrong_number_restart(game);
        // Between 1 and 3 but no whole number: the day's best as well.
        show_day_best(game);
    }
}

TurnEnd new_game(Game& game) {
    // The replay menu has set the scene to the menu already; starting afresh
    // sets it once more, to the same.
    start_afresh(game.state);
    return next_turn_unscored(game);
}

TurnEnd goodbye(Game& game) {
    Console& con = game.console;
    locate(con, 27, 1);
    set_color(con, 6);
    say(game, {
        " Olisit yrittänyt pelata vielä kerran! Raukkis ! no mutta",
        " hei hei sitten. (paina jotain näppäintä)",
    });
    set_color(con, 0);
    wait_key(con);
    end_program(con, 0);
    return next_turn_unscored(game);
}

void show_day_best(Game& game) {
    read_day_best(game);
    Console& con = game.console;
    set_color(con, 14);
    locate(con, 24, 1);
    play_music(con, "mbl16o2 c8ccececg4");
    print_text(con, Text("(MAXimi-pisteet)  Tämän päivän paras tulos on "));
    print_number(con, game.state.best_points, true);
    print_text(con, Text("(ovat 200 pist.)        tekijänä  "));
    print_line(con, game.state.best_name);
    set_color(con, 10);
    pause(game);
    locate(con, 24, 1);
    for (int row = 24; row <= 26; ++row) print_line(con, BLANK_ROW);
    // Only the first four columns of the replay answer's row: enough for the
    // prompt and a one-digit answer.
    locate(con, 21, 1);
    print_line(con, Text("    "));
}

}  // namespace matka
