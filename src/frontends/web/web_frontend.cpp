#include "frontends/web/web_frontend.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "console/codec.h"
#include "frontends/web/web_keys.h"

namespace matka {

namespace {

// The page's side (page/program.js, as Module.page).

EM_JS(void, js_show_rows, (const std::uint32_t* rgba, int first_line, int line_count), {
    Module.page.showRows(HEAPU8, rgba, first_line, line_count);
});

// Resolves at the page's next event, or after `timeout_ms` (-1: no limit).
EM_ASYNC_JS(void, js_wait_for_event, (int timeout_ms), {
    await Module.page.waitForEvent(timeout_ms);
});

// The oldest waiting event: 0 none, 1 keydown (`key` NUL `code` in the
// buffer, modifier bits in bits 8 on), 2 typed text (one character).
EM_JS(int, js_take_event, (char* buffer, int size), {
    var event = Module.page.takeEvent();
    if (!event) return 0;
    if (event.text !== undefined) {
        stringToUTF8(event.text, buffer, size);
        return 2;
    }
    var length = lengthBytesUTF8(event.key);
    if (length + 2 > size) return 0;
    stringToUTF8(event.key, buffer, size);
    stringToUTF8(event.code, buffer + length + 1, size - length - 1);
    return 1 | (event.mods << 8);
});

EM_JS(double, js_audio_now, (void), { return Module.page.audioNow(); });
EM_JS(int, js_sample_rate, (void), { return Module.page.sampleRate(); });

// A tone (or silence, 0) from sample `at` on; `entry` when a new entry of
// the music starts there, counted from the start of the clock (`tick`).
EM_JS(void, js_set_tone, (double at, int frequency, int entry, double tick), {
    Module.page.setTone(at, frequency, entry, tick);
});

// Everything up to sample `at` has been handed over: past it the page keeps
// the tone silent until told more, so a page that wakes late (a hidden tab)
// never lets a note run on.
// `ended`: the tune has ended there, and the audio may rest until the next.
EM_JS(void, js_audio_horizon, (double at, int ended), { Module.page.audioHorizon(at, ended !== 0); });

// A tune is about to start: the page wakes its audio if it let it rest.
EM_JS(void, js_audio_wake, (void), { Module.page.audioWake(); });

// New text of the game (UTF-8, lines ended with "\n"; a prompt without one),
// in the colour it was printed in (0-15).
EM_JS(void, js_text, (const char* utf8, int length, int color), {
    Module.page.text(UTF8ToString(utf8, length), color);
});

// The line the game took at the open prompt, as it took it (UTF-8).
EM_JS(void, js_line_taken, (const char* utf8, int length), { Module.page.lineTaken(UTF8ToString(utf8, length)); });

// The line being edited as the screen shows it (its rows, prompt included)
// with the cursor's place in characters; column -1: no line is edited.
EM_JS(void, js_editing, (const char* utf8, int length, int column), {
    Module.page.editing(column < 0 ? null : UTF8ToString(utf8, length), column);
});

EM_JS(void, js_program_ended, (int exit_code), { Module.page.programEnded(exit_code); });

// The longest line the editor takes (255 characters) after a prompt spans at
// most four rows.
constexpr int EDITING_ROWS = 4;

// A row's text as it looks (colour 0 is black on black: a blank).
std::string row_text(const ScreenGrid& grid, int row) {
    std::string bytes(SCREEN_COLUMNS, ' ');
    for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
        const Cell& cell = grid.at(row, column);
        if (cell.color != 0) bytes[static_cast<std::size_t>(column - 1)] = static_cast<char>(cell.byte);
    }
    return bytes;
}

constexpr std::uint32_t rgba(const Rgb& c) {
    return 0xFF000000u | std::uint32_t{c.blue} << 16 | std::uint32_t{c.green} << 8 | std::uint32_t{c.red};
}

// Ticks are run this far ahead of the audio clock, so a late wake-up of the
// page never lets a tone run on; a tune that starts begins this far ahead.
constexpr double LOOKAHEAD_SECONDS = 0.12;
constexpr double START_LATENCY_SECONDS = 0.02;
// How often a wait wakes while a tune plays.
constexpr int PUMP_INTERVAL_MS = 25;

}  // namespace

bool WebTones::start(Music& music) {
    music_ = &music;
    return true;
}

void WebTones::stop() {
    music_ = nullptr;
    running_ = false;
}

void WebTones::pump() {
    if (!music_) return;
    // Between tunes nothing is asked of the page, so a game that waits for
    // a key costs nothing.
    if (!running_) {
        MusicStatus status = music_status(*music_);
        if (!status.playing) return;
        js_audio_wake();
    }
    double now = js_audio_now();
    int rate = js_sample_rate();
    if (rate <= 0) return;
    if (!running_) {
        MusicStatus status = music_status(*music_);
        running_ = true;
        clock_ = SampleClock(rate);
        ticks_ = 0;
        frequency_ = -1;
        entries_taken_ = status.entries_taken;
        // A tune that starts while the last one's ticks still lie ahead
        // follows them; otherwise it starts a moment from now.
        position_ = std::max(position_, static_cast<std::int64_t>(now + START_LATENCY_SECONDS * rate));
    }
    auto horizon = static_cast<std::int64_t>(now + LOOKAHEAD_SECONDS * rate);
    for (; position_ < horizon; ++position_) {
        for (int due = ticks_before_sample(clock_); due > 0; --due) {
            ClockTick tick = music_tick(*music_);
            std::uint64_t taken = music_status(*music_).entries_taken;
            bool entry = taken != entries_taken_;
            entries_taken_ = taken;
            if (entry || tick.frequency != frequency_)
                js_set_tone(static_cast<double>(position_), tick.frequency, entry, static_cast<double>(ticks_));
            frequency_ = tick.frequency;
            ++ticks_;
            if (!tick.playing) {
                running_ = false;
                js_audio_horizon(static_cast<double>(position_), 1);
                return;
            }
        }
    }
    js_audio_horizon(static_cast<double>(position_), 0);
}

void WebDisplay::blank() {
    picture_ = Picture{};
    std::fill(rgba_.begin(), rgba_.end(), rgba(PALETTE[0]));
    show_rows(1, SCREEN_ROWS);
}

void WebDisplay::clear_text_screen() { blank(); }

bool WebDisplay::enter_graphics_mode() {
    blank();
    return true;
}

void WebDisplay::draw(const ScreenChanges& changes) {
    int first = SCREEN_ROWS + 1, last = 0;
    auto include = [&](int row) {
        if (row < 1 || row > SCREEN_ROWS) return;
        first = std::min(first, row);
        last = std::max(last, row);
    };
    for (const CellRun& run : changes.runs) include(run.row);
    if (changes.cursor != changes.previous_cursor) {
        include(changes.cursor.row);
        include(changes.previous_cursor.row);
    }
    draw_changes(picture_, changes);
    if (last > 0) show_rows(first, last);
    show_editing(changes);
}

void WebText::read(const AccountEvent& event) {
    if (event.kind == AccountKind::line_taken) {
        std::string line = cp437_to_utf8(event.text);
        js_line_taken(line.data(), static_cast<int>(line.size()));
    }
    // What a text event completes is the text before it: its colour is
    // taken after the writer has read the event.
    std::string text = writer_.read(event);
    if (!text.empty()) js_text(text.data(), static_cast<int>(text.size()), color_);
    if (event.kind == AccountKind::prompt) editing_ = true;
    if (event.kind == AccountKind::line_taken) editing_ = false;
    if (event.kind == AccountKind::text && !editing_ && event.color != 0 &&
        event.text.find_first_not_of(std::string_view(" \0", 2)) != std::string_view::npos)
        color_ = event.color;
}

// The line editor's rows: the cursor's row and the full rows above it that
// the line wrapped from.
void WebDisplay::show_editing(const ScreenChanges& changes) {
    std::string editing;
    int column = -1;
    const CursorMark& cursor = changes.cursor;
    if (cursor.shape != CursorShape::hidden && cursor.row >= 1 && cursor.row <= SCREEN_ROWS) {
        int top = cursor.row;
        while (top > 1 && cursor.row - top + 1 < EDITING_ROWS && row_text(changes.grid, top - 1).back() != ' ') --top;
        std::string bytes;
        for (int row = top; row <= cursor.row; ++row) bytes += row_text(changes.grid, row);
        column = (cursor.row - top) * SCREEN_COLUMNS + cursor.column - 1;
        while (bytes.size() > static_cast<std::size_t>(column) && (bytes.back() == ' ' || bytes.back() == '\0'))
            bytes.pop_back();
        editing = cp437_to_utf8(bytes);
    }
    if (editing == editing_ && column == editing_column_) return;
    editing_ = editing;
    editing_column_ = column;
    js_editing(editing_.data(), static_cast<int>(editing_.size()), column);
}

void WebDisplay::show_rows(int first_row, int last_row) {
    static constexpr auto colors = [] {
        std::array<std::uint32_t, 16> table{};
        for (std::size_t i = 0; i < table.size(); ++i) table[i] = rgba(PALETTE[i]);
        return table;
    }();
    auto begin = static_cast<std::size_t>((first_row - 1) * CELL_HEIGHT * PICTURE_WIDTH);
    auto end = static_cast<std::size_t>(last_row * CELL_HEIGHT * PICTURE_WIDTH);
    for (std::size_t i = begin; i < end; ++i) rgba_[i] = colors[picture_.pixels[i] & 0x0F];
    js_show_rows(rgba_.data(), (first_row - 1) * CELL_HEIGHT, (last_row - first_row + 1) * CELL_HEIGHT);
}

bool WebKeyboard::take_events(KeyQueue& keys) {
    std::array<char, 256> buffer{};
    bool any = false;
    for (;;) {
        int event = js_take_event(buffer.data(), static_cast<int>(buffer.size()));
        int kind = event & 0xFF;
        if (kind == 0) return any;
        any = true;
        if (kind == 1) {
            std::string_view key(buffer.data());
            std::string_view code(buffer.data() + key.size() + 1);
            if (auto k = key_for_keydown(key, code, static_cast<unsigned>(event) >> 8)) post_key(keys, *k);
        } else {
            for (Key k : keys_for_typed_text(buffer.data())) post_key(keys, k);
        }
    }
}

void WebKeyboard::wait_for_events(KeyQueue& keys, int timeout_ms) {
    double deadline = timeout_ms < 0 ? -1 : emscripten_get_now() + timeout_ms;
    for (;;) {
        if (tones) tones->pump();
        if (take_events(keys)) return;
        double left = deadline < 0 ? -1 : deadline - emscripten_get_now();
        if (deadline >= 0 && left <= 0) return;
        int wait = left < 0 ? -1 : static_cast<int>(left + 0.999);
        if (tones && tones->busy()) wait = wait < 0 ? PUMP_INTERVAL_MS : std::min(wait, PUMP_INTERVAL_MS);
        js_wait_for_event(wait);
    }
}

void report_program_end(int exit_code) { js_program_ended(exit_code); }

}  // namespace matka
