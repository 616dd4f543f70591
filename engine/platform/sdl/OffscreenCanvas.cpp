#include "engine/platform/sdl/OffscreenCanvas.h"

#include <SDL_image.h>

#include <vector>

#include "engine/Log.h"
#include "engine/OutputFile.h"
#include "engine/platform/sdl/PngEncoding.h"

namespace engine::sdl {

std::unique_ptr<OffscreenCanvas> OffscreenCanvas::create(Size pixelSize) {
    std::unique_ptr<OffscreenCanvas> canvas(new OffscreenCanvas);
    canvas->target_.reset(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(pixelSize.width),
                                                         static_cast<int>(pixelSize.height), 32,
                                                         SDL_PIXELFORMAT_ARGB8888));
    if (!canvas->target_) {
        log("video: cannot make a %gx%g picture (%s)", pixelSize.width, pixelSize.height,
            SDL_GetError());
        return nullptr;
    }
    canvas->renderer_.reset(SDL_CreateSoftwareRenderer(canvas->target_.get()));
    if (!canvas->renderer_) {
        log("video: no software renderer (%s)", SDL_GetError());
        return nullptr;
    }
    return canvas;
}

bool OffscreenCanvas::savePng(const std::string& path) const {
    SurfaceHandle pixels(
        SDL_CreateRGBSurfaceWithFormat(0, target_->w, target_->h, 24, SDL_PIXELFORMAT_RGB24));
    if (!pixels || SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGB24,
                                        pixels->pixels, pixels->pitch) != 0) {
        log("screenshot: cannot read the picture (%s)", SDL_GetError());
        return false;
    }
    std::vector<std::uint8_t> png;
    if (!encodePng(*pixels, png)) {
        log("screenshot: cannot encode the picture (%s)", IMG_GetError());
        return false;
    }
    if (const std::string problem = writeWholeFile(path, png); !problem.empty()) {
        log("screenshot: cannot write \"%s\" (%s)", path.c_str(), problem.c_str());
        return false;
    }
    return true;
}

}  // namespace engine::sdl
