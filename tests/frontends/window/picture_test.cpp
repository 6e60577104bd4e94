// The window's picture: cells, glyphs, colours and the cursor, pixel by pixel.
#include <gtest/gtest.h>

#include <string>

#include "frontends/headless/headless.h"
#include "frontends/picture/font.h"
#include "console/changes.h"
#include "frontends/picture/picture.h"
#include "game/game.h"
#include "scenes/the_story.h"

namespace matka {
namespace {

// The pixel rows of a cell as '#' (colour `ink`), '.' (colour 0) or '?'.
std::string cell_pattern(const Picture& picture, int row, int column, std::uint8_t ink) {
    // Sixteen lines of eight characters, each ended by a newline, which is the layout of the
    // pattern constants below, so the two compare as plain strings and a failure prints both
    // drawings.
    std::string out;
    for (int y = 0; y < CELL_HEIGHT; ++y) {
        for (int x = 0; x < CELL_WIDTH; ++x) {
            // Rows and columns count from 1, pixels from 0, hence the subtraction: row 8, column
            // 10 starts at pixel x 72, y 112.
            std::uint8_t p = picture.at((column - 1) * CELL_WIDTH + x, (row - 1) * CELL_HEIGHT + y);
            // A pixel of a third colour becomes '?', which no pattern contains, so a wrong colour
            // fails the comparison instead of passing for background.
            out += p == ink ? '#' : p == 0 ? '.' : '?';
        }
        out += '\n';
    }
    return out;
}

// The cell as the font says it must look: glyph bits in the cell's colour.
bool cell_shows(const Picture& picture, int row, int column, const Cell& cell) {
    const Glyph& glyph = FONT_8X16[cell.byte];
    for (int y = 0; y < CELL_HEIGHT; ++y)
        for (int x = 0; x < CELL_WIDTH; ++x) {
            // The highest bit of a glyph row is its leftmost pixel: x 0 tests 0x80 and x 7 tests
            // 0x01.
            bool ink = glyph[static_cast<std::size_t>(y)] & (0x80u >> x);
            std::uint8_t want = ink ? cell.color : 0;
            if (picture.at((column - 1) * CELL_WIDTH + x, (row - 1) * CELL_HEIGHT + y) != want) return false;
        }
    return true;
}

// Written in the layout cell_pattern returns. The third row, with its single '#', stands for the
// glyph byte 0x10, the row below it for 0x38.
constexpr const char* LETTER_A =
    "........\n"
    "........\n"
    "...#....\n"
    "..###...\n"
    ".##.##..\n"
    "##...##.\n"
    "##...##.\n"
    "#######.\n"
    "##...##.\n"
    "##...##.\n"
    "##...##.\n"
    "##...##.\n"
    "........\n"
    "........\n"
    "........\n"
    "........\n";

constexpr const char* A_UMLAUT =
    "........\n"
    "........\n"
    "##..##..\n"
    "........\n"
    "........\n"
    ".####...\n"
    "....##..\n"
    ".#####..\n"
    "##..##..\n"
    "##..##..\n"
    "##..##..\n"
    ".###.##.\n"
    "........\n"
    "........\n"
    "........\n"
    "........\n";

// Double-line top left corner: its lines run out of the cell's right and
// bottom edges, so boxes join up across cells.
constexpr const char* BOX_TOP_LEFT =
    "........\n"
    "........\n"
    "........\n"
    "........\n"
    "........\n"
    "..######\n"
    "..##....\n"
    "..##.###\n"
    "..##.##.\n"
    "..##.##.\n"
    "..##.##.\n"
    "..##.##.\n"
    "..##.##.\n"
    "..##.##.\n"
    "..##.##.\n"
    "..##.##.\n";

// A blank cell has no ink, so the count of painted pixels in the test below must come to 0 for it.
constexpr const char* BLANK =
    "........\n........\n........\n........\n........\n........\n........\n........\n"
    "........\n........\n........\n........\n........\n........\n........\n........\n";

TEST(Picture, CellsShowTheirGlyphInTheirColourOnColourZero) {
    struct Case {
        std::uint8_t byte, color;
        int row, column;
        const char* pattern;
    } cases[] = {
        {'A', 14, 8, 10, LETTER_A},
        {0x84, 10, 1, 1, A_UMLAUT},        // ä
        {0xC9, 5, 30, 80, BOX_TOP_LEFT},   // ╔, bottom right corner of the screen
        {' ', 7, 15, 40, BLANK},
    };
    for (const Case& c : cases) {
        ScreenGrid screen;
        screen.at(c.row, c.column) = Cell{c.byte, c.color};
        // The default cursor must leave no mark, or its pixels would be added to the painted count
        // below.
        Picture picture = render_screen(screen, CursorMark{});
        // The braces turn the byte into an int, so the message shows a number and not a raw
        // character.
        SCOPED_TRACE(testing::Message() << "byte " << int{c.byte});
        EXPECT_EQ(cell_pattern(picture, c.row, c.column, c.color), c.pattern);
        // Nothing outside the cell is painted.
        int painted = 0;
        // Counts pixels of any colour but 0 over the whole picture. The letter A has 39 '#' in its
        // pattern, so 39 is the total expected here; one stray pixel elsewhere breaks the
        // equality.
        for (std::uint8_t p : picture.pixels) painted += p != 0;
        int in_cell = 0;
        for (char ch : std::string(c.pattern)) in_cell += ch == '#';
        EXPECT_EQ(painted, in_cell);
    }
}

TEST(Picture, DrawingACellReplacesWhatWasThere) {
    ScreenGrid screen;
    screen.at(3, 3) = Cell{0xDB, 12};  // full block
    Picture picture = render_screen(screen, CursorMark{});
    screen.at(3, 3) = Cell{'A', 14};
    // The grid already holds the new cell, and drawing must write the background pixels as well as
    // the ink: a pixel left in the block's colour 12 would come out as '?' in the pattern.
    draw_cell(picture, screen, 3, 3);
    EXPECT_EQ(cell_pattern(picture, 3, 3, 14), LETTER_A);
}

TEST(Font, EveryByteHasAGlyphExceptTheBlankOnes) {
    for (int byte = 0; byte < 256; ++byte) {
        bool blank = true;
        for (std::uint8_t row : FONT_8X16[static_cast<std::size_t>(byte)]) blank = blank && row == 0;
        bool should_be_blank = byte == 0x00 || byte == 0x20 || byte == 0xFF;
        // Equality checks both directions: a glyph missing for any other byte fails, and so does
        // ink in one of the three blank ones.
        EXPECT_EQ(blank, should_be_blank) << "byte " << byte;
    }
    // ä and ö are not a and o.
    EXPECT_NE(FONT_8X16[0x84], FONT_8X16['a']);
    EXPECT_NE(FONT_8X16[0x94], FONT_8X16['o']);
}

TEST(Picture, CursorInvertsTheCellInItsColour) {
    struct Case {
        CursorShape shape;
        std::uint8_t cell_color, cursor_color;
        int first_line;  // the first pixel row the cursor covers
    } cases[] = {
        {CursorShape::full_cell, 10, 10, 0},
        {CursorShape::lower_half, 10, 10, 8},
        {CursorShape::full_cell, 14, 10, 0},
        {CursorShape::lower_half, 5, 15, 8},
    };
    for (const Case& c : cases) {
        ScreenGrid screen;
        screen.at(12, 7) = Cell{'A', c.cell_color};
        Picture plain = render_screen(screen, CursorMark{});
        Picture shown = render_screen(screen, CursorMark{12, 7, c.shape, c.cursor_color});
        for (int y = 0; y < CELL_HEIGHT; ++y)
            for (int x = 0; x < CELL_WIDTH; ++x) {
                int px = 6 * CELL_WIDTH + x, py = 11 * CELL_HEIGHT + y;
                // The cursor is an exclusive or with its colour, on the glyph and the background
                // alike. Text 14 under cursor 10 becomes 4 and the background becomes 10; with
                // text 10 under cursor 10 the text becomes 0, which is the plain inversion.
                std::uint8_t want = y >= c.first_line ? plain.at(px, py) ^ c.cursor_color : plain.at(px, py);
                ASSERT_EQ(shown.at(px, py), want) << "pixel " << x << "," << y;
            }
        // Only the cursor's cell differs.
        int differing = 0;
        for (std::size_t i = 0; i < plain.pixels.size(); ++i) differing += plain.pixels[i] != shown.pixels[i];
        // The cursor colours here are not 0, so the exclusive or changes each pixel it covers and
        // the count is exact: 128 for the full cell, 64 for the lower half.
        EXPECT_EQ(differing, (CELL_HEIGHT - c.first_line) * CELL_WIDTH);
    }
    // The same colour as the text shows the glyph inverted.
    ScreenGrid screen;
    screen.at(1, 1) = Cell{'A', 10};
    Picture shown = render_screen(screen, CursorMark{1, 1, CursorShape::full_cell, 10});
    std::string inverted = LETTER_A;
    for (char& ch : inverted)
        if (ch == '#' || ch == '.') ch = ch == '#' ? '.' : '#';
    EXPECT_EQ(cell_pattern(shown, 1, 1, 10), inverted);
}

TEST(Picture, UpdatingOnlyWhatChangedGivesTheWholePicture) {
    ScreenGrid before;
    CursorMark before_cursor;
    Picture picture = render_screen(before, before_cursor);
    struct Step {
        int row, column;
        Cell cell;
        CursorMark cursor;
    } steps[] = {
        {1, 1, {'?', 10}, {1, 3, CursorShape::full_cell, 10}},
        {1, 3, {'1', 10}, {1, 4, CursorShape::full_cell, 10}},
        {1, 4, {'2', 10}, {1, 4, CursorShape::full_cell, 10}},   // typed over, cursor stays
        {1, 4, {'2', 10}, {1, 4, CursorShape::lower_half, 10}},  // Insert
        {29, 80, {0xC9, 5}, {1, 4, CursorShape::lower_half, 10}},
        {29, 80, {0xC9, 5}, {1, 4, CursorShape::hidden, 10}},
    };
    // The steps build on one another: the same picture is carried through, so something left
    // behind by one step also shows up in the comparisons after it.
    for (const Step& s : steps) {
        ScreenGrid now = before;
        now.at(s.row, s.column) = s.cell;
        std::vector<CellRun> runs;
        find_changed_runs(before, now, runs);
        // The previous cursor goes in too, because its cell may need repainting though the grid
        // there is unchanged. The fourth and sixth steps change nothing but the cursor.
        draw_changes(picture, ScreenChanges{now, runs, s.cursor, before_cursor});
        ASSERT_EQ(picture.pixels, render_screen(now, s.cursor).pixels);
        before = now;
        before_cursor = s.cursor;
    }
}

TEST(Picture, TheGamesFirstScreenShowsEveryCellAsItsGlyph) {
    Headless h;
    run_game(h.console, the_story());  // no keys: the first screen, then the end of input
    // The screen as it was last presented before the end: the menu's prompt.
    ASSERT_GT(h.display.draws, 0);
    const ScreenGrid& screen = h.display.screen;
    // Pins down which screen this is before the comparison below, since a grid left empty could
    // match its own picture just as well.
    ASSERT_EQ(row_text(screen, 8), "         Pisteitä: 0");

    // Drawn without the cursor, whose inverted cell would not match the font.
    Picture picture = render_screen(screen, CursorMark{});
    for (int row = 1; row <= SCREEN_ROWS; ++row)
        for (int column = 1; column <= SCREEN_COLUMNS; ++column)
            ASSERT_TRUE(cell_shows(picture, row, column, screen.at(row, column)))
                << "row " << row << " column " << column;
}

// The scale is the smaller of the two whole quotients, and the spare space is halved: 1920x1080
// holds 3 widths of 640 but 2 heights of 480, so the picture is 1280x960 at (320, 60).
TEST(Picture, GoesCentredAtTheLargestWholeMultipleThatFits) {
    struct Case {
        int width, height;
        PictureRect rect;
    } cases[] = {
        {640, 480, {0, 0, 640, 480}},
        {1000, 1000, {180, 260, 640, 480}},
        {1280, 960, {0, 0, 1280, 960}},
        {1920, 1080, {320, 60, 1280, 960}},
        {2560, 1440, {320, 0, 1920, 1440}},
        {3840, 2160, {640, 120, 2560, 1920}},
        // Smaller than the picture: shrunk to fit, proportions kept.
        {320, 240, {0, 0, 320, 240}},
        {800, 400, {133, 0, 533, 400}},
        {400, 800, {0, 250, 400, 300}},
    };
    // In the shrunken cases fractions are dropped: 800x400 is limited by its height, 400 * 640 /
    // 480 gives 533, and half of the remaining 267 gives 133.
    for (const Case& c : cases) EXPECT_EQ(picture_rect(c.width, c.height), c.rect) << c.width << "x" << c.height;
}

TEST(Picture, WindowOpensAtAWholeMultipleThatFitsTheDesktop) {
    struct Case {
        int width, height, scale;
    } cases[] = {
        {800, 600, 1},   {1024, 768, 1},  {1366, 728, 1},  {1920, 1040, 2},
        {2560, 1400, 2}, {3840, 2120, 4}, {5120, 2840, 5}, {600, 400, 1},
    };
    // Again the smaller whole quotient decides: 1366x728 gives 2 and 1, so 1. A desktop smaller
    // than the picture, 600x400, would give 0 and must still get 1.
    for (const Case& c : cases) EXPECT_EQ(window_scale(c.width, c.height), c.scale) << c.width << "x" << c.height;
}

}  // namespace
}  // namespace matka
