#include "frontends/plain/plain_display.h"

namespace matka {

PlainDisplay::PlainDisplay(std::unique_ptr<TextOutput> out, bool print_typed_lines, std::unique_ptr<Display> inner)
    : out_(std::move(out)), writer_(print_typed_lines), inner_(std::move(inner)) {}

PlainDisplay::~PlainDisplay() {
    write(writer_.finish());  // an ending that did not pass restore_text_mode
}

void PlainDisplay::write(const std::string& text) { out_->write(text); }

void PlainDisplay::clear_text_screen() {
    if (inner_) inner_->clear_text_screen();
}

bool PlainDisplay::enter_graphics_mode() { return inner_ ? inner_->enter_graphics_mode() : true; }

void PlainDisplay::draw(const ScreenChanges& changes) {
    if (inner_) inner_->draw(changes);
    write(writer_.draw(changes.grid, changes.cursor, keys_ ? keys_->waiting.size() : 0));
}

void PlainDisplay::restore_text_mode() {
    write(writer_.finish());
    if (inner_) inner_->restore_text_mode();
}

void PlainDisplay::keys_posted(const KeyQueue& keys, std::size_t first) {
    keys_ = &keys;
    for (std::size_t i = first; i < keys.waiting.size(); ++i) writer_.key_posted(keys.waiting[i]);
}

void KeyWatch::wait_for_events(KeyQueue& keys, int timeout_ms) {
    std::size_t before = keys.waiting.size();
    inner_->wait_for_events(keys, timeout_ms);
    display_.keys_posted(keys, before);
}

}  // namespace matka
