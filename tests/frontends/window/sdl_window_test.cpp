// The SDL window through SDL's offscreen video driver: what the renderer
// shows, at scale 1 and scaled, keys arriving as window events, the close
// box, and a clear failure without a display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "console/changes.h"
#include "console/console.h"
#include "frontends/headless/headless.h"
#include "frontends/picture/picture.h"
#include "frontends/window/sdl_window.h"
#include "frontends/window/window_frontend.h"
#include "console/waiting.h"
#include "game/game.h"
#include "scenes/the_story.h"

namespace matka {
namespace {

// The GL drivers behind an accelerated renderer keep memory that the leak
// checker reports as lost; under it the tests draw with SDL's software
// renderer (the one the window falls back to anyway) into a plain window
// surface.
#if defined(__SANITIZE_ADDRESS__)
constexpr const char* TEST_RENDERER = "software";
constexpr const char* TEST_FRAMEBUFFER_ACCELERATION = "0";
#else
constexpr const char* TEST_RENDERER = nullptr;
constexpr const char* TEST_FRAMEBUFFER_ACCELERATION = nullptr;
#endif

// Draws a whole grid on a fresh window, as the console's first draw does.
void show_whole(SdlWindow& window, const ScreenGrid& screen, const CursorMark& cursor) {
    std::vector<CellRun> runs;
    find_changed_runs(ScreenGrid{}, screen, runs);
    window.show(ScreenChanges{screen, runs, cursor, CursorMark{}});
}

class SdlWindowTest : public testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, TEST_RENDERER);
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, TEST_FRAMEBUFFER_ACCELERATION);
        if (!window.open(WindowSettings{1, true})) GTEST_SKIP() << "no offscreen video driver: " << window.error;
    }

    // The output's pixel at (x, y) as a palette colour number, or -1.
    int color_at(const std::vector<Rgb>& pixels, int width, int x, int y) const {
        const Rgb& p = pixels[static_cast<std::size_t>(y * width + x)];
        for (std::size_t i = 0; i < PALETTE.size(); ++i)
            if (PALETTE[i].red == p.red && PALETTE[i].green == p.green && PALETTE[i].blue == p.blue)
                return static_cast<int>(i);
        return -1;
    }

    // Every output pixel is the palette colour of its picture pixel, the
    // picture at `rect`, black around it.
    void expect_shows(const Picture& picture, const PictureRect& rect) {
        int width = 0, height = 0;
        std::vector<Rgb> pixels = window.capture(width, height);
        ASSERT_FALSE(pixels.empty()) << window.error;
        ASSERT_EQ(picture_rect(width, height), rect);
        int scale = rect.width / PICTURE_WIDTH;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                bool inside = x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
                int want = inside ? picture.at((x - rect.x) / scale, (y - rect.y) / scale) : 0;
                ASSERT_EQ(color_at(pixels, width, x, y), want) << "output pixel " << x << "," << y;
            }
    }

    SdlWindow window;
};

ScreenGrid a_few_cells() {
    ScreenGrid screen;
    screen.at(1, 1) = Cell{'A', 14};
    screen.at(8, 10) = Cell{0x84, 10};  // ä
    screen.at(2, 2) = Cell{0xC9, 5};    // ╔
    screen.at(30, 80) = Cell{0xDB, 15};  // █ in the last cell
    for (std::uint8_t c = 0; c < 16; ++c) screen.at(20, 1 + c) = Cell{0xDB, c};  // every colour
    return screen;
}

TEST_F(SdlWindowTest, ShowsThePictureInThePalettesColours) {
    ScreenGrid screen = a_few_cells();
    CursorMark cursor{8, 11, CursorShape::full_cell, 10};
    show_whole(window, screen, cursor);
    expect_shows(render_screen(screen, cursor), PictureRect{0, 0, 640, 480});
}

TEST_F(SdlWindowTest, ShowsTheGamesFirstScreen) {
    Headless h;
    run_game(h.console, the_story());
    show_whole(window, h.display.screen, h.display.cursor);
    expect_shows(render_screen(h.display.screen, h.display.cursor), PictureRect{0, 0, 640, 480});
}

TEST_F(SdlWindowTest, OpensAtTheScaleAskedForWithCrispPixels) {
    window.close();
    ASSERT_TRUE(window.open(WindowSettings{2, true})) << window.error;
    ScreenGrid screen = a_few_cells();
    show_whole(window, screen, CursorMark{});
    expect_shows(render_screen(screen, CursorMark{}), PictureRect{0, 0, 1280, 960});
}

TEST_F(SdlWindowTest, AResizedWindowShowsTheLargestWholeMultipleCentredOnBlack) {
    // SDL's software renderer follows the offscreen window's size; it is
    // also the renderer taken where no accelerated one can be had.
    window.close();
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    bool opened = window.open(WindowSettings{1, true});
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, TEST_RENDERER);
    ASSERT_TRUE(opened) << window.error;
    ScreenGrid screen = a_few_cells();
    show_whole(window, screen, CursorMark{});
    SDL_SetWindowSize(window.sdl_window(), 1400, 1000);
    SDL_Event event;
    while (SDL_PollEvent(&event)) window.handle_window_event(event);
    expect_shows(render_screen(screen, CursorMark{}), PictureRect{60, 20, 1280, 960});
}

SDL_Event key_down(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
}
SDL_Event text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    return e;
}
SDL_Event quit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    return e;
}

// The window's keyboard under a console of its own, as the game uses it.
struct WindowConsole {
    explicit WindowConsole(SdlWindow& window) : display(window), keyboard(window), console(display, keyboard) {}
    WindowDisplay display;
    WindowKeyboard keyboard;
    Console console;
};

TEST_F(SdlWindowTest, KeysTypedAheadArriveInOrderAndTheCloseBoxEndsTheInput) {
    WindowConsole w(window);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Event events[] = {key_down(SDLK_1), text("1"), key_down(0xE4), text("ä"), key_down(SDLK_RETURN), quit()};
    for (SDL_Event& e : events) SDL_PushEvent(&e);
    EXPECT_EQ(next_key(w.console), Key::typed('1'));
    EXPECT_EQ(next_key(w.console), Key::typed(0x84));
    EXPECT_EQ(next_key(w.console), Key::of(KeyCode::enter));
    EXPECT_EQ(next_key(w.console), Key::of(KeyCode::end_of_input));
    EXPECT_EQ(next_key(w.console), Key::of(KeyCode::end_of_input));
}

TEST_F(SdlWindowTest, ForgettingTypedAheadKeysKeepsAClose) {
    WindowConsole w(window);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Event typed[] = {key_down(SDLK_x), text("x"), key_down(SDLK_RETURN)};
    for (SDL_Event& e : typed) SDL_PushEvent(&e);
    discard_typed_ahead(w.console);
    SDL_Event later[] = {key_down(SDLK_y), text("y")};
    for (SDL_Event& e : later) SDL_PushEvent(&e);
    EXPECT_EQ(next_key(w.console), Key::typed('y'));

    SDL_Event closing[] = {key_down(SDLK_z), text("z"), quit()};
    for (SDL_Event& e : closing) SDL_PushEvent(&e);
    discard_typed_ahead(w.console);
    EXPECT_EQ(next_key(w.console), Key::of(KeyCode::end_of_input));
}

TEST_F(SdlWindowTest, ClosingTheWindowEndsTheGameWithExitCodeZero) {
    WindowDisplay display(window);
    WindowKeyboard keyboard(window);
    Console console(display, keyboard);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Event events[] = {key_down(SDLK_1), text("1"), key_down(SDLK_RETURN), quit()};
    for (SDL_Event& e : events) SDL_PushEvent(&e);
    EXPECT_EQ(run_game(console, the_story()), 0);
    EXPECT_TRUE(console.finished);
    EXPECT_FALSE(window.is_open());  // end_program closed it
}

TEST_F(SdlWindowTest, AltEnterSwitchesBetweenTheWindowAndFullScreen) {
    WindowConsole w(window);
    auto full_screen = [&] {
        return (SDL_GetWindowFlags(window.sdl_window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    };
    ASSERT_FALSE(full_screen());
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Event alt_enter = key_down(SDLK_RETURN, KMOD_LALT);
    SDL_PushEvent(&alt_enter);
    discard_typed_ahead(w.console);  // takes in what has arrived
    EXPECT_TRUE(full_screen());
    SDL_PushEvent(&alt_enter);
    discard_typed_ahead(w.console);
    EXPECT_FALSE(full_screen());
    EXPECT_TRUE(w.console.keys.waiting.empty());  // no key of its own
}

// Opening the window as the program does, on the offscreen driver asked for
// by name.
TEST(WindowFrontEnd, OpensTheWindowWithADisplayKeyboardAndSound) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, TEST_RENDERER);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, TEST_FRAMEBUFFER_ACCELERATION);
    std::string error;
    std::unique_ptr<FrontEnd> front_end = make_window_front_end(Options{true, true}, error);
    ASSERT_TRUE(front_end) << error;
    EXPECT_TRUE(front_end->display && front_end->keyboard);
    EXPECT_TRUE(front_end->tone_outputs.empty());  // the program chooses them, for every front end alike
    EXPECT_TRUE(error.empty());
}

// Without a display SDL falls back to its invisible offscreen driver, where
// nobody could play: that counts as no display.
TEST(WindowFrontEnd, RefusesTheInvisibleDisplaySdlFallsBackTo) {
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    std::string runtime_dir = testing::TempDir();
    setenv("XDG_RUNTIME_DIR", runtime_dir.c_str(), 1);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    std::string error;
    std::unique_ptr<FrontEnd> front_end = make_window_front_end(Options{true, true}, error);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    EXPECT_FALSE(front_end);
    EXPECT_EQ(error, "matka: cannot open a window: no display found (is DISPLAY or WAYLAND_DISPLAY set?)");
}

}  // namespace
}  // namespace matka
