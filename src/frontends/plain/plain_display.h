// Plain text as a Display: every draw goes through a PlainWriter to a
// TextOutput (standard output, or a transcript), written at once, so the
// text up to a prompt is out before the program waits there. A plain display may wrap
// the display of another front end (a transcript beside the terminal or the
// window): then each call goes on to that display as well.
//
// KeyWatch wraps a keyboard and tells a plain display the keys it posts, which
// is how they learn the lines typed at their prompts.
#pragma once

#include <memory>
#include <vector>

#include "console/platform.h"
#include "frontends/plain/plain_writer.h"
#include "frontends/plain/text_output.h"

namespace matka {

class PlainDisplay : public Display {
public:
    PlainDisplay(std::unique_ptr<TextOutput> out, bool print_typed_lines, std::unique_ptr<Display> inner = nullptr);
    ~PlainDisplay() override;
    PlainDisplay(const PlainDisplay&) = delete;
    PlainDisplay& operator=(const PlainDisplay&) = delete;

    void clear_text_screen() override;
    bool enter_graphics_mode() override;
    void draw(const ScreenChanges& changes) override;
    void restore_text_mode() override;

    // The keys a keyboard posted into `keys` from `first` on.
    void keys_posted(const KeyQueue& keys, std::size_t first);

private:
    void write(const std::string& text);

    // Declared before inner_, so that it goes after it: a message held for
    // the end comes once the terminal is given back.
    std::unique_ptr<TextOutput> out_;
    PlainWriter writer_;
    std::unique_ptr<Display> inner_;
    const KeyQueue* keys_ = nullptr;
};

class KeyWatch : public Keyboard {
public:
    KeyWatch(std::unique_ptr<Keyboard> inner, PlainDisplay& display) : inner_(std::move(inner)), display_(display) {}
    void wait_for_events(KeyQueue& keys, int timeout_ms) override;

private:
    std::unique_ptr<Keyboard> inner_;
    PlainDisplay& display_;
};

}  // namespace matka
