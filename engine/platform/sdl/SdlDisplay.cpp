#include "engine/platform/sdl/SdlDisplay.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

namespace engine::sdl {
namespace {

bool named(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// SDL's order: X11 first (Xwayland included), then Wayland.
std::string desktopDrivers() {
    std::string drivers;
    if (named("DISPLAY")) {
        drivers = "x11";
    }
    if (named("WAYLAND_DISPLAY")) {
        drivers += drivers.empty() ? "wayland" : ",wayland";
    }
    return drivers;
}

}  // namespace

std::unique_ptr<SdlDisplay> SdlDisplay::connect() {
    const char* chosen = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (!chosen || !*chosen) {
        const std::string drivers = desktopDrivers();
        if (drivers.empty()) {
            return nullptr;
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return nullptr;
    }
    return std::unique_ptr<SdlDisplay>(new SdlDisplay);
}

SdlDisplay::~SdlDisplay() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace engine::sdl
