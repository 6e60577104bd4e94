// The one rule for decoration: what of a line of the game's text is read
// as text, and what is drawing. A row made only of marks (stars, hyphens,
// equals signs, underscores, box lines and blocks, with blanks between) is
// decoration, like the welcome box's rows of stars or the school's
// underlines; and a line framed by one mark at each end ("*   words   *")
// is read without its frame's edges. Plain play's screen output and the
// page's text follow it; a transcript keeps the line as it is.
#pragma once

#include <string_view>

namespace matka {

struct LineReading {
    bool decoration = false;  // nothing in the line is read
    std::string_view text;    // what is read: a part of the line (empty for decoration)
};

// `line` in code page 437; the result's text lies inside it.
LineReading read_line(std::string_view line);

}  // namespace matka
