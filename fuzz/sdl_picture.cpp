// On the desktop every picture goes through SDL2_image: asset files by path, and the pictures
// that particle files embed as bytes. Whatever the bytes, loading ends in a texture of a real
// size or in nothing.
#include <SDL.h>
#include <SDL_image.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/platform/PictureLimits.h"
#include "engine/platform/PictureReduction.h"
#include "engine/platform/sdl/SdlHandles.h"
#include "engine/platform/sdl/SdlImageLoader.h"

namespace {

constexpr std::uint64_t kSmallRoomPixels = 64 * 64;

// A software renderer on a small surface: no window and no display needed.
struct Canvas {
    engine::sdl::SurfaceHandle surface{
        SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32)};
    engine::sdl::RendererHandle renderer{SDL_CreateSoftwareRenderer(surface.get())};
    std::unique_ptr<engine::sdl::SdlImageLoader> loader =
        std::make_unique<engine::sdl::SdlImageLoader>(*renderer);
};

Canvas& canvas() {
    static Canvas instance;
    return instance;
}

// A texture of a real size within the picture limit, or none with a reason.
void expectSane(const engine::LoadedPicture& picture) {
    const auto& texture = picture.texture;
    constexpr auto kSide = static_cast<float>(engine::kMaxPictureSide);
    if (texture && (!(texture->pixelSize().width >= 1) || !(texture->pixelSize().height >= 1) ||
                    texture->pixelSize().width > kSide || texture->pixelSize().height > kSide)) {
        __builtin_trap();
    }
    if (!texture && picture.problem.empty()) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SDL_Init(0);
    IMG_Init(IMG_INIT_PNG);
    return canvas().renderer ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::sdl::SdlImageLoader& loader = *canvas().loader;
    expectSane(
        loader.loadPngBytes(std::span<const std::uint8_t>(data, size), engine::kAnyPictureRoom));
    // The file path, as for an asset: the bytes in an anonymous in-memory file.
    const int file = memfd_create("picture", 0);
    if (file < 0) {
        return 0;
    }
    if (write(file, data, size) == static_cast<ssize_t>(size)) {
        // Little room, so that every picture of more than a few pixels is also reduced.
        expectSane(loader.loadFile("/proc/self/fd/" + std::to_string(file), kSmallRoomPixels));
    }
    close(file);
    return 0;
}
