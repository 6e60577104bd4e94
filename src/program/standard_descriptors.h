// Descriptors 0, 1 and 2 are standard input, output and error whatever a
// program opens. Started with one of them closed (`matka <&-`), the next
// file or pipe opened would take its number and be read or written as that
// stream; /dev/null in its place keeps them what they are.
#pragma once

namespace matka {

// Which of them the program was started with closed.
struct ClosedDescriptors {
    bool input = false, output = false, errors = false;
};

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed: read
// only for standard input (which then ends at once), write only for the
// others. The game's text then still cannot be written where it was asked
// to go: a closed standard output is a failure to write it.
ClosedDescriptors open_closed_standard_descriptors();

}  // namespace matka
