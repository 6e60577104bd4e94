#include "frontends/plain/plain_frontend.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>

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

std::unique_ptr<FrontEnd> make_plain_front_end(const Options&, std::string&) {
    auto front_end = std::make_unique<FrontEnd>();
    front_end->resources = std::make_shared<PlainSignals>();
    front_end->display = std::make_unique<PlainDisplay>();
    front_end->keyboard = std::make_unique<PlainKeyboard>(STDIN_FILENO);
    // A line typed on a terminal has been seen where it was typed: the
    // terminal echoed it, or an editor's shell buffer (echo off) or the far
    // end of a connection showed it. A script's lines are printed after
    // their prompts, so the text reads as the dialogue it was.
    bool typed_lines_seen = isatty(STDIN_FILENO) != 0;
    // What is read of the game's text: a screen reader, or a reader's eye,
    // is spared the rows of stars and underlines.
    front_end->account_readers.push_back(
        std::make_unique<PlainText>(std::make_unique<TextOutput>(STDOUT_FILENO, false, TextOutput::Kind::standard_output),
                                    PlainForm{.print_typed_lines = !typed_lines_seen, .keep_decoration = false}));
    return front_end;
}

}  // namespace matka
