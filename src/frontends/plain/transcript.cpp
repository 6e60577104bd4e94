/*
 * Opens the transcript's file and attaches to a front end one more reader, which writes plain text
 * to that descriptor.
 */
#include "frontends/plain/transcript.h"

#include "frontends/plain/plain_display.h"
#include "frontends/plain/text_output.h"

namespace matka {

int open_transcript(const char* path, std::string& error) { return open_transcript_file(path, error); }

void add_transcript(FrontEnd& front_end, int fd, const char* path, bool screen_on_standard_error) {
    auto kind = screen_on_standard_error ? TextOutput::Kind::transcript_quietly : TextOutput::Kind::transcript;
    // Ownership is handed down the chain, so the output lives no longer than its entry in
    // account_readers.
    front_end.account_readers.push_back(
        std::make_unique<PlainText>(std::make_unique<TextOutput>(fd, true, kind, path),
                                    PlainForm{.print_typed_lines = true, .keep_decoration = true}));
}

}  // namespace matka
