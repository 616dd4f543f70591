#pragma once

#include <memory>
#include <string>

#include "engine/Geometry.h"
#include "engine/platform/sdl/SdlHandles.h"

namespace engine::sdl {

// A picture in memory with SDL's software renderer on it: no display, the same pixels on every
// machine. Screenshots and benchmarks draw here.
class OffscreenCanvas {
  public:
    // Null (after one log line) when SDL cannot make the surface or the renderer.
    static std::unique_ptr<OffscreenCanvas> create(Size pixelSize);

    SDL_Renderer& renderer() const { return *renderer_; }
    // Reads what has been drawn so far (before any present) and writes it as an RGB PNG; empty
    // when the whole file was written, else why not.
    std::string savePng(const std::string& path) const;

  private:
    OffscreenCanvas() = default;

    SurfaceHandle target_;
    RendererHandle renderer_;  // after the surface it draws on, so it goes first
};

}  // namespace engine::sdl
