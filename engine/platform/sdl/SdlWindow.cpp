#include "engine/platform/sdl/SdlWindow.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/InputFile.h"
#include "engine/Log.h"
#include "engine/platform/PictureLimits.h"
#include "engine/platform/PngCheck.h"
#include "engine/platform/sdl/SdlImageLoader.h"

namespace engine::sdl {
namespace {

constexpr float kShareOfUsableHeight = 0.85f;
// The design's own shape, 3 wide by 4 high: on it the fixed-height view is exactly 768 design
// units wide, so round things are drawn round.
constexpr int kAspectWidth = 3;
constexpr int kAspectHeight = 4;
constexpr int kMinimumWidth = 180;
constexpr int kMinimumHeight = 320;
constexpr Size kSizeWithoutDisplayInfo{720, 960};
// The game's own icon is 256 × 256; desktops show icons smaller still.
constexpr int kLargestIconSide = 256;
// The screen's own pixels on a high-density display. In the browser the window is the canvas's
// CSS size and SDL multiplies it by the pixel ratio the page chooses (cmake/web-pixel-ratio.js)
// on start and on every resize.
constexpr Uint32 kHighDensity = SDL_WINDOW_ALLOW_HIGHDPI;

Size defaultWindowSize() {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0 || usable.w <= 0) {
        return kSizeWithoutDisplayInfo;
    }
    // Whole multiples of 3 x 4, so that the width is exactly three quarters of the height.
    const int heightSteps = static_cast<int>(usable.h * kShareOfUsableHeight) / kAspectHeight;
    const int widthSteps = usable.w / kAspectWidth;  // a display taller than it is wide
    const int steps = std::max(1, std::min(heightSteps, widthSteps));
    return {static_cast<float>(steps * kAspectWidth), static_cast<float>(steps * kAspectHeight)};
}

// Without a GPU, OpenGL is drawn on the CPU too, and loading it takes longer than starting the
// whole game; SDL's own software renderer, blitting straight into the window, is quicker to
// start and cheaper per frame. A user's SDL_RENDER_DRIVER still wins.
void preferSoftwareDrawingWithoutGpu() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::string_view(driver) == "offscreen") {
        return;  // nothing on screen: keep SDL's choice, which the render benchmark measures
    }
    std::error_code error;
    for (std::filesystem::directory_iterator node("/dev/dri", error), end; !error && node != end;
         node.increment(error)) {
        if (node->path().filename().string().starts_with("renderD")) {
            return;
        }
    }
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
}

// X11's input method reads the locale's whole compose table (half a megabyte of text, 10-15 ms)
// while SDL opens the display. The game takes no typed text, only keys, so an empty table does;
// a user's own XCOMPOSEFILE still wins.
void skipComposeTable() {
#if defined(__unix__)
    setenv("XCOMPOSEFILE", "/dev/null", 0);
#endif
}

// SDL grabs the pointer on every button press and lets go on release, each a round trip to the
// display server: a storm of clicks then holds the frames for as long as it lasts. The game needs
// no drags that leave the window, and X11 still sends the release to the window that had the
// press. A user's SDL_MOUSE_AUTO_CAPTURE still wins.
void noPointerCaptureOnClick() {
    SDL_SetHintWithPriority(SDL_HINT_MOUSE_AUTO_CAPTURE, "0", SDL_HINT_DEFAULT);
}

}  // namespace

Size SdlWindow::sizeToOpen(std::optional<Size> requested) {
    if (!requested) {
        return defaultWindowSize();
    }
    // A window larger than the screen shows only a corner of the game and costs its pixels on
    // every frame: it is made smaller in the same shape. Drivers that draw nowhere have no
    // screen, only a placeholder size.
    const char* driver = SDL_GetCurrentVideoDriver();
    SDL_Rect screen{};
    if (!driver || std::string_view(driver) == "dummy" || std::string_view(driver) == "offscreen" ||
        SDL_GetDisplayBounds(0, &screen) != 0 || screen.w <= 0 || screen.h <= 0 ||
        (requested->width <= static_cast<float>(screen.w) &&
         requested->height <= static_cast<float>(screen.h))) {
        return *requested;
    }
    const float scale = std::min(static_cast<float>(screen.w) / requested->width,
                                 static_cast<float>(screen.h) / requested->height);
    const Size fitted{std::max(1.0f, std::floor(requested->width * scale)),
                      std::max(1.0f, std::floor(requested->height * scale))};
    log("video: a %dx%d window is larger than the screen (%dx%d); opening it at %dx%d",
        static_cast<int>(requested->width), static_cast<int>(requested->height), screen.w, screen.h,
        static_cast<int>(fitted.width), static_cast<int>(fitted.height));
    return fitted;
}

std::unique_ptr<SdlWindow> SdlWindow::open(const std::string& title, std::optional<Size> requested,
                                           const WhenSized& whenSized) {
    std::unique_ptr<SdlWindow> opened(new SdlWindow);
    skipComposeTable();
    noPointerCaptureOnClick();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("video: no display (%s)", SDL_GetError());
        return nullptr;
    }
    opened->videoStarted_ = true;
    const Size size = sizeToOpen(requested);
    opened->window_.reset(SDL_CreateWindow(
        title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, static_cast<int>(size.width),
        static_cast<int>(size.height), SDL_WINDOW_RESIZABLE | kHighDensity));
    if (!opened->window_) {
        log("video: cannot open the window (%s)", SDL_GetError());
        return nullptr;
    }
    SDL_SetWindowMinimumSize(opened->window_.get(), kMinimumWidth, kMinimumHeight);
    if (whenSized) {
        int width = 0;
        int height = 0;
        SDL_GetWindowSizeInPixels(opened->window_.get(), &width, &height);
        whenSized({static_cast<float>(width), static_cast<float>(height)});
    }
    preferSoftwareDrawingWithoutGpu();
    opened->renderer_.reset(SDL_CreateRenderer(
        opened->window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!opened->renderer_) {
        log("video: no accelerated renderer (%s); drawing in software", SDL_GetError());
        opened->renderer_.reset(
            SDL_CreateRenderer(opened->window_.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!opened->renderer_) {
        log("video: cannot draw into the window (%s)", SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(opened->renderer_.get(), &info);
    opened->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    return opened;
}

SdlWindow::~SdlWindow() {
    renderer_.reset();
    window_.reset();
    if (videoStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

Size SdlWindow::outputSize() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

Size SdlWindow::windowSize() const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_.get(), &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

Vec2 SdlWindow::windowToOutput(Vec2 windowPoint) const {
    const Size window = windowSize();
    const Size output = outputSize();
    if (window.width <= 0 || window.height <= 0) {
        return windowPoint;
    }
    return {windowPoint.x * output.width / window.width,
            windowPoint.y * output.height / window.height};
}

Vec2 SdlWindow::outputToWindow(Vec2 outputPoint) const {
    const Size window = windowSize();
    const Size output = outputSize();
    if (output.width <= 0 || output.height <= 0) {
        return outputPoint;
    }
    return {outputPoint.x * window.width / output.width,
            outputPoint.y * window.height / output.height};
}

void SdlWindow::setIcon(const std::string& pngPath) {
    // Checked as every picture of the pack is; the display server takes an icon only up to a
    // size, and a larger one ends the connection. A larger one is decoded straight into the size
    // it is used at.
    const FileBytes file = readRegularFile(pngPath, kMaxPictureFileBytes);
    const std::optional<Size> stated = statedPngSize(file.bytes);
    int reduction = 1;
    while (stated && std::max(stated->width, stated->height) >
                         static_cast<float>(kLargestIconSide * reduction)) {
        reduction *= 2;
    }
    SurfaceHandle icon;
    std::string problem = file.problem;
    if (problem.empty() && reduction == 1) {
        const PngVerdict verdict = checkPng(file.bytes);
        icon = verdict.size ? decodeCheckedPng(file.bytes) : nullptr;
        problem = verdict.size ? IMG_GetError() : verdict.problem;
    } else if (problem.empty()) {
        ReducedSurface reduced = decodeReducedSurface(file.bytes, reduction);
        if (reduced.verdict.size && !reduced.surface) {
            return;
        }
        icon = std::move(reduced.surface);
        problem = reduced.verdict.problem;
    }
    if (!icon) {
        log("video: no window icon \"%s\" (%s)", pngPath.c_str(), problem.c_str());
        return;
    }
    if (reduction > 1) {
        log("video: window icon \"%s\" is larger than %d pixels a side; using it %d times smaller",
            pngPath.c_str(), kLargestIconSide, reduction);
    }
    SDL_SetWindowIcon(window_.get(), icon.get());
}

}  // namespace engine::sdl
