#include "platform/audio/sdl/QuietSoundLibrary.hpp"

#include <dlfcn.h>

namespace cc {

namespace {

// The library's error handler type; its messages are printf-style.
using ErrorHandler = void (*)(const char* file, int line, const char* function, int err,
                              const char* format, ...);
using SetErrorHandler = int (*)(ErrorHandler);

void ignore(const char*, int, const char*, int, const char*, ...) {}

bool silence() {
    // Kept loaded for good: SDL loads and unloads it with each opening of the
    // device, and the handler must stay with it. Not there (another sound
    // system): nothing of it can speak either.
    void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!library) return false;
    auto set = reinterpret_cast<SetErrorHandler>(dlsym(library, "snd_lib_error_set_handler"));
    return set && set(&ignore) == 0;
}

}  // namespace

void quietSoundLibrary() {
    static const bool silenced = silence();
    (void)silenced;
}

}  // namespace cc
