#include "frontends/window/window.h"

#include <cstdio>

namespace matka {

// Placeholder until the window front end lands.
int run_in_window(const Options&) {
    std::fputs("matka: the window front end is not built yet\n", stderr);
    return 2;
}

}  // namespace matka
