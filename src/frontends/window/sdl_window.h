// The SDL window: a 640x480 picture in a streaming texture, drawn at the
// largest whole multiple that fits the window, centred on black; the
// display and keyboard the console talks to.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "console/platform.h"
#include "frontends/window/key_map.h"
#include "frontends/picture/picture.h"

namespace matka {

struct WindowSettings {
    int scale = 0;        // 0: the largest whole multiple that fits the desktop
    bool hidden = false;  // for captures and tests
};

class SdlWindow {
public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Starts SDL's video and opens the window, black. False, with `error`
    // saying why, when there is no display to open.
    bool open(const WindowSettings& settings = {});
    // Closes the window; the picture is kept.
    void close();
    bool is_open() const { return window_ != nullptr; }

    // Shows a draw: repaints what changed and puts it on the window.
    void show(const ScreenChanges& changes);
    // Shows the blank screen.
    void show_blank();
    // Draws the current picture again (after a resize or an uncovering).
    void redraw();
    void toggle_fullscreen();
    // Takes care of window events; true when the event was one.
    bool handle_window_event(const SDL_Event& event);

    // What the renderer shows, as RGB rows top to bottom, for tests and
    // screenshots; `width` and `height` get the output size.
    std::vector<Rgb> capture(int& width, int& height);

    const Picture& picture() const { return picture_; }
    SDL_Window* sdl_window() const { return window_; }
    std::string error;

private:
    void upload();
    void draw_frame();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    bool video_started_ = false;
    Picture picture_;
    std::vector<std::uint32_t> pixels_;  // the picture in the texture's format
};

// The window shows something else than its picture now (uncovered,
// resized, its renderer reset): the picture is to be put on it again.
bool picture_lost(const SDL_Event& event);

class WindowDisplay : public Display {
public:
    explicit WindowDisplay(SdlWindow& window) : window_(window) {}
    void clear_text_screen() override;
    bool enter_graphics_mode() override;
    void draw(const ScreenChanges& changes) override;
    void restore_text_mode() override;
    // The window is gone: the line goes to standard output, where the
    // program was started from.
    void show_last_words(std::string_view line) override;

private:
    SdlWindow& window_;
};

// The window's events: keys, the close box (the end of input, after the
// keys typed before it), resizes and uncoverings (a redraw, posted for the
// console to have drawn), Alt+Enter.
class WindowKeyboard : public Keyboard {
public:
    explicit WindowKeyboard(SdlWindow& window) : window_(window) {}
    void wait_for_events(KeyQueue& keys, int timeout_ms) override;

private:
    void handle(KeyQueue& keys, const SDL_Event& event);

    SdlWindow& window_;
    KeyDecoder decoder_;
};

}  // namespace matka
