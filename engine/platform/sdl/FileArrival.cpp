/*
 * Waits for one file and then runs a callback once. In a browser a timer asks the page every 100
 * ms whether the file is still coming; elsewhere await() runs the callback before it returns. The
 * timer holds a plain pointer to this object, so the destructor has to cancel it.
 */
#include "engine/platform/sdl/FileArrival.h"

#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/eventloop.h>
#endif

namespace engine::sdl {
namespace {

// Often enough that music starts as it arrives; a page call costs microseconds.
[[maybe_unused]] constexpr double kCheckMilliseconds = 100;

}  // namespace

FileArrival::~FileArrival() {
    cancel();
}

bool FileArrival::isArriving([[maybe_unused]] const std::string& path) {
#ifdef __EMSCRIPTEN__
    // A page that defines no fileArriving function counts as having nothing on its way.
    return EM_ASM_INT(
               { return Module.fileArriving && Module.fileArriving(UTF8ToString($0)) ? 1 : 0; },
               path.c_str()) != 0;
#else
    return false;
#endif
}

void FileArrival::await(std::string path, std::function<void()> arrived) {
    cancel();
    path_ = std::move(path);
    arrived_ = std::move(arrived);
#ifdef __EMSCRIPTEN__
    timer_ = emscripten_set_timeout(check, kCheckMilliseconds, this);
#else
    check(this);
#endif
}

void FileArrival::cancel() {
#ifdef __EMSCRIPTEN__
    if (timer_ != 0) {
        emscripten_clear_timeout(timer_);
    }
#endif
    timer_ = 0;
    arrived_ = nullptr;
}

void FileArrival::check(void* arrival) {
    auto& self = *static_cast<FileArrival*>(arrival);
    // A timeout fires once, so its id is spent and cancel() must not clear it again.
    self.timer_ = 0;
#ifdef __EMSCRIPTEN__
    if (isArriving(self.path_)) {
        self.timer_ = emscripten_set_timeout(check, kCheckMilliseconds, &self);
        return;
    }
#endif
    // Moved out first: the call may await another file.
    if (std::function<void()> arrived = std::exchange(self.arrived_, nullptr)) {
        arrived();
    }
}

}  // namespace engine::sdl
