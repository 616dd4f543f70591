#include "desktop/FrameLoop.h"

#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

namespace driver {

#ifdef __EMSCRIPTEN__

namespace {

struct BrowserLoop {
    std::function<bool()> frame;
    bool stopped = false;
};

void exitProgram(void*) {
    emscripten_force_exit(0);
}

void runOneFrame(void* context) {
    auto& loop = *static_cast<BrowserLoop*>(context);
    if (loop.stopped || loop.frame()) {
        return;
    }
    loop.stopped = true;
    emscripten_cancel_main_loop();
    // From a timer, where the browser runtime expects a program to exit.
    emscripten_async_call(exitProgram, nullptr, 0);
}

EM_BOOL onVisibilityChange(int, const EmscriptenVisibilityChangeEvent*, void* context) {
    runOneFrame(context);
    return EM_FALSE;
}

}  // namespace

void runFrameLoop(std::function<bool()> frame) {
    // This function is never left: the browser takes over in the last call, which keeps the
    // stack as it is, so `loop` (and whatever the caller holds) lives as long as the page.
    BrowserLoop loop{std::move(frame)};
    emscripten_set_visibilitychange_callback(&loop, EM_FALSE, onVisibilityChange);
    emscripten_set_main_loop_arg(runOneFrame, &loop, 0, EM_TRUE);
}

#else

void runFrameLoop(std::function<bool()> frame) {
    while (frame()) {
    }
}

#endif

}  // namespace driver
