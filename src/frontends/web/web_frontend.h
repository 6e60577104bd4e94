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
#include "frontends/plain/plain_writer.h"
#include "frontends/window/picture.h"

namespace matka {

// The tone output: drives the music player from the page's audio clock (or,
// without Web Audio, from a silent clock at the same rate). Ticks are
// counted in samples a little ahead of what is heard, and every change of
// tone goes to the page with the exact sample it starts on. The page has no
// threads: the keyboard pumps it whenever the game waits.
class WebTones : public ToneOutput {
public:
    bool start(Music& music) override;
    void stop() override;
    // Runs the ticks that fall due before the page's audio horizon.
    void pump();
    // True while a tune plays, so waits wake in time for the next pump.
    bool busy() const { return running_; }

private:
    Music* music_ = nullptr;
    bool running_ = false;
    SampleClock clock_;
    std::int64_t position_ = 0;  // the next sample to tick
    std::int64_t ticks_ = 0;     // ticks since the clock started
    int frequency_ = 0;          // as last handed to the page
    std::uint64_t entries_taken_ = 0;
};

// The picture, and the line being edited as the screen shows it, which the
// text view shows at its bottom.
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
    void show_editing(const ScreenChanges& changes);

    Picture picture_;
    std::vector<std::uint32_t> rgba_ = std::vector<std::uint32_t>(PICTURE_WIDTH * PICTURE_HEIGHT, 0xFF000000u);
    std::string editing_;        // as last handed to the page (UTF-8)
    int editing_column_ = -1;    // the cursor in it, in characters; -1: no line being edited
};

// The game's text as plain play writes it, from the console's account: the
// page's live region for screen readers and its text view read it. The
// typed line is not in that text (the player's own screen reader has
// spoken it as it was typed); it comes apart, as the game took it, for the
// text view and the saved transcript.
class WebText : public AccountReader {
public:
    void read(const AccountEvent& event) override;

private:
    PlainWriter writer_{false};
    // The colour of the text the game printed last (not the editor's echo):
    // the lines that text completes are shown in it.
    std::uint8_t color_ = 7;
    bool editing_ = false;
};

class WebKeyboard : public Keyboard {
public:
    void wait_for_events(KeyQueue& keys, int timeout_ms) override;

    WebTones* tones = nullptr;      // pumped while waiting

private:
    // Posts the page's waiting events; true when there were any.
    bool take_events(KeyQueue& keys);
};

// Tells the page the program has ended, with its exit code.
void report_program_end(int exit_code);

}  // namespace matka
