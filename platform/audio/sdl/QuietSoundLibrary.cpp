#include "platform/audio/sdl/QuietSoundLibrary.hpp"

#include <dlfcn.h>

namespace cc {

namespace {

// The library's error handler type; its messages are printf-style.
using ErrorHandler = void (*)(const char* file, int line, const char* function, int err,
                              const char* format, ...);
using SetErrorHandler = int (*)(ErrorHandler);

void ignore(const char*, int, const char*, int, const char*, ...) {}

SetErrorHandler setter(void* library) {
    return library ? reinterpret_cast<SetErrorHandler>(dlsym(library, "snd_lib_error_set_handler"))
                   : nullptr;
}

}  // namespace

QuietSoundLibrary::QuietSoundLibrary() {
    // Not there (another sound system): nothing of it can speak either.
    m_library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (SetErrorHandler set = setter(m_library)) set(&ignore);
}

QuietSoundLibrary::~QuietSoundLibrary() {
    if (!m_library) return;
    if (SetErrorHandler set = setter(m_library)) set(nullptr);
    dlclose(m_library);
}

}  // namespace cc
