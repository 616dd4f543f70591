#include "engine/platform/sdl/SdlDisplay.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

namespace engine::sdl {

namespace {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
bool named(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// Where SDL would fall back to drawing offscreen, keep it to drivers that show a window: the
// user's or the program's choice, else X11 and Wayland where the environment names a display
// (in SDL's order: X11 first, Xwayland included). False when there is none.
bool chooseDesktopDriver() {
    if (const char* chosen = SDL_GetHint(SDL_HINT_VIDEODRIVER); chosen && *chosen) {
        return true;
    }
    std::string drivers;
    if (named("DISPLAY")) {
        drivers = "x11";
    }
    if (named("WAYLAND_DISPLAY")) {
        drivers += drivers.empty() ? "wayland" : ",wayland";
    }
    return !drivers.empty() && SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}
#else
// The browser's canvas is always there.
bool chooseDesktopDriver() {
    return true;
}
#endif

}  // namespace

std::unique_ptr<SdlDisplay> SdlDisplay::connect() {
    if (!chooseDesktopDriver() || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return nullptr;
    }
    return std::unique_ptr<SdlDisplay>(new SdlDisplay);
}

SdlDisplay::~SdlDisplay() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace engine::sdl
