#include "frontends/sdl/sdl_frontends.h"

#include "frontends/escaped_argument.h"
#include "frontends/sdl/sdl_module.h"

namespace matka {

std::unique_ptr<FrontEnd> make_window_front_end_from_module(const Options& options, std::string& error) {
    const SdlModule* module = load_sdl_module(error);
    if (module == nullptr) {
        // The loader names the program's folder, which may be any name.
        error = "matka: cannot open a window: " + escaped_argument(error);
        return nullptr;
    }
    return module->make_window_front_end(options, error);
}

}  // namespace matka
