// The browser front end: the picture drawn into the page's canvas, keys
// from the page's key and text events, the music's tick clock counted in
// samples of the page's audio clock. The game's thread is the page's only
// thread: a wait for a key yields to the browser (Asyncify) until an event
// or the next audio deadline arrives.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/music.h"
#include "console/platform.h"
#include "frontends/audio/square_wave.h"
#include "frontends/picture/picture.h"
#include "text/account_text.h"
#include "text/plain_writer.h"

namespace matka {

// The tone output: drives the music player from the page's audio clock (or,
// without Web Audio, from a silent clock at the same rate). Ticks are
// counted in samples a little ahead of what is heard, and every change of
// tone goes to the page with the exact sample it starts on. The page has no
// threads: the console runs it before each of its waits.
class WebTones : public ToneOutput {
public:
    bool start(Music& music) override;
    void stop() override;
    // Runs the ticks that fall due before the page's audio horizon; while a
    // tune plays it asks to run again in time for the next ones.
    int run_due() override;

private:
    Music* music_ = nullptr;
    bool running_ = false;
    SampleClock clock_;
    std::int64_t position_ = 0;  // the next sample to tick
    std::int64_t ticks_ = 0;     // ticks since the clock started
    int frequency_ = 0;          // as last handed to the page
    std::uint64_t entries_taken_ = 0;
};

// The picture in the page's canvas.
class WebDisplay : public Display {
public:
    void clear_text_screen() override;
    bool enter_graphics_mode() override;
    void draw(const ScreenChanges& changes) override;
    // The page keeps the last picture when the program ends.
    void restore_text_mode() override {}

private:
    void blank();
    void show_rows(int first_row, int last_row);

    Picture picture_;
    std::vector<std::uint32_t> rgba_ = std::vector<std::uint32_t>(PICTURE_WIDTH * PICTURE_HEIGHT, 0xFF000000u);
};

// The game's text from the text layer, as plain play reads it on a
// terminal: the page's live region for screen readers and its text view
// read it, each line in its colour, decoration left out by the same rule.
// The typed line is not in that text (the player's own screen reader has
// spoken it as it was typed); it comes apart, as the game took it, for the
// text view and the saved text; and the line being edited goes to the
// page's answer field as the editor changes it.
class WebText : public AccountReader {
public:
    void read(const AccountEvent& event) override;

private:
    AccountText text_;
    PlainLines lines_{PlainForm{.print_typed_lines = false, .keep_decoration = false}};
    std::string prompt_;  // the open prompt, which the edited line follows
};

class WebKeyboard : public Keyboard {
public:
    void wait_for_events(KeyQueue& keys, int timeout_ms) override;

private:
    // Posts the page's waiting events; true when there were any.
    bool take_events(KeyQueue& keys);
};

// Tells the page the program has ended, with its exit code.
void report_program_end(int exit_code);

}  // namespace matka
