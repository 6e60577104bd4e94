/*
 * Opens the window first and builds the display and keyboard on it only if that worked, returning
 * one front end, or null with the reason in `error`.
 */
#include "frontends/window/window_frontend.h"

#include "frontends/escaped_argument.h"
#include "frontends/window/sdl_window.h"

namespace matka {

std::unique_ptr<FrontEnd> make_window_front_end(const Options&, std::string& error) {
    auto window = std::make_shared<SdlWindow>();
    if (!window->open()) {
        // SDL names what it was given: a driver from SDL_VIDEODRIVER, say.
        error = "matka: cannot open a window: " + escaped_argument(window->error);
        return nullptr;
    }
    auto front_end = std::make_unique<FrontEnd>();
    front_end->display = std::make_unique<WindowDisplay>(*window);
    front_end->keyboard = std::make_unique<WindowKeyboard>(*window);
    // Display and keyboard were built on this window, so the front end takes it over; otherwise it
    // would be destroyed on return.
    front_end->resources = std::move(window);
    return front_end;
}

}  // namespace matka
