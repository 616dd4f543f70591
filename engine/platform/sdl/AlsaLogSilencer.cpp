#include "engine/platform/sdl/AlsaLogSilencer.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

namespace engine::sdl {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
namespace {

// The library's handler type and setter, declared here so that building needs no ALSA headers:
// SDL loads the library itself, at run time.
using ErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                              const char* format, ...);
using SetErrorHandler = int (*)(ErrorHandler handler);

void ignoreError(const char*, int, const char*, int, const char*, ...) {}

SetErrorHandler setterIn(void* library) {
    return library ? reinterpret_cast<SetErrorHandler>(dlsym(library, "snd_lib_error_set_handler"))
                   : nullptr;
}

}  // namespace

AlsaLogSilencer::AlsaLogSilencer() : library_(dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL)) {
    if (const SetErrorHandler set = setterIn(library_)) {
        set(ignoreError);
    }
}

AlsaLogSilencer::~AlsaLogSilencer() {
    if (const SetErrorHandler set = setterIn(library_)) {
        set(nullptr);  // the library's own handler again
    }
    if (library_) {
        dlclose(library_);
    }
}

#else

AlsaLogSilencer::AlsaLogSilencer() = default;
AlsaLogSilencer::~AlsaLogSilencer() = default;

#endif

}  // namespace engine::sdl
