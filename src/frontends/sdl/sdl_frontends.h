// The window from the SDL module.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "console/platform.h"
#include "frontends/frontend.h"

namespace matka {

std::unique_ptr<FrontEnd> make_window_front_end_from_module(const Options& options, std::string& error);

}  // namespace matka
