/*
 * Builds the picture loader on the caller's renderer and the audio player on a copy of the assets
 * folder, whose string is moved from only afterwards.
 */
#include "engine/platform/sdl/SdlBackends.h"

#include "engine/platform/sdl/SdlAudioPlayer.h"
#include "engine/platform/sdl/SdlImageLoader.h"

namespace engine::sdl {

Backends makeBackends(SDL_Renderer& renderer, std::string assetsDir, PicturePrefetch* prefetch) {
    Backends backends;
    backends.images = std::make_unique<SdlImageLoader>(renderer, prefetch);
    backends.audio = std::make_unique<SdlAudioPlayer>(assetsDir);
    backends.assetsDir = std::move(assetsDir);
    return backends;
}

}  // namespace engine::sdl
