#pragma once

#include <functional>

namespace driver {

// Whether a frame may wait (sleep for the display, block on events). In the browser it may not:
// the page must hand control back after every frame, and the browser paces the frames itself.
#ifdef __EMSCRIPTEN__
inline constexpr bool kFramesMayWait = false;
#else
inline constexpr bool kFramesMayWait = true;
#endif

// Runs `frame` until it returns false. On the desktop the frames run back to back and this
// returns after the last one. In the browser the page's animation frames run them, plus one at
// once whenever the page is hidden or shown (a hidden page gets no animation frames, and the
// background hook must not wait for its return); this never returns, and after the last frame
// the program exits, which the page hears through Module.onExit.
void runFrameLoop(std::function<bool()> frame);

}  // namespace driver
