// Keys as short readable words, so that tests and the key probe agree on
// what was decoded: "character 61", "ctrl_left", "function 5", ...
#pragma once

#include <string>

#include "console/keys.h"

namespace matka {

std::string describe(Key key);

}  // namespace matka
