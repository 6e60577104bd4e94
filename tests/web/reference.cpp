// What the browser tests compare the page with, from the native code.
//   web_reference OUT_PREFIX [KEYS_FILE...]
// Plays one game headless: the keys of each file in turn (UTF-8, "\n" is
// Enter; bytes 8, 0x12, 0x0B, 0x0E, 0x7F and 0x1D are Backspace, Insert,
// Home, End, Delete and Left; other control bytes their Ctrl+letter keys,
// Ctrl+C among them), each file's keys typed only once the game has
// taken all keys before them, as the test types them. At the first key
// request and once each file's keys are used up it writes the screen as the
// window's picture function paints it: OUT_PREFIX-N.bin (640x480 palette
// indices) and OUT_PREFIX-N.txt (its rows as UTF-8). Prints JSON: the
// welcome tune's entries as the player takes them, and the exit code.
#include <cstdint>
#include <cstdio>
#include <deque>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "console/music.h"
#include "frontends/headless/headless.h"
#include "frontends/web/web_keys.h"
#include "frontends/picture/picture.h"
#include "game/game.h"
#include "scenes/the_story.h"

namespace {

std::vector<matka::Key> keys_of_file(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<matka::Key> keys;
    for (char c : text.str()) {
        std::optional<matka::Key> named;
        switch (c) {
            case '\b': named = matka::Key::of(matka::KeyCode::backspace); break;
            case '\x12': named = matka::Key::of(matka::KeyCode::insert); break;
            case '\x0b': named = matka::Key::of(matka::KeyCode::home); break;
            case '\x0e': named = matka::Key::of(matka::KeyCode::end); break;
            case '\x7f': named = matka::Key::of(matka::KeyCode::delete_key); break;
            case '\x1d': named = matka::Key::of(matka::KeyCode::left); break;
            default:
                // Other control bytes are their Ctrl+letter keys (Esc is Ctrl+[).
                if (static_cast<unsigned char>(c) < 0x20 && c != '\n') named = matka::Key::typed(static_cast<std::uint8_t>(c));
                break;
        }
        if (named) {
            keys.push_back(*named);
            continue;
        }
        // One UTF-8 sequence at a time keeps Ctrl+C in its place.
        static std::string pending;
        pending += c;
        auto lead = static_cast<unsigned char>(pending[0]);
        std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if (pending.size() < length) continue;
        for (matka::Key key : matka::keys_for_typed_text(pending)) keys.push_back(key);
        pending.clear();
    }
    return keys;
}

// Hands over one key at each wait for a key, as the player types them.
struct CheckpointKeyboard : matka::Keyboard {
    void wait_for_events(matka::KeyQueue& queue, int timeout_ms) override {
        if (timeout_ms >= 0) return;  // no clock runs here: nothing comes in the meantime
        while (typed.empty()) {
            if (on_used_up) on_used_up();
            if (files.empty()) {
                matka::post_end_of_input(queue);
                return;
            }
            typed.assign(files.front().begin(), files.front().end());
            files.pop_front();
        }
        matka::post_key(queue, typed.front());
        typed.pop_front();
    }

    std::deque<std::vector<matka::Key>> files;
    std::deque<matka::Key> typed;
    std::function<void()> on_used_up;
};

bool write_checkpoint(const std::string& prefix, int number, const matka::HeadlessDisplay& display) {
    matka::Picture picture = matka::render_screen(display.screen, display.cursor);
    std::string base = prefix + "-" + std::to_string(number);
    std::ofstream bin(base + ".bin", std::ios::binary);
    bin.write(reinterpret_cast<const char*>(picture.pixels.data()), static_cast<std::streamsize>(picture.pixels.size()));
    std::ofstream txt(base + ".txt", std::ios::binary);
    for (int row = 1; row <= matka::SCREEN_ROWS; ++row) txt << matka::row_text(display.screen, row) << '\n';
    return bin.good() && txt.good();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: web_reference OUT_PREFIX [KEYS_FILE...]\n");
        return 2;
    }
    std::string prefix = argv[1];
    matka::HeadlessDisplay display;
    CheckpointKeyboard keyboard;
    for (int i = 2; i < argc; ++i) keyboard.files.push_back(keys_of_file(argv[i]));
    matka::Console console(display, keyboard);
    console.music.test_hooks.keep_history = true;

    int checkpoint = 0;
    bool ok = true;
    std::size_t welcome_entries = 0;
    keyboard.on_used_up = [&] {
        ok = write_checkpoint(prefix, checkpoint, display) && ok;
        if (checkpoint == 0) {
            // The welcome tune, played out on the virtual clock.
            (void)matka::advance_music(console.music, 100000);
            welcome_entries = console.music.test_hooks.history.size();
        }
        ++checkpoint;
    };
    int exit_code = matka::run_game(console, matka::the_story());
    // A program that ended before its last keys: its last screen.
    while (checkpoint < argc - 1) keyboard.on_used_up();

    std::printf("{\"exit_code\": %d, \"palette\": [", exit_code);
    for (std::size_t i = 0; i < matka::PALETTE.size(); ++i)
        std::printf("%s[%d, %d, %d]", i ? ", " : "", matka::PALETTE[i].red, matka::PALETTE[i].green, matka::PALETTE[i].blue);
    std::printf("], \"welcome\": [");
    for (std::size_t i = 0; i < welcome_entries; ++i) {
        const matka::MusicEntry& entry = console.music.test_hooks.history[i];
        std::printf("%s{\"frequency\": %d, \"ticks\": %d}", i ? ", " : "", entry.frequency, entry.ticks);
    }
    std::printf("]}\n");
    return ok ? 0 : 1;
}
