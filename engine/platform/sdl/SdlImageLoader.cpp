#include "engine/platform/sdl/SdlImageLoader.h"

#include <SDL_image.h>

#include "engine/platform/sdl/SdlTexture.h"

namespace engine::sdl {

std::unique_ptr<Texture> SdlImageLoader::loadFile(const std::string& path) {
    return upload(SurfaceHandle(IMG_Load(path.c_str())));
}

std::unique_ptr<Texture> SdlImageLoader::loadPngBytes(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) {
        return nullptr;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return upload(SurfaceHandle(stream ? IMG_LoadPNG_RW(stream) : nullptr));
}

std::unique_ptr<Texture> SdlImageLoader::makeWhiteTexture() {
    SurfaceHandle white(SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32));
    if (white) {
        SDL_FillRect(white.get(), nullptr, SDL_MapRGBA(white->format, 255, 255, 255, 255));
    }
    return upload(std::move(white));
}

std::unique_ptr<Texture> SdlImageLoader::upload(SurfaceHandle decoded) {
    if (!decoded) {
        return nullptr;
    }
    SurfaceHandle rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        return nullptr;
    }
    TextureHandle texture(SDL_CreateTextureFromSurface(&renderer_, rgba.get()));
    if (!texture) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    const Size size{static_cast<float>(rgba->w), static_cast<float>(rgba->h)};
    return std::make_unique<SdlTexture>(std::move(texture), size);
}

}  // namespace engine::sdl
