#include "frontends/plain/plain_display.h"

namespace matka {

PlainText::PlainText(std::FILE* out, bool owns_out, bool print_typed_lines)
    : out_(out), owns_out_(owns_out), writer_(print_typed_lines) {}

PlainText::~PlainText() {
    if (owns_out_) std::fclose(out_);
}

void PlainText::write(const std::string& text) {
    if (text.empty()) return;
    std::fwrite(text.data(), 1, text.size(), out_);
    std::fflush(out_);
}

void PlainText::read(const AccountEvent& event) { write(writer_.read(event)); }

}  // namespace matka
