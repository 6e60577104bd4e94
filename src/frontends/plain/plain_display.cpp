/*
 * Has the writer turn each account event into text and passes the result to the output within the
 * same call.
 */
#include "frontends/plain/plain_display.h"

#include <utility>

namespace matka {

PlainText::PlainText(std::unique_ptr<TextOutput> out, bool print_typed_lines)
    : out_(std::move(out)), writer_(print_typed_lines) {}

void PlainText::write(const std::string& text) { out_->write(text); }

void PlainText::read(const AccountEvent& event) { write(writer_.read(event)); }

}  // namespace matka
