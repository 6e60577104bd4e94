#include <gtest/gtest.h>

#include "frontends/headless/headless.h"
#include "game/game.h"

namespace matka {
namespace {

TEST(FirstScreen, ShowsWelcomeHeaderAndMenu) {
    Headless h;
    int code = run_game(h.console);
    EXPECT_EQ(code, 0);
    const ScreenGrid& s = h.display.screen;
    EXPECT_EQ(row_text(s, 2), "*        Tervetuloa Vukon tekemään ohjelmaan.                                 *");
    EXPECT_EQ(s.at(1, 1).color, 5);
    EXPECT_EQ(row_text(s, 8), "         Pisteitä: 0");
    EXPECT_EQ(row_text(s, 10), "    Niin... tervetuloa ny sitten! Mihinkähän olisit");
    EXPECT_EQ(row_text(s, 22), " 10. Jään kotiin");
    EXPECT_EQ(row_text(s, 23), "?");
}

}  // namespace
}  // namespace matka
