#include "frontends/headless/headless.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "console/byte_keys.h"
#include "console/codec.h"

namespace matka {

void HeadlessDisplay::clear_text_screen() { screen = ScreenGrid{}; }

bool HeadlessDisplay::enter_graphics_mode() {
    in_graphics_mode = can_show_graphics;
    if (can_show_graphics) screen = ScreenGrid{};
    return can_show_graphics;
}

void HeadlessDisplay::draw(const ScreenChanges& changes) {
    // Only the changed runs are copied: a change the console failed to
    // report would show as a stale cell in the tests.
    for (const CellRun& run : changes.runs)
        std::copy(&changes.grid.at(run.row, run.first_column), &changes.grid.at(run.row, run.last_column) + 1,
                  &screen.at(run.row, run.first_column));
    cursor = changes.cursor;
    ++draws;
    if (on_draw) on_draw();
}

void AccountRecord::read(const AccountEvent& event) {
    entries.push_back({event, std::string(event.text)});
    entries.back().event.text = {};
}

void HeadlessDisplay::restore_text_mode() {
    in_graphics_mode = false;
    restored = true;
}

void ScriptedKeyboard::wait_for_events(KeyQueue& queue, int timeout_ms) {
    if (timeout_ms == 0) {
        // Everything of the script has "arrived": it is all typed ahead.
        for (Key key : keys) post_key(queue, key);
        keys.clear();
        return;
    }
    if (timeout_ms > 0) {
        // A wait for the music: no key comes of it.
        if (on_timed_wait)
            on_timed_wait();
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(timeout_ms));
        return;
    }
    if (on_key_request) on_key_request();
    if (keys.empty()) {
        post_end_of_input(queue);
        return;
    }
    post_key(queue, keys.front());
    keys.pop_front();
    ++keys_taken;
}

std::vector<Key> keys_for(std::string_view utf8) { return keys_for_bytes(utf8); }

std::string to_utf8(std::string_view cp437) { return cp437_to_utf8(cp437); }

std::string row_text(const ScreenGrid& screen, int row) {
    std::string bytes;
    for (int column = 1; column <= SCREEN_COLUMNS; ++column) bytes += static_cast<char>(screen.at(row, column).byte);
    while (!bytes.empty() && bytes.back() == ' ') bytes.pop_back();
    return cp437_to_utf8(bytes);
}

void Headless::type(std::string_view utf8) {
    for (Key key : keys_for(utf8)) keyboard.keys.push_back(key);
}

}  // namespace matka
