#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <mutex>
#include <string>

#include "frontends/sdl/sdl_module.h"
#include "sdl_module_path.h"

namespace matka {

namespace {

// The directory the running program was started from.
std::string program_directory() {
    char path[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return {};
    std::string program(path, static_cast<std::size_t>(length));
    return program.substr(0, program.rfind('/'));
}

struct Loaded {
    const SdlModule* module = nullptr;
    std::string error;
};

Loaded load_once() {
    Loaded loaded;
    std::string directory = program_directory();
    if (directory.empty()) {
        loaded.error = "cannot find where the program is";
        return loaded;
    }
    // In the build tree the module stands beside the program; installed,
    // under the library directory.
    for (const char* place : {"", MATKA_SDL_MODULE_FROM_BINDIR "/"}) {
        std::string path = directory + "/" + place + MATKA_SDL_MODULE_FILE;
        if (access(path.c_str(), R_OK) != 0) continue;
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            const char* why = dlerror();
            loaded.error = why != nullptr ? why : path;
            return loaded;
        }
        auto entry = reinterpret_cast<const SdlModule* (*)()>(dlsym(handle, SDL_MODULE_ENTRY));
        if (entry == nullptr) {
            loaded.error = path + " is no matka module";
            return loaded;
        }
        loaded.module = entry();
        return loaded;
    }
    loaded.error = std::string("the module ") + MATKA_SDL_MODULE_FILE + " is missing";
    return loaded;
}

}  // namespace

const SdlModule* load_sdl_module(std::string& error) {
    // Loaded once, from whichever thread asks first; never unloaded, as
    // objects made by it may live to the end.
    static std::once_flag once;
    static Loaded loaded;
    std::call_once(once, [] { loaded = load_once(); });
    error = loaded.error;
    return loaded.module;
}

}  // namespace matka
