#include "frontends/web/web_frontend.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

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

// One line of the game's text (UTF-8) in the colour it was printed in
// (0-15): a line with its "\n", after one more "\n" when an empty line
// stands before it; a prompt without its line end; or "\n" alone, the end
// of the open prompt's line where the line taken has none of its own.
EM_JS(void, js_text, (const char* utf8, int length, int color), {
    Module.page.text(UTF8ToString(utf8, length), color);
});

// The line the game took at the open prompt, as it took it (UTF-8).
EM_JS(void, js_line_taken, (const char* utf8, int length), { Module.page.lineTaken(UTF8ToString(utf8, length)); });

// The line being edited (UTF-8), the caret before character `caret`,
// insert mode or overwrite, and the prompt it follows; caret -1: no line is
// edited any more.
EM_JS(void, js_editing, (const char* utf8, int length, int caret, int insert, const char* prompt, int prompt_length), {
    Module.page.editing(caret < 0 ? null : UTF8ToString(utf8, length), caret, insert !== 0,
                        UTF8ToString(prompt, prompt_length));
});

EM_JS(void, js_program_ended, (int exit_code), { Module.page.programEnded(exit_code); });

constexpr std::uint32_t rgba(const Rgb& c) {
    return 0xFF000000u | std::uint32_t{c.blue} << 16 | std::uint32_t{c.green} << 8 | std::uint32_t{c.red};
}

// Ticks are run this far ahead of the audio clock, so a late wake-up of the
// page never lets a tone run on; a tune that starts begins this far ahead.
constexpr double LOOKAHEAD_SECONDS = 0.12;
constexpr double START_LATENCY_SECONDS = 0.02;
// How often the tones run while a tune plays.
constexpr int RUN_INTERVAL_MS = 25;

}  // namespace

bool WebTones::start(Music& music) {
    music_ = &music;
    return true;
}

void WebTones::stop() {
    music_ = nullptr;
    running_ = false;
}

int WebTones::run_due() {
    if (!music_) return -1;
    // Between tunes nothing is asked of the page, so a game that waits for
    // a key costs nothing.
    if (!running_) {
        MusicStatus status = music_status(*music_);
        if (!status.playing) return -1;
        js_audio_wake();
    }
    double now = js_audio_now();
    int rate = js_sample_rate();
    if (rate <= 0) return -1;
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
                return -1;
            }
        }
    }
    js_audio_horizon(static_cast<double>(position_), 0);
    return RUN_INTERVAL_MS;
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
}

void WebText::read(const AccountEvent& event) {
    for (const TextPiece& piece : text_.read(event)) {
        switch (piece.kind) {
            case PieceKind::editing:
                js_editing(piece.text.data(), static_cast<int>(piece.text.size()), piece.caret, piece.insert,
                           prompt_.data(), static_cast<int>(prompt_.size()));
                continue;
            case PieceKind::typed:
                js_line_taken(piece.text.data(), static_cast<int>(piece.text.size()));
                js_editing("", 0, -1, 0, "", 0);
                break;
            case PieceKind::unended:
                js_editing("", 0, -1, 0, "", 0);
                break;
            case PieceKind::prompt:
                prompt_ = piece.text;
                break;
            case PieceKind::line:
                break;
        }
        std::string text = lines_.write(std::span(&piece, 1));
        if (!text.empty()) js_text(text.data(), static_cast<int>(text.size()), piece.color);
    }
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
        if (take_events(keys)) return;
        double left = deadline < 0 ? -1 : deadline - emscripten_get_now();
        if (deadline >= 0 && left <= 0) return;
        js_wait_for_event(left < 0 ? -1 : static_cast<int>(left + 0.999));
    }
}

void report_program_end(int exit_code) { js_program_ended(exit_code); }

}  // namespace matka
