#include "frontends/terminal/terminal.h"

#include <cstdio>

namespace matka {

// Placeholder until the terminal front end lands.
int run_in_terminal(const Options&) {
    std::fputs("matka: the terminal front end is not built yet\n", stderr);
    return 2;
}

}  // namespace matka
