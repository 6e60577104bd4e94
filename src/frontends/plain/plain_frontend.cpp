#include "frontends/plain/plain_frontend.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "frontends/sdl/sdl_frontends.h"
#include "frontends/plain/plain_display.h"
#include "frontends/plain/plain_keyboard.h"
#include "frontends/plain/text_output.h"

namespace matka {

bool plain_play_wanted(const Options& options) {
    if (options.plain) return true;
    if (options.window) return false;
    const char* term = std::getenv("TERM");
    return term == nullptr || *term == '\0' || std::strcmp(term, "dumb") == 0 || isatty(STDOUT_FILENO) == 0;
}

namespace {

// The terminal's own echo already shows each typed line in the output: keys
// and text on a terminal, with echo on.
bool lines_echoed_into_output() {
    termios modes{};
    return isatty(STDIN_FILENO) != 0 && isatty(STDOUT_FILENO) != 0 && tcgetattr(STDIN_FILENO, &modes) == 0 &&
           (modes.c_lflag & ECHO) != 0;
}

}  // namespace

std::unique_ptr<FrontEnd> make_plain_front_end(const Options& options, std::string&) {
    auto front_end = std::make_unique<FrontEnd>();
    front_end->resources = std::make_shared<PlainSignals>();
    // A terminal echoes each line where it is typed; a script's lines (or a
    // terminal's, when the text goes elsewhere) are printed after their
    // prompts, so the text reads as the dialogue it was.
    auto display = std::make_unique<PlainDisplay>(
        std::make_unique<TextOutput>(STDOUT_FILENO, false, TextOutput::Kind::standard_output),
        !lines_echoed_into_output());
    front_end->keyboard = std::make_unique<KeyWatch>(std::make_unique<PlainKeyboard>(STDIN_FILENO), *display);
    front_end->display = std::move(display);
    front_end->tone_outputs = native_tone_outputs(options.mute);
    return front_end;
}

}  // namespace matka
