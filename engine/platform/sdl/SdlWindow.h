#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Geometry.h"
#include "engine/platform/sdl/SdlHandles.h"

namespace engine::sdl {

// The game's window and the SDL renderer that draws into it: accelerated with vsync where the
// machine has it, in software otherwise. Resizable; the picture is letterboxed into it.
class SdlWindow {
  public:
    // Null (after one log line) when there is no display or no renderer at all. Without a
    // requested size the window is portrait 3:4 and 85 % of the display's usable height. On a
    // high-density screen it draws at the screen's own pixels (see outputSize()).
    // `whenSized` (may be empty) hears the window's pixels as soon as it is there, before
    // drawing into it is set up (the longer part): work that depends on them can start meanwhile.
    using WhenSized = std::function<void(Size pixels)>;
    static std::unique_ptr<SdlWindow> open(const std::string& title, std::optional<Size> requested,
                                           const WhenSized& whenSized = {});
    // The size open() gives the window, in window coordinates; with SDL's video started.
    static Size sizeToOpen(std::optional<Size> requested);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window& window() const { return *window_; }
    SDL_Renderer& renderer() const { return *renderer_; }
    bool hasVsync() const { return vsync_; }
    Uint32 id() const { return SDL_GetWindowID(window_.get()); }

    // Drawable pixels and window coordinates (what mouse events use); they differ on high-DPI
    // screens.
    Size outputSize() const;
    Size windowSize() const;
    Vec2 windowToOutput(Vec2 windowPoint) const;
    Vec2 outputToWindow(Vec2 outputPoint) const;

    void setIcon(const std::string& pngPath);

  private:
    SdlWindow() = default;

    bool videoStarted_ = false;
    WindowHandle window_;
    RendererHandle renderer_;
    bool vsync_ = false;
};

}  // namespace engine::sdl
