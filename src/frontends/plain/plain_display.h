// Plain play's two halves of output: PlainText, a reader of the console's
// account that writes what a PlainWriter (text/plain_writer.h) makes of it
// to a TextOutput
// (standard output, or a transcript), at once, so the text up to a prompt is
// out before the program waits there; and PlainDisplay, the Display of plain
// play, which shows no grid at all.
#pragma once

#include <memory>
#include <string>

#include "console/platform.h"
#include "frontends/plain/text_output.h"
#include "text/plain_writer.h"

namespace matka {

class PlainText : public AccountReader {
public:
    PlainText(std::unique_ptr<TextOutput> out, PlainForm form);
    ~PlainText() override = default;
    PlainText(const PlainText&) = delete;
    PlainText& operator=(const PlainText&) = delete;

    void read(const AccountEvent& event) override;

private:
    void write(const std::string& text);

    std::unique_ptr<TextOutput> out_;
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
