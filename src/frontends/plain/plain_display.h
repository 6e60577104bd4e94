// Plain play's two halves of output: PlainText, a reader of the console's
// account that writes what a PlainWriter makes of it to a file (standard
// output, or a transcript), flushed at once, so the text up to a prompt is
// out before the program waits there; and PlainDisplay, the Display of plain
// play, which shows no grid at all.
#pragma once

#include <cstdio>
#include <string>

#include "console/platform.h"
#include "frontends/plain/plain_writer.h"

namespace matka {

class PlainText : public AccountReader {
public:
    // `out` is written and flushed, and closed at the end when `owns_out`.
    PlainText(std::FILE* out, bool owns_out, bool print_typed_lines);
    ~PlainText() override;
    PlainText(const PlainText&) = delete;
    PlainText& operator=(const PlainText&) = delete;

    void read(const AccountEvent& event) override;

private:
    void write(const std::string& text);

    std::FILE* out_;
    bool owns_out_;
    PlainWriter writer_;
};

class PlainDisplay : public Display {
public:
    void clear_text_screen() override {}
    bool enter_graphics_mode() override { return true; }
    void draw(const ScreenChanges&) override {}
    void restore_text_mode() override {}
};

}  // namespace matka
