/*
 * Keeps a palette-indexed picture in memory and mirrors it to an SDL window, and turns that
 * window's events into keys for the console. A draw changes the picture, is converted whole to
 * 32-bit colours in a streaming texture, and is then scaled onto the window and presented. The
 * display and keyboard classes each hold a reference to a window object, which must outlive them.
 * Drawing works without an open window too: the picture then changes in memory, and a later
 * successful open puts it on screen.
 */
#include "frontends/window/sdl_window.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "console/codec.h"
#include "frontends/window/display_loss.h"
#include "frontends/write_all.h"

namespace matka {

namespace {

// Packs a colour as the native 32-bit integer SDL_PIXELFORMAT_ARGB8888 expects, fully opaque: red
// 0xAA, green 0x55, blue 0x00 gives 0xFFAA5500.
constexpr std::uint32_t argb(const Rgb& c) {
    return 0xFF000000u | std::uint32_t{c.red} << 16 | std::uint32_t{c.green} << 8 | std::uint32_t{c.blue};
}

}  // namespace

// The window goes before the video subsystem it depends on. The flag is set only after a
// successful start, so a failed start is not paired with a quit.
SdlWindow::~SdlWindow() {
    close();
    if (video_started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::open(const WindowSettings& settings) {
    // Without a display SDL falls back to an invisible offscreen one, and
    // the game would wait for keys nobody can type. The invisible drivers
    // count only when asked for by name (tests, screenshots).
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    // `asked` is read again below only when this is true, and in that case the hint is neither set
    // nor reset in between.
    bool driver_asked = asked && *asked;
#if defined(__unix__) && !defined(__APPLE__)
    // No Wayland without its runtime folder: leave it out rather than let
    // its library complain on the terminal.
    if (!driver_asked && !std::getenv("XDG_RUNTIME_DIR")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,KMSDRM");
#endif
    int started = SDL_InitSubSystem(SDL_INIT_VIDEO);
    // Takes back the temporary driver list whether or not the start succeeded, so it does not
    // outlive this call.
    if (!driver_asked) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (started != 0) {
        error = std::string("no display found (") + SDL_GetError() + ")";
        return false;
    }
    video_started_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    bool invisible = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    // The hint may be a comma-separated list, hence the substring search: "x11,dummy" accepts the
    // dummy driver if SDL ended up with it.
    if (invisible && !(driver_asked && std::strstr(asked, driver))) {
        error = "no display found (is DISPLAY or WAYLAND_DISPLAY set?)";
        return false;
    }

    int scale = settings.scale;
    if (scale <= 0) {
        SDL_Rect usable;
        scale = SDL_GetDisplayUsableBounds(0, &usable) == 0 ? window_scale(usable.w, usable.h) : 1;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | (settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    window_ = SDL_CreateWindow("matka", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, PICTURE_WIDTH * scale,
                               PICTURE_HEIGHT * scale, flags);
    if (!window_) {
        error = SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, PICTURE_WIDTH, PICTURE_HEIGHT);
    end_when_display_goes();

    // Crisp pixels: the picture is only ever scaled by nearest neighbour.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_)
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, PICTURE_WIDTH,
                                     PICTURE_HEIGHT);
    // This one test covers both failures, since without a renderer the texture stays null. The
    // error text is copied before close() makes further SDL calls that might replace it.
    if (!texture_) {
        error = SDL_GetError();
        close();
        return false;
    }
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    SDL_StartTextInput();
    // A new texture has no defined content, so the picture is uploaded before the first frame is
    // presented.
    upload();
    redraw();
    return true;
}

// Releases in reverse order of creation. Nulling the pointers makes a second call do nothing and
// turns is_open() false.
void SdlWindow::close() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) {
        SDL_StopTextInput();
        SDL_DestroyWindow(window_);
    }
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
}

void SdlWindow::show(const ScreenChanges& changes) {
    draw_changes(picture_, changes);
    if (!is_open()) return;
    upload();
    redraw();
}

void SdlWindow::show_blank() {
    picture_ = Picture{};
    if (!is_open()) return;
    upload();
    redraw();
}

void SdlWindow::upload() {
    // The table is built at compile time; the mask below keeps every index within its 16 entries.
    static constexpr auto colors = [] {
        std::array<std::uint32_t, 16> table{};
        for (std::size_t i = 0; i < table.size(); ++i) table[i] = argb(PALETTE[i]);
        return table;
    }();
    pixels_.resize(picture_.pixels.size());
    for (std::size_t i = 0; i < pixels_.size(); ++i) pixels_[i] = colors[picture_.pixels[i] & 0x0F];
    // The third size argument is the length of a row in bytes: 640 pixels of 4 bytes make 2560.
    SDL_UpdateTexture(texture_, nullptr, pixels_.data(), PICTURE_WIDTH * static_cast<int>(sizeof(std::uint32_t)));
}

// Composes the frame without presenting it, so that capture() can read it first. Clearing to black
// paints the borders the scaled picture does not cover.
void SdlWindow::draw_frame() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    PictureRect rect = picture_rect(width, height);
    SDL_Rect target{rect.x, rect.y, rect.width, rect.height};
    SDL_RenderCopy(renderer_, texture_, nullptr, &target);
}

void SdlWindow::redraw() {
    if (!is_open()) return;
    draw_frame();
    SDL_RenderPresent(renderer_);
}

void SdlWindow::toggle_fullscreen() {
    if (!is_open()) return;
    // The desktop full-screen flag consists of more than one bit, so the whole mask is compared; a
    // nonzero result alone would also match plain full screen.
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0u : static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP));
    redraw();
}

bool picture_lost(const SDL_Event& event) {
    if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) return true;
    if (event.type != SDL_WINDOWEVENT) return false;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
            return true;
        default:
            return false;
    }
}

// Repairs the window at once from the kept picture. WindowKeyboard posts a redraw to the console
// instead of calling this.
bool SdlWindow::handle_window_event(const SDL_Event& event) {
    if (!picture_lost(event)) return false;
    if (is_open()) {
        upload();
        redraw();
    }
    return true;
}

// Reads the frame back before presenting it, because the back buffer's content is undefined
// afterwards. With a closed window or a failed read the result is empty and both sizes are 0.
std::vector<Rgb> SdlWindow::capture(int& width, int& height) {
    width = height = 0;
    std::vector<Rgb> out;
    if (!is_open()) return out;
    draw_frame();
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    std::vector<std::uint32_t> raw(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, raw.data(),
                             width * static_cast<int>(sizeof(std::uint32_t))) != 0) {
        error = SDL_GetError();
        width = height = 0;
        return out;
    }
    SDL_RenderPresent(renderer_);
    out.reserve(raw.size());
    // The narrowing casts drop the higher bits: 0xFFAA5500 shifted right by 16 is 0xFFAA, which
    // leaves red 0xAA.
    for (std::uint32_t p : raw)
        out.push_back(Rgb{static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                          static_cast<std::uint8_t>(p)});
    return out;
}

void WindowDisplay::clear_text_screen() { window_.show_blank(); }

bool WindowDisplay::enter_graphics_mode() {
    if (!window_.is_open()) return false;
    window_.show_blank();
    return true;
}

// A lost picture (no runs, everything) is put on the window again whole.
void WindowDisplay::draw(const ScreenChanges& changes) { window_.show(changes); }

// Blanking first matters because close() keeps the picture: a window opened again would otherwise
// start with the old one.
void WindowDisplay::restore_text_mode() {
    window_.show_blank();
    window_.close();
}

void WindowDisplay::show_last_words(std::string_view line) {
    write_all(STDOUT_FILENO, cp437_to_utf8(line) + "\n");
}

// A negative timeout waits without limit, 0 only collects what is already queued, and a positive
// one waits at most that many milliseconds. A closed window reports the end of input at once
// instead of waiting.
void WindowKeyboard::wait_for_events(KeyQueue& keys, int timeout_ms) {
    if (!window_.is_open()) {
        post_end_of_input(keys);
        return;
    }
    SDL_Event event;
    if (timeout_ms != 0) {
        int got = timeout_ms < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, timeout_ms);
        // With a positive timeout, 0 can simply mean that the time ran out, so only the unlimited
        // wait treats it as a failure.
        if (got == 0 && timeout_ms < 0) {
            post_end_of_input(keys);  // the event queue itself failed
            return;
        }
        if (got != 0) handle(keys, event);
    }
    // Then every event that is waiting, taken from the queue directly:
    // SDL_PollEvent could stop early at the marker SDL leaves after an
    // earlier poll.
    SDL_PumpEvents();
    while (window_.is_open() && SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
        handle(keys, event);
}

// The full-screen toggle is used up here and never reaches the decoder, so it types no Enter. An
// event that lost the picture posts its redraw and still goes on to the decoder.
void WindowKeyboard::handle(KeyQueue& keys, const SDL_Event& event) {
    if (is_fullscreen_toggle(event)) {
        window_.toggle_fullscreen();
        return;
    }
    if (picture_lost(event)) post_redraw(keys);
    for (const Key& key : decoder_.decode(event)) post_key(keys, key);
}

}  // namespace matka
