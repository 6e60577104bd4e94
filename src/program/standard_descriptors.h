// Descriptors 0, 1 and 2 are standard input, output and error whatever a
// program opens. Started with one of them closed (`matka <&-`), the next
// file or pipe opened would take its number and be read or written as that
// stream; /dev/null in its place keeps them what they are.
#pragma once

namespace matka {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed: read
// only for standard input (which then ends at once), write only for the
// others.
void open_closed_standard_descriptors();

}  // namespace matka
