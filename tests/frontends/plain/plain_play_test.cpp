// Plain play with the real program: keys from a pipe, the text read back
// from its standard output (and from a transcript file), as a script, a bot
// or a log sees it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game_harness.h"
#include "support/run_program.h"
#include "support/sanitizers.h"
#include "whole_trip_keys.h"

namespace matka {
namespace {

Finished plain(const std::string& input, std::vector<std::string> args = {}, std::vector<std::string> environment = {}) {
    args.insert(args.begin(), {MATKA_BINARY, "--mute"});
    return run_program(args, input, environment);
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The welcome box as the screen shows it, which a transcript keeps, and as
// plain play's standard output has it: its rows of stars and its frame's
// edges are not read.
const std::string WELCOME_BOX =
    "* * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * *\n"
    "*        Tervetuloa Vukon tekemään ohjelmaan.                                 *\n"
    "*   Määränpäänäsi on käydä kaikilla reissulla(ja tehä vähän jotain            *\n"
    "*        muutakin... Pisteesi näkyvät koko ajan tuossa alhaalla.              *\n"
    "*             Hyvää matkaa...                                                 *\n"
    "* * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * *\n";
const std::string WELCOME_READ =
    "Tervetuloa Vukon tekemään ohjelmaan.\n"
    "Määränpäänäsi on käydä kaikilla reissulla(ja tehä vähän jotain\n"
    "muutakin... Pisteesi näkyvät koko ajan tuossa alhaalla.\n"
    "Hyvää matkaa...\n";

const std::string FIRST_SCREEN =
    WELCOME_READ +
    "\n"
    "         Pisteitä: 0\n"
    "\n"
    "    Niin... tervetuloa ny sitten! Mihinkähän olisit\n"
    "      kenties lähdössä(kirjoita numero ja paina ENTER)\n"
    "\n"
    "  1. Afrikkaan\n"
    "  2. USA:han\n"
    "  3. Englantiin\n"
    "  4. Ruotsiin\n"
    "  5. Japaniin\n"
    "  6. Mexicoon\n"
    "  7. Saharan autiomaahan\n"
    "  8. Timbuktuun\n"
    "  9. Kanarian saarille\n"
    " 10. Jään kotiin\n"
    "? ";

TEST(PlainPlay, TheFirstScreenAndEndOfInputAtTheMenu) {
    Finished run = plain("");
    EXPECT_EQ(run.out, FIRST_SCREEN + "\n");
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.err, "");
}

TEST(PlainPlay, StandardOutputToAFileIsPlainText) {
    std::string path = testing::TempDir() + "matka_game_" + std::to_string(getpid());
    Finished run = run_program({"/bin/sh", "-c", std::string("\"$0\" --mute > \"$1\""), MATKA_BINARY, path}, "11\n\n");
    EXPECT_EQ(run.exit_code, 0);
    std::ifstream in(path, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(text.rfind(FIRST_SCREEN + "11\n Onnea. Löysitte salaisen käytävän.", 0), 0u) << text;
    std::remove(path.c_str());
}

TEST(PlainPlay, TheWholeTripPrintsEveryPromptAndAnswerOnceInOrderAndTheTotals) {
    Finished run = plain(WHOLE_TRIP);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    for (char c : run.out) ASSERT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20) << int(c) << " in the text";
    EXPECT_EQ(run.out.rfind(FIRST_SCREEN, 0), 0u);

    // Every typed line after its own prompt, once, in order: no prompt is
    // lost and none is printed twice.
    std::vector<std::string> answers;
    std::vector<std::string> typed = lines_of(WHOLE_TRIP);
    typed.pop_back();  // the goodbye's key is no answer at a prompt
    for (const std::string& line : lines_of(run.out)) {
        std::size_t prompt = line.find("? ");
        if (line.rfind("? ", 0) == 0 || line.rfind("Kirjoita nimesi:? ", 0) == 0) answers.push_back(line.substr(prompt + 2));
    }
    EXPECT_EQ(answers, typed);

    // Each turn's text once: between two headers no line comes twice.
    std::map<std::string, int> in_turn;
    bool turns = false;  // the welcome box has the same first and last line
    for (const std::string& line : lines_of(run.out)) {
        if (line.find("Pisteitä:") != std::string::npos) {
            in_turn.clear();
            turns = true;
        }
        if (!turns || line.empty() || line.rfind("?", 0) == 0 || line.rfind(" 1.", 0) == 0) continue;
        EXPECT_EQ(++in_turn[line], 1) << "twice in one turn: " << line;
    }
    EXPECT_EQ(count(run.out, "\n\n\n"), 0u) << "never a run of empty lines";
    // The school's underlines are decoration too: the heading, then the question.
    EXPECT_EQ(count(run.out, "--"), 0u);
    EXPECT_NE(run.out.find("\n  ENGLANTI\n Ope kysyy, mitä tarkoittaa decreasing,\n"), std::string::npos);
    EXPECT_EQ(count(run.out, " Koska olet käynyt koulunkin matkasi varrella, saat 100 lisäpistettä!\n"), 1u);
    EXPECT_EQ(count(run.out, " Olet päässyt tämän pelin läpi,ja kerännyt 173 pistettä!\n"), 1u);
    EXPECT_EQ(count(run.out, "         Pisteitä: 173\n"), 1u);
    EXPECT_NE(run.out.find(" Olisit yrittänyt pelata vielä kerran! Raukkis ! no mutta\n"
                           " hei hei sitten. (paina jotain näppäintä)\n"),
              std::string::npos);
}

// The same keys on the headless console: the rows the screen shows each
// time a line is to be typed (and at the goodbye's key).
// A prompt's line, its trailing blank trimmed: "?" and the answer, or a name prompt.
bool is_prompt(const std::string& line) {
    return line == "?" || line.rfind("? ", 0) == 0 || line.rfind("Kirjoita nimesi", 0) == 0;
}

// Lines without their trailing blanks, as the screen rows are compared.
std::vector<std::string> trimmed_lines_of(const std::string& text) {
    std::vector<std::string> lines = lines_of(text);
    for (std::string& line : lines)
        while (!line.empty() && line.back() == ' ') line.pop_back();
    return lines;
}

std::vector<std::vector<std::string>> screens_at_each_line(const std::string& typed) {
    TestGame t;
    t.headless.keyboard.on_timed_wait = [] {};
    std::vector<std::vector<std::string>> screens;
    bool at_line_start = true;
    t.headless.keyboard.on_key_request = [&] {
        ScriptedKeyboard& keyboard = t.headless.keyboard;
        if (at_line_start) {
            std::vector<std::string> rows;
            for (int row = 1; row <= 30; ++row)
                if (row != t.headless.display.cursor.row || t.headless.display.cursor.shape == CursorShape::hidden)
                    rows.push_back(row_text(t.headless.display.screen, row));
            screens.push_back(rows);
        }
        at_line_start = !keyboard.keys.empty() && keyboard.keys.front().code == KeyCode::enter;
    };
    t.play(typed);
    return screens;
}

std::string temporary_path(const char* name) {
    return testing::TempDir() + "matka_" + name + "_" + std::to_string(getpid());
}

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The transcript, the exact text, rows of decoration included.
TEST(Transcript, HasEveryRowTheScreenShowsAtAPromptByThen) {
    std::string path = temporary_path("rows_transcript");
    std::remove(path.c_str());
    Finished run = plain(WHOLE_TRIP, {"--transcript", path});
    EXPECT_EQ(run.exit_code, 0);
    std::vector<std::string> lines = trimmed_lines_of(contents(path));
    std::remove(path.c_str());
    std::vector<std::vector<std::string>> screens = screens_at_each_line(WHOLE_TRIP);
    ASSERT_EQ(screens.size(), lines_of(WHOLE_TRIP).size());
    std::size_t line = 0;
    for (std::size_t n = 0; n < screens.size(); ++n) {
        // The text up to this prompt's answer (the goodbye has no prompt).
        while (line < lines.size() && !is_prompt(lines[line]))
            ++line;
        std::vector<std::string> so_far(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(std::min(line + 1, lines.size())));
        for (const std::string& row : screens[n]) {
            if (row.empty()) continue;
            EXPECT_NE(std::find(so_far.begin(), so_far.end(), row), so_far.end())
                << "at the prompt for line " << n + 1 << ", not printed: \"" << row << "\"";
        }
        ++line;
    }
}

TEST(PlainPlay, RejectionsThatScrollPrintEachRejectionOnceAndNothingElseAgain) {
    std::string typed;
    for (int i = 0; i < 12; ++i) typed += "abc\n";
    Finished run = plain(typed);
    std::string expected = FIRST_SCREEN;
    for (int i = 0; i < 12; ++i) expected += "abc\n\nRedo from start\n? ";
    EXPECT_EQ(run.out, expected + "\n");
}

TEST(PlainPlay, ARestartAndANewGameEachStartAfterOneEmptyLine) {
    std::string menu_on = "         Pisteitä: 0\n\n    Niin... tervetuloa ny sitten!";
    // A number out of range at Africa's first choice, then the pause.
    Finished restart = plain("1\n0\n\n");
    EXPECT_NE(restart.out.find("? 0\n Väärä numero! Joudut aloittamaan alusta.(HAHHAHHAA)\n? \n\n" + menu_on),
              std::string::npos)
        << restart.out;
    // A death at Japan, its pause, the record's name, then a new game.
    Finished new_game = plain("5\n4\n\nVukko\n1\n");
    EXPECT_NE(new_game.out.find("? 1\n\n" + menu_on), std::string::npos) << new_game.out;
}

TEST(PlainPlay, AScreenPrintedAgainIsWrittenAgain) {
    // A number out of range at the menu restarts at 0 points: the same
    // header and menu, in the same place. Then a death, and the day's best
    // between two replay menus.
    Finished run = plain("12\n\n5\n4\n\nVukko\n3\n\n");
    std::string menu = FIRST_SCREEN.substr(FIRST_SCREEN.find("         Pisteitä: 0\n"));
    EXPECT_EQ(count(run.out, menu), 2u) << run.out;
    EXPECT_EQ(count(run.out, "  Mitä nyt teet?\n"), 2u) << run.out;
}

TEST(PlainPlay, EndOfInputAtEachKindOfPromptEndsWithExitCodeZero) {
    struct Case {
        const char* where;
        const char* typed;
        const char* last;  // what the text ends with
    };
    const Case cases[] = {
        {"menu", "", " 10. Jään kotiin\n? \n"},
        {"pause", "5\n4\n", " Karu loppu. Hautajaisesi ovat perjantaina 13 päivä klo 11.00\n? \n"},
        {"name", "5\n4\n\n", "Kirjoita nimesi? \n"},
        {"replay", "5\n4\n\nVukko\n", " 3. Haluan nähdä Tämän päivän parhaan tuloksen\n? \n"},
        {"a line without its line end", "5\n4\n\nVuk", "Kirjoita nimesi? Vuk\n"},
    };
    for (const Case& c : cases) {
        Finished run = plain(c.typed);
        EXPECT_EQ(run.exit_code, 0) << c.where;
        std::string last = c.last;
        EXPECT_EQ(run.out.substr(run.out.size() - std::min(run.out.size(), last.size())), last) << c.where;
    }
}

// A last line that the end of input cuts off is printed on its prompt's
// line, its 255 characters kept, however much longer it was: the refused
// rest (whose beep nobody waits for) changes nothing of its shape.
TEST(PlainPlay, ALastLineWithoutItsEndIsPrintedOnItsPromptWhateverItsLength) {
    for (std::size_t length : {10UL, 256UL, 4094UL, 5000UL}) {
        Finished run = plain("11\n\n" + std::string(length, 'a'));
        EXPECT_EQ(run.exit_code, 0) << length;
        std::string last = "\n? " + std::string(std::min<std::size_t>(length, 255), 'a') + "\n";
        EXPECT_TRUE(run.out.ends_with(last)) << length << " characters end in\n"
                                             << run.out.substr(run.out.size() - std::min<std::size_t>(run.out.size(), 300));
    }
}

TEST(PlainPlay, ACharacterWithoutACodePage437FormIsLeftOutOfTheLine) {
    Finished run = plain("1€\n");
    EXPECT_NE(run.out.find("? 1\n\n         Pisteitä: 1\n"), std::string::npos) << run.out;
}

// A public server caps each game's address space. With a thread's stack
// (the stack limit) larger than the whole cap, no thread can be had: the
// sound then has no clock of its own, and the game plays the same story
// with its tunes silent, as without an audio device.
TEST(PlainPlay, WithNoRoomForAThreadTheGamePlaysOnWithSilentTunes) {
    if (running_under_sanitizer()) GTEST_SKIP() << "the sanitizers cannot run under an address-space limit";
    const std::string keys = "11\n\n";
    for (const char* sound : {"--mute", "--sound"}) {
        Finished free_run = run_program({MATKA_BINARY, sound}, keys);
        Finished capped = run_program({"/bin/sh", "-c", "ulimit -s 1048576 && ulimit -v 262144 && exec \"$0\" \"$1\"",
                                       MATKA_BINARY, sound},
                                      keys);
        EXPECT_EQ(capped.exit_code, 0) << sound << ": " << capped.err;
        EXPECT_EQ(capped.err, "") << sound;
        EXPECT_EQ(capped.out, free_run.out) << sound;
        EXPECT_EQ(capped.out.rfind(FIRST_SCREEN, 0), 0u) << sound << ": " << capped.out;
    }
}

TEST(Transcript, IsThePlainTextOfTheSameKeysWithTheWelcomeBoxAsShownAndIsAppended) {
    std::string path = temporary_path("transcript");
    { std::ofstream(path) << "before\n"; }
    std::string typed = "abc\n1\n1\n0\n\n5\n4\n\nVukko\n3\n\n2\nx\n";
    Finished run = plain(typed, {"--transcript", path});
    EXPECT_EQ(run.exit_code, 0);
    ASSERT_EQ(run.out.rfind(WELCOME_READ, 0), 0u);
    EXPECT_EQ(contents(path), "before\n" + WELCOME_BOX + run.out.substr(WELCOME_READ.size()));
    std::remove(path.c_str());
}

TEST(Transcript, AFileThatCannotBeOpenedIsOneLineAndExitCodeTwoBeforeTheGame) {
    Finished run = plain("1\n", {"--transcript", "/nonexistent-dir/transcript.txt"});
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "matka: cannot open the transcript '/nonexistent-dir/transcript.txt': No such file or directory\n");
    Finished no_name = plain("", {"--transcript"});
    EXPECT_EQ(no_name.exit_code, 2);
    EXPECT_EQ(no_name.err, "matka: --transcript needs a file name\n");
}

}  // namespace
}  // namespace matka
