// The first screen of the program, cell by cell where it matters.
#include <gtest/gtest.h>

#include "frontends/headless/headless.h"
#include "fixture_story.h"
#include "game/game.h"

namespace matka {
namespace {

// Row n of the screen is compared with entry n - 1. The text is UTF-8, as row_text returns it,
// while the cells hold code page 437 bytes.
const char* const WELCOME_BOX[] = {
    "* * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * *",
    "*        Tervetuloa Vukon tekemään ohjelmaan.                                 *",
    "*   Määränpäänäsi on käydä kaikilla reissulla(ja tehä vähän jotain            *",
    "*        muutakin... Pisteesi näkyvät koko ajan tuossa alhaalla.              *",
    "*             Hyvää matkaa...                                                 *",
    "* * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * *",
};

// Entry i belongs on row 10 + i, so the empty third entry keeps row 12 blank and the last one
// lands on row 22.
const char* const MENU[] = {
    "    Niin... tervetuloa ny sitten! Mihinkähän olisit",
    "      kenties lähdössä(kirjoita numero ja paina ENTER)",
    "",
    "  1. Afrikkaan",
    "  2. USA:han",
    "  3. Englantiin",
    "  4. Ruotsiin",
    "  5. Japaniin",
    "  6. Mexicoon",
    "  7. Saharan autiomaahan",
    "  8. Timbuktuun",
    "  9. Kanarian saarille",
    " 10. Jään kotiin",
};

// The program with no keys at all: the screen it shows while it waits for
// the first answer.
struct FirstScreen : ::testing::Test {
    // GoogleTest builds a new fixture for each test, so the whole program runs again every time.
    // With no keys typed, run_game returns at the first question and leaves its screen to be
    // checked.
    void SetUp() override { exit_code = run_game(h.console, fixture_story()); }
    Headless h;
    // Starts at -1 so that a 0 can only have come from run_game.
    int exit_code = -1;
    // Reads what the display was given, not the console's own grid.
    const ScreenGrid& screen() const { return h.display.screen; }
};

TEST_F(FirstScreen, WelcomeBoxOnRowsOneToSixInMagenta) {
    for (int row = 1; row <= 6; ++row) {
        EXPECT_EQ(row_text(screen(), row), WELCOME_BOX[row - 1]) << "row " << row;
        // Blanks inside the box must carry the color too.
        for (int column = 1; column <= 79; ++column) EXPECT_EQ(screen().at(row, column).color, 5);
        EXPECT_EQ(screen().at(row, 80), Cell{}) << "the box is 79 columns wide";
    }
    EXPECT_EQ(row_text(screen(), 7), "");
}

TEST_F(FirstScreen, HeaderOnRowEightFromColumnTenInYellow) {
    EXPECT_EQ(row_text(screen(), 8), "         Pisteitä: 0");
    EXPECT_EQ(screen().at(8, 10).byte, 'P');
    EXPECT_EQ(screen().at(8, 17).byte, 0x84) << "ä is code page 437 byte 0x84";
    // The 0 stands in column 20; column 21, just past it, must be yellow as well.
    for (int column = 10; column <= 21; ++column) EXPECT_EQ(screen().at(8, column).color, 14);
}

TEST_F(FirstScreen, MenuFromRowTenInLightGreenThenThePrompt) {
    for (int i = 0; i < 13; ++i) EXPECT_EQ(row_text(screen(), 10 + i), MENU[i]) << "row " << 10 + i;
    // The first line keeps its trailing blank.
    EXPECT_EQ(screen().at(10, 52).byte, ' ');
    // Column 5 is the N of "Niin", after four blanks.
    EXPECT_EQ(screen().at(10, 5).color, 10);
    EXPECT_EQ(row_text(screen(), 23), "?");
    EXPECT_EQ(screen().at(23, 1).color, 10);
    EXPECT_EQ(h.display.cursor.row, 23);
    // The "?" is in column 1 and column 2 stays empty, so an answer starts in column 3.
    EXPECT_EQ(h.display.cursor.column, 3);
    EXPECT_EQ(h.display.cursor.shape, CursorShape::full_cell);
}

TEST_F(FirstScreen, EndOfInputEndsTheProgramCleanly) {
    EXPECT_EQ(exit_code, 0);
    EXPECT_TRUE(h.display.restored);
    // Ending the program must print nothing below the prompt on row 23.
    for (int row = 24; row <= 30; ++row) EXPECT_EQ(row_text(screen(), row), "");
}

}  // namespace
}  // namespace matka
