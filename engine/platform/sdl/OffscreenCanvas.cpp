/*
 * Draws into a surface in memory and saves it as a PNG. create() makes the surface first, because
 * the renderer needs it, and returns a canvas only when both exist. savePng() copies the pixels to
 * a second surface, encodes that in memory and then writes the bytes, and it returns the text of
 * the first step that fails.
 */
#include "engine/platform/sdl/OffscreenCanvas.h"

#include <SDL_image.h>

#include <vector>

#include "engine/LineText.h"
#include "engine/Log.h"
#include "engine/OutputFile.h"
#include "engine/platform/sdl/PngEncoding.h"

namespace engine::sdl {

std::unique_ptr<OffscreenCanvas> OffscreenCanvas::create(Size pixelSize) {
    // The constructor is private, so std::make_unique could not call it.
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

std::string OffscreenCanvas::savePng(const std::string& path) const {
    // The copy has 24 bits per pixel, which leaves alpha out; SDL converts from the 32-bit target
    // as it reads.
    SurfaceHandle pixels(
        SDL_CreateRGBSurfaceWithFormat(0, target_->w, target_->h, 24, SDL_PIXELFORMAT_RGB24));
    if (!pixels || SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGB24,
                                        pixels->pixels, pixels->pitch) != 0) {
        return std::string("cannot read the picture (") + SDL_GetError() + ")";
    }
    std::vector<std::uint8_t> png;
    if (!encodePng(*pixels, png)) {
        return std::string("cannot encode the picture (") + IMG_GetError() + ")";
    }
    if (const std::string problem = writeWholeFile(path, png); !problem.empty()) {
        return "cannot write \"" + asOneLine(path) + "\" (" + problem + ")";
    }
    return {};
}

}  // namespace engine::sdl
