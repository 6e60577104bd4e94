// The text layer's pieces from a real console: what a reader of colours and
// of the line being edited (the page) gets besides the plain text.
#include "text/account_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/line_input.h"
#include "console/screen.h"
#include "frontends/headless/headless.h"

namespace matka {
namespace {

struct Pieces : AccountReader {
    Pieces() {
        h.console.account_readers.push_back(this);
        set_screen_mode(h.console, 12);
    }
    void read(const AccountEvent& event) override {
        for (const TextPiece& piece : text.read(event)) pieces.push_back(piece);
    }
    Headless h;
    AccountText text;
    std::vector<TextPiece> pieces;
};

TEST(AccountText, ALineIsInTheColourItsFirstVisibleTextWasPrintedIn) {
    Pieces p;
    set_color(p.h.console, 0);
    print_text(p.h.console, Text("musta "));  // black on black: not seen
    set_color(p.h.console, 14);
    print_text(p.h.console, Text("Pisteitä:"));
    set_color(p.h.console, 10);
    print_number(p.h.console, 3, true);
    set_color(p.h.console, 11);
    p.h.type("12\n");
    read_number(p.h.console, "Mihin");
    ASSERT_GE(p.pieces.size(), 2u);
    EXPECT_EQ(p.pieces[0].kind, PieceKind::line);
    EXPECT_EQ(p.pieces[0].text, "      Pisteitä: 3");
    EXPECT_EQ(p.pieces[0].color, 14);
    EXPECT_EQ(p.pieces[1].kind, PieceKind::prompt);
    EXPECT_EQ(p.pieces[1].text, "Mihin? ");
    EXPECT_EQ(p.pieces[1].color, 11);
    // Then the line being edited after each key, and the line taken.
    std::vector<std::string> editing;
    for (const TextPiece& piece : p.pieces)
        if (piece.kind == PieceKind::editing) editing.push_back(piece.text + "|" + std::to_string(piece.caret));
    EXPECT_EQ(editing, (std::vector<std::string>{"|0", "1|1", "12|2"}));
    EXPECT_EQ(p.pieces.back().kind, PieceKind::typed);
    EXPECT_EQ(p.pieces.back().text, "12");
}

}  // namespace
}  // namespace matka
