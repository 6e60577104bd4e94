// Runs the terminal's keyboard as the game does and reports every key it
// decodes as one line on descriptor 3: "ready" first, then one
// describe(key) per key, up to "end_of_input".
#include <unistd.h>

#include <cstdio>
#include <string>

#include "frontends/terminal/signals.h"
#include "console/key_queue.h"
#include "frontends/terminal/terminal_frontend.h"
#include "frontends/terminal/terminal_keyboard.h"
#include "frontends/terminal/terminal_screen.h"
#include "key_names.h"

int main() {
    using namespace matka;
    choose_utf8_locale();
    TerminalSignals signals;
    std::string error;
    auto screen = TerminalScreen::open(true, error);
    if (!screen || !screen->enter_graphics_mode()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    TerminalKeyboard keyboard;
    ScreenGrid blank;
    screen->draw(ScreenChanges{blank, {}, CursorMark{}, CursorMark{}});
    auto report = [](const std::string& line) {
        std::string text = line + "\n";
        (void)!write(3, text.data(), text.size());
    };
    report("ready");
    KeyQueue keys;
    for (;;) {
        std::optional<Key> taken = take_key(keys);
        if (!taken) {
            keyboard.wait_for_events(keys, -1);
            continue;
        }
        Key key = *taken;
        report(describe(key));
        if (key.code == KeyCode::end_of_input) break;
    }
    screen->restore_text_mode();
    return 0;
}
