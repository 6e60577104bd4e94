#include "frontends/plain/plain_display.h"

#include <utility>

namespace matka {

PlainText::PlainText(std::unique_ptr<TextOutput> out, PlainForm form) : out_(std::move(out)), writer_(form) {}

void PlainText::write(const std::string& text) { out_->write(text); }

void PlainText::read(const AccountEvent& event) { write(writer_.read(event)); }

}  // namespace matka
