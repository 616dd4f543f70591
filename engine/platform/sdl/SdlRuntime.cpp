/*
 * Starts SDL with no subsystems, then PNG decoding, and undoes the first if the second fails, so
 * the destructor has only a complete start to shut down.
 */
#include "engine/platform/sdl/SdlRuntime.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/Log.h"

namespace engine::sdl {

SdlRuntime::SdlRuntime() {
    if (SDL_Init(0) != 0) {
        log("sdl: cannot start SDL (%s)", SDL_GetError());
        return;
    }
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        log("sdl: cannot start PNG decoding (%s)", IMG_GetError());
        SDL_Quit();
        return;
    }
    ok_ = true;
}

SdlRuntime::~SdlRuntime() {
    if (ok_) {
        IMG_Quit();
        SDL_Quit();
    }
}

}  // namespace engine::sdl
