// The end of a game as a player meets it: the completed trip, the game over,
// the day's records, the replay menu with its day's best, and the goodbye.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "console/music.h"

#include "fixture_story.h"
#include "game_harness.h"

namespace matka {
namespace {

constexpr int YELLOW = 14;
constexpr int LIGHT_GREEN = 10;

void finish_every_destination(GameState& s) {
    for (const Destination& destination : fixture_story().destinations) s.*destination.visited = 1;
}

bool every_destination_open(const GameState& s) {
    for (const Destination& destination : fixture_story().destinations)
        if (s.*destination.visited != 0) return false;
    return true;
}

int color_at(const TestGame& t, int row, int column) { return t.headless.console.screen.at(row, column).color; }

// The screen as it stood each time the game asked for a key: screens[k] is
// what the player saw before typing the k-th key (counting from 0).
struct ScreensAtKeys {
    explicit ScreensAtKeys(TestGame& t) : console(t.headless.console) {
        t.headless.keyboard.on_key_request = [this] { screens.push_back(console.screen); };
    }
    std::string row(std::size_t key, int r) const { return row_text(screens.at(key), r); }
    int color(std::size_t key, int r, int column) const { return screens.at(key).at(r, column).color; }

    const Console& console;
    std::vector<ScreenGrid> screens;
};

// Every tune that starts from now on, in order. The headless clock only runs
// when the game would wait, so each time the game asks for a key the log
// plays out what is queued; a tune is then heard before the next answer.
struct TuneLog {
    explicit TuneLog(TestGame& t) : music(t.headless.console.music) {
        wait_until_quiet(music);  // the welcome tune
        music.test_hooks.history.clear();
        music.test_hooks.keep_history = true;
        t.headless.keyboard.on_key_request = [this] { wait_until_quiet(music); };
    }
    Music& music;
};

std::vector<MusicEntry> entries_of(std::initializer_list<std::string_view> tunes) {
    MusicState state;
    std::vector<MusicEntry> entries;
    for (std::string_view tune : tunes) {
        MusicReader reader(tune);
        MusicEntry entry;
        while (read_music_entry(reader, state, entry) == ReadResult::entry) entries.push_back(entry);
    }
    return entries;
}

constexpr std::string_view COMPLETION_TUNE = "mbl8o2 cdefg4g4g1";
constexpr std::string_view GAME_OVER_TUNE = "mbl8o1 aeceg4e4a1";
constexpr std::string_view RECORD_TUNE = "mbl16o2 c8ccececg4";
constexpr std::string_view RESTART_TUNE = "mbl8o2 gfedc4";

// ---------------------------------------------------------------- records

// The lines of the end of the game that more than one case looks for,
// spelled out once here.
const char* const NO_RECORD_AFTER_THE_TRIP = " Se oli hyvä suoritus.Muttei silti uutta ennätystä.";
const char* const RECORD_AFTER_A_DEATH = "  Tämän kerran paras tulos silti. Onnea onnea onnea vaan!";
const char* const NO_RECORD_AFTER_A_DEATH = "   Ei aivan uutta ennätystä, mutta ehkä ens kerralla...";
const char* const REPLAY_MENU_TITLE = "  Mitä nyt teet?";
const char* const REPLAY_MENU_DAY_BEST = " 3. Haluan nähdä Tämän päivän parhaan tuloksen";
const char* const GOODBYE_FIRST_LINE = " Olisit yrittänyt pelata vielä kerran! Raukkis ! no mutta";

struct RecordCase {
    const char* name;
    bool completed_trip;
    float points;
    float best_points;
    const char* rows[3];  // rows 12 to 14
    bool record_set;
};

const RecordCase RECORD_CASES[] = {
    {"trip, higher", true, 60, 50, {"Kirjoita nimesi:? Ville", "", ""}, true},
    {"trip, equal", true, 50, 50, {NO_RECORD_AFTER_THE_TRIP, "", ""}, false},
    {"trip, lower", true, 40, 50, {NO_RECORD_AFTER_THE_TRIP, "", ""}, false},
    {"death, the day's first record",
     false,
     7,
     0,
     {RECORD_AFTER_A_DEATH,
      "(pisteitä sait jopa ennätykselliset     7      pistettä!", "Kirjoita nimesi? Ville"},
     true},
    {"death, higher",
     false,
     12,
     9,
     {RECORD_AFTER_A_DEATH,
      "(pisteitä sait jopa ennätykselliset     12      pistettä!", "Kirjoita nimesi? Ville"},
     true},
    {"death, lower",
     false,
     3,
     9,
     {NO_RECORD_AFTER_A_DEATH, "  (paras olisi ollut   9  )", ""},
     false},
    {"death, equal",
     false,
     9,
     9,
     {NO_RECORD_AFTER_A_DEATH, "  (paras olisi ollut   9  )", ""},
     false},
    {"death, both 0", false, 0, 0, {"", "", ""}, false},
};

TEST(Records, AreShownAndSetByHowTheGameEndedAndItsScore) {
    for (const RecordCase& c : RECORD_CASES) {
        SCOPED_TRACE(c.name);
        TestGame t(fixture_story());
        t.state.points = c.points;
        t.state.best_points = c.best_points;
        t.state.best_name = Cp437String("Aino");
        if (c.completed_trip) {
            finish_every_destination(t.state);
            t.state.scene = HOME_SCENE;
            t.state.game_completed = 1;
        } else {
            t.state.scene = GAME_OVER_SCENE;
        }
        // The game over's pause, the name when asked; then the replay menu
        // waits for an answer that never comes.
        t.turn(std::string(c.completed_trip ? "" : "\n") + (c.record_set ? "Ville\n" : ""));

        for (int row = 12; row <= 14; ++row) EXPECT_EQ(t.row(row), c.rows[row - 12]) << "row " << row;
        EXPECT_EQ(t.state.best_points, c.record_set ? c.points : c.best_points);
        EXPECT_EQ(t.state.best_name.bytes(), c.record_set ? "Ville" : "Aino");
        EXPECT_EQ(t.row(16), REPLAY_MENU_TITLE);
        EXPECT_EQ(t.row(21), "?");
        EXPECT_EQ(color_at(t, 16, 3), c.completed_trip ? YELLOW : LIGHT_GREEN);
    }
}

TEST(Records, TheNameIsAskedBeforeTheRecordIsSet) {
    TestGame t(fixture_story());
    t.state.scene = GAME_OVER_SCENE;
    t.state.points = 12;
    t.state.best_points = 9;
    std::vector<float> best_while_waiting;
    t.headless.keyboard.on_key_request = [&] { best_while_waiting.push_back(t.state.best_points); };
    t.turn("\nVille\n");
    ASSERT_GE(best_while_waiting.size(), 7u);
    EXPECT_EQ(best_while_waiting[1], 9);  // the name's first key
    EXPECT_EQ(best_while_waiting[6], 9);  // its Enter
    EXPECT_EQ(t.state.best_points, 12);
}

// ------------------------------------------------------------- game over

TEST(GameOver, IsRedThenTheRecordsAndMenuAreLightGreen) {
    TestGame t(fixture_story());
    t.state.scene = GAME_OVER_SCENE;
    t.state.points = 3;
    t.state.best_points = 9;
    t.turn("1\n");
    EXPECT_EQ(t.row(10), " Karu loppu. Hautajaisesi ovat perjantaina 13 päivä klo 11.00");
    EXPECT_EQ(color_at(t, 10, 2), 4);
    EXPECT_EQ(t.row(11), "? 1");
    EXPECT_EQ(color_at(t, 11, 1), 4);
    EXPECT_EQ(color_at(t, 12, 4), LIGHT_GREEN);
    EXPECT_EQ(t.row(18), " 1. Otan uuden pelin... (jos uskallan)");
    EXPECT_EQ(t.row(19), " 2. En enää uskalla pelata!");
    EXPECT_EQ(t.row(20), REPLAY_MENU_DAY_BEST);
    EXPECT_EQ(t.row(8), "         Pisteitä: 3");  // not redrawn, though points is 0 now
    EXPECT_EQ(t.state.points, 0);
    EXPECT_EQ(t.state.scene, MENU_SCENE);
}

// -------------------------------------------------------- completed trip

struct Completion {
    const char* name;
    float certificate;
    const char* first_line;
    float total;
    const char* total_line;
};

TEST(TripCompletion, AddsTheBonusBeforeTheTotalAndKeepsItsLinesUnderTheMenu) {
    const Completion cases[] = {
        {"with the certificate", 1, " Koska olet käynyt koulunkin matkasi varrella, saat 100 lisäpistettä!", 150,
         " Olet päässyt tämän pelin läpi,ja kerännyt 150 pistettä!"},
        {"without it", 0, " Koetapa, mitä tapahtuu, jos kävisit koulussakin...", 50,
         " Olet päässyt tämän pelin läpi,ja kerännyt 50 pistettä!"},
    };
    for (const Completion& c : cases) {
        SCOPED_TRACE(c.name);
        TestGame t(fixture_story());
        finish_every_destination(t.state);
        t.state.points = 50;
        t.state.has_school_certificate = c.certificate;
        t.state.scene = HOME_SCENE;

        t.turn("\n");
        EXPECT_EQ(t.row(10), c.first_line);
        EXPECT_EQ(t.row(11), c.total_line);
        EXPECT_EQ(t.row(12), "?");
        EXPECT_EQ(t.state.points, c.total);
        EXPECT_EQ(t.state.has_school_certificate, 0);
        EXPECT_EQ(t.state.game_completed, 1);

        // The next turn: the final score in the header, the records over the
        // pause's row, the completion lines left standing.
        t.turn("Ville\n");
        EXPECT_EQ(t.row(8), "         Pisteitä: " + std::to_string(static_cast<int>(c.total)));
        EXPECT_EQ(t.row(10), c.first_line);
        EXPECT_EQ(t.row(11), c.total_line);
        EXPECT_EQ(t.row(12), "Kirjoita nimesi:? Ville");
        EXPECT_EQ(t.row(16), REPLAY_MENU_TITLE);
        EXPECT_EQ(color_at(t, 12, 1), YELLOW);
        EXPECT_EQ(t.state.best_points, c.total);
    }
}

// ------------------------------------------------------------ replay menu

// A trip completed with 60 points over a day's best of 80 by Aino: the
// records are yellow, and the replay menu waits on row 21.
void complete_trip_below_record(TestGame& t) {
    finish_every_destination(t.state);
    t.state.points = 60;
    t.state.best_points = 80;
    t.state.best_name = Cp437String("Aino");
    t.state.has_pistol = 1;
    t.state.has_lazed = 1;
    t.state.game_completed = 1;
    t.state.scene = HOME_SCENE;
}

TEST(ReplayMenu, OneStartsANewGameAtTheMenuKeepingTheDaysBest) {
    TestGame t(fixture_story());
    complete_trip_below_record(t);
    t.turn("1\n");
    EXPECT_EQ(t.row(21), "? 1");
    EXPECT_EQ(t.state.points, 0);
    EXPECT_EQ(t.state.scene, MENU_SCENE);
    EXPECT_EQ(t.state.game_completed, 0);
    EXPECT_EQ(t.state.has_pistol, 0);
    EXPECT_EQ(t.state.has_lazed, 0);
    EXPECT_TRUE(every_destination_open(t.state));
    EXPECT_EQ(t.state.best_points, 80);
    EXPECT_EQ(t.state.best_name.bytes(), "Aino");

    t.turn("1\n");  // the new game's first turn: the menu, Africa open again
    EXPECT_EQ(t.row(8), "         Pisteitä: 0");
    EXPECT_EQ(t.row(16), "  4. Ruotsiin");  // the replay menu is blanked away
    EXPECT_EQ(t.state.scene, 1);
    EXPECT_EQ(t.state.points, 1);
}

TEST(ReplayMenu, ANumberOutOfRangeRestartsAfterACompletedTripToo) {
    struct Case {
        const char* answer;
        const char* row_21;
    };
    for (const Case& c : {Case{"0", "? 0"}, Case{"4", "? 4"}, Case{"", "?"}, Case{"-1", "? -1"},
                          Case{"3.5", "? 3.5"}}) {
        SCOPED_TRACE(c.answer);
        TestGame t(fixture_story());
        complete_trip_below_record(t);
        t.turn(std::string(c.answer) + "\n\n");
        EXPECT_EQ(t.row(21), c.row_21);
        EXPECT_EQ(t.row(22), utf8(WRONG_NUMBER_LINE));
        EXPECT_EQ(color_at(t, 22, 2), YELLOW);
        EXPECT_EQ(t.row(23), "?");
        EXPECT_EQ(t.state.game_completed, 0);
        EXPECT_EQ(t.state.scene, MENU_SCENE);
        EXPECT_EQ(t.state.points, 0);
        EXPECT_TRUE(every_destination_open(t.state));
        EXPECT_EQ(t.state.best_points, 80);

        t.turn("");  // the next game starts at the menu
        EXPECT_EQ(t.row(8), "         Pisteitä: 0");
    }
}

TEST(ReplayMenu, ThreeOrANumberBetweenShowsTheDaysBestThenAsksAgain) {
    struct Case {
        const char* answer;
        const char* row_21_after;  // only its first four columns are blanked
    };
    for (const Case& c : {Case{"3", "?"}, Case{"2.5", "?   5"}, Case{"1.25", "?   25"}}) {
        SCOPED_TRACE(c.answer);
        TestGame t(fixture_story());
        complete_trip_below_record(t);
        ScreensAtKeys at(t);
        std::string answer = c.answer;
        t.turn(answer + "\n\n");
        // Keys: the answer and its Enter, then the day's best's pause.
        std::size_t pause_key = answer.size() + 1;

        EXPECT_EQ(at.color(0, 16, 3), YELLOW);
        EXPECT_EQ(at.row(pause_key, 24), "(MAXimi-pisteet)  Tämän päivän paras tulos on  80");
        EXPECT_EQ(at.row(pause_key, 25), "(ovat 200 pist.)        tekijänä  Aino");
        EXPECT_EQ(at.row(pause_key, 26), "?");
        EXPECT_EQ(at.color(pause_key, 24, 1), YELLOW);
        EXPECT_EQ(at.color(pause_key, 25, 1), YELLOW);
        EXPECT_EQ(at.color(pause_key, 26, 1), LIGHT_GREEN);

        // Asked again: the same menu, now light green, the day's best gone.
        for (int row = 24; row <= 26; ++row) EXPECT_EQ(t.row(row), "") << "row " << row;
        EXPECT_EQ(t.row(21), c.row_21_after);
        EXPECT_EQ(t.row(16), REPLAY_MENU_TITLE);
        EXPECT_EQ(t.row(20), REPLAY_MENU_DAY_BEST);
        EXPECT_EQ(color_at(t, 16, 3), LIGHT_GREEN);
        EXPECT_EQ(t.row(12), NO_RECORD_AFTER_THE_TRIP);
        EXPECT_EQ(t.state.scene, MENU_SCENE);
        EXPECT_EQ(t.state.points, 0);
    }
}

TEST(ReplayMenu, TheDaysBestBeforeAnyRecordIsZeroAndNoName) {
    TestGame t(fixture_story());
    t.state.scene = GAME_OVER_SCENE;
    ScreensAtKeys at(t);
    t.turn("\n3\n\n");
    EXPECT_EQ(at.row(3, 24), "(MAXimi-pisteet)  Tämän päivän paras tulos on  0");
    EXPECT_EQ(at.row(3, 25), "(ovat 200 pist.)        tekijänä");
}

TEST(ReplayMenu, TheDaysBestSurvivesNewGamesAndRestarts) {
    TestGame t(fixture_story());
    ScreensAtKeys at(t);
    t.play("10\n6\n\nVäinö\n1\n");  // home, the pills: a death with 1 point, the day's first record
    EXPECT_EQ(t.state.best_points, 1);
    EXPECT_EQ(t.state.best_name.bytes(), "V\x84in\x94");
    t.play("12\n\n");  // out of range at the menu
    EXPECT_EQ(t.state.best_points, 1);
    t.play("10\n6\n\n3\n\n");  // the same score again: no record
    EXPECT_EQ(t.row(12), NO_RECORD_AFTER_A_DEATH);
    EXPECT_EQ(t.row(13), "  (paras olisi ollut   1  )");
    const std::size_t day_best_pause = at.screens.size() - 2;  // before its Enter and the next ask
    EXPECT_EQ(at.row(day_best_pause, 24), "(MAXimi-pisteet)  Tämän päivän paras tulos on  1");
    EXPECT_EQ(at.row(day_best_pause, 25), "(ovat 200 pist.)        tekijänä  Väinö");
    EXPECT_EQ(t.state.best_name.bytes(), "V\x84in\x94");
}

// ------------------------------------------------------------------ tunes

TEST(Tunes, PlayAtTheirStepsOfTheEnd) {
    struct Case {
        const char* name;
        bool completed_trip;
        float points;
        const char* typed;
        std::initializer_list<std::string_view> tunes;
    };
    const Case cases[] = {
        {"a death, no record", false, 0, "\n", {GAME_OVER_TUNE}},
        {"a death, a record", false, 5, "\nVille\n", {GAME_OVER_TUNE, RECORD_TUNE}},
        {"the completed trip, a record", true, 5, "\nVille\n", {COMPLETION_TUNE}},
        {"the completed trip, no record", true, 0, "\n", {COMPLETION_TUNE}},
        {"the day's best", false, 0, "\n3\n\n", {GAME_OVER_TUNE, RECORD_TUNE}},
        {"2.5 for the day's best", false, 0, "\n2.5\n\n", {GAME_OVER_TUNE, RECORD_TUNE}},
        {"out of range at the replay menu", false, 0, "\n7\n\n", {GAME_OVER_TUNE, RESTART_TUNE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestGame t(fixture_story());
        TuneLog log(t);
        t.state.points = c.points;
        if (c.completed_trip) {
            finish_every_destination(t.state);
            t.state.scene = HOME_SCENE;
            t.turn("\n");  // the completion's pause; its next turn has the records
        } else {
            t.state.scene = GAME_OVER_SCENE;
        }
        t.turn(c.completed_trip ? std::string(c.typed).substr(1) : c.typed);
        wait_until_quiet(log.music);
        EXPECT_EQ(log.music.test_hooks.history, entries_of(c.tunes));
    }
}

// ---------------------------------------------------------------- goodbye

TEST(Goodbye, IsBrownAndEndsTheProgramAfterOneKey) {
    TestGame t(fixture_story());
    t.state.scene = GAME_OVER_SCENE;
    ScreensAtKeys at(t);
    t.turn("\n2\nxy");
    const std::size_t key_wait = 3;  // after the pause's Enter, "2" and Enter
    EXPECT_EQ(at.row(key_wait, 27), GOODBYE_FIRST_LINE);
    EXPECT_EQ(at.row(key_wait, 28), " hei hei sitten. (paina jotain näppäintä)");
    EXPECT_EQ(at.color(key_wait, 27, 2), 6);
    EXPECT_EQ(at.color(key_wait, 28, 2), 6);
    EXPECT_EQ(t.headless.console.state.text_color, 0);
    EXPECT_EQ(t.headless.keyboard.keys.size(), 1u);  // only "x" was taken
    EXPECT_TRUE(t.headless.console.finished);
    EXPECT_TRUE(t.headless.display.restored);
    EXPECT_EQ(t.headless.console.exit_code, 0);
}

TEST(Goodbye, EndsAWholeRunWithExitCodeZero) {
    Headless h;
    h.type("10\n6\n\nVille\n2\nxy");  // home, the pills, a record, then the goodbye
    EXPECT_EQ(run_game(h.console, fixture_story()), 0);
    EXPECT_TRUE(h.console.finished);
    EXPECT_EQ(h.keyboard.keys.size(), 1u);
    EXPECT_EQ(row_text(h.display.screen, 27), GOODBYE_FIRST_LINE);
}

TEST(Goodbye, EndOfInputAtTheReplayMenuStopsTheGame) {
    Headless h;
    h.type("10\n6\n\nVille\n");
    EXPECT_EQ(run_game(h.console, fixture_story()), 0);
    EXPECT_TRUE(h.console.finished);
    EXPECT_EQ(row_text(h.display.screen, 21), "?");
}

}  // namespace
}  // namespace matka
