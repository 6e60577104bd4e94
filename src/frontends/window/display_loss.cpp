#include "frontends/window/display_loss.h"

#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "frontends/escaped_argument.h"

namespace matka {

namespace {

// Made beforehand: the handler runs with the display's connection broken,
// inside whatever SDL call found it so.
std::string farewell;

// Xlib's I/O error handler may not return (Xlib exits when it does); the
// program ends here, without the exit handlers of a state that can no longer
// reach its display.
int on_display_gone(void*) {
    (void)!write(STDERR_FILENO, farewell.data(), farewell.size());
    _exit(EXIT_DISPLAY_GONE);
}

}  // namespace

void end_when_display_goes() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::strcmp(driver, "x11") != 0) return;
    // SDL opened libX11 itself: take its handler setter from the library
    // already loaded, without linking to it.
    void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (x11 == nullptr) return;
    using Handler = int (*)(void*);
    auto set_handler = reinterpret_cast<Handler (*)(Handler)>(dlsym(x11, "XSetIOErrorHandler"));
    const char* display = std::getenv("DISPLAY");
    farewell = "matka: the window's display (" + escaped_argument(display != nullptr ? display : "") +
               ") went away; the game ended\n";
    if (set_handler != nullptr) set_handler(on_display_gone);
    dlclose(x11);  // SDL's own reference keeps it loaded
}

}  // namespace matka
