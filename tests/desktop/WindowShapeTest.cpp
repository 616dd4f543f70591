#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/GLView.h"
#include "engine/platform/sdl/SdlRuntime.h"
#include "engine/platform/sdl/SdlWindow.h"

namespace {

// The window opens in the design's own shape, on which the fixed-height view is the whole
// 768-unit design width and nothing is narrowed.
TEST(DefaultWindow, IsThreeByFourSoTheViewIsExactlyTheDesignWidth) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    engine::sdl::SdlRuntime runtime;
    const auto window = engine::sdl::SdlWindow::open("test", std::nullopt);
    ASSERT_NE(window, nullptr);
    const engine::Size size = window->windowSize();
    EXPECT_EQ(size, engine::sdl::SdlWindow::sizeToOpen(std::nullopt));
    EXPECT_EQ(size.width * 4, size.height * 3) << size.width << "x" << size.height;

    engine::GLView view("test", window->outputSize());
    view.setDesignResolutionSize(768, 1024, engine::ResolutionPolicy::FixedHeight);
    EXPECT_EQ(view.visibleSize(), (engine::Size{768, 1024}));
}

}  // namespace
