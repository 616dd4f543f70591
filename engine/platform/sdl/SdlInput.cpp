#include "engine/platform/sdl/SdlInput.h"

#include "engine/platform/sdl/Letterbox.h"
#include "engine/platform/sdl/SdlWindow.h"

namespace engine::sdl {
namespace {

bool isBackKey(SDL_Keycode key) {
    return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK;
}

}  // namespace

Vec2 SdlInput::windowToView(Vec2 windowPoint) const {
    return Letterbox(viewFrame_, window_.outputSize())
        .toContent(window_.windowToOutput(windowPoint));
}

Vec2 SdlInput::viewToWindow(Vec2 viewPoint) const {
    return window_.outputToWindow(Letterbox(viewFrame_, window_.outputSize()).toOutput(viewPoint));
}

Vec2 SdlInput::fingerPoint(const SDL_TouchFingerEvent& finger) const {
    const Size window = window_.windowSize();
    return {finger.x * window.width, finger.y * window.height};
}

void SdlInput::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Touches also arrive as mouse events; the finger events below handle them.
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID &&
                source_ == Source::None) {
                begin(Source::Mouse, 0,
                      {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
            }
            break;
        case SDL_MOUSEMOTION:
            if (source_ == Source::Mouse && event.motion.which != SDL_TOUCH_MOUSEID) {
                move({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && source_ == Source::Mouse &&
                event.button.which != SDL_TOUCH_MOUSEID) {
                end({static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
            }
            break;
        case SDL_FINGERDOWN:
            if (source_ == Source::None) {
                begin(Source::Finger, event.tfinger.fingerId, fingerPoint(event.tfinger));
            }
            break;
        case SDL_FINGERMOTION:
            if (source_ == Source::Finger && event.tfinger.fingerId == finger_) {
                move(fingerPoint(event.tfinger));
            }
            break;
        case SDL_FINGERUP:
            if (source_ == Source::Finger && event.tfinger.fingerId == finger_) {
                end(fingerPoint(event.tfinger));
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (event.key.repeat == 0 && isBackKey(event.key.keysym.sym)) {
                events_.dispatchKey(KeyCode::Back, event.type == SDL_KEYDOWN);
            }
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                cancel();
            }
            break;
        default:
            break;
    }
}

void SdlInput::begin(Source source, SDL_FingerID finger, Vec2 windowPoint) {
    source_ = source;
    finger_ = finger;
    lastViewPoint_ = windowToView(windowPoint);
    events_.dispatchTouch(TouchPhase::Began, lastViewPoint_);
}

void SdlInput::move(Vec2 windowPoint) {
    lastViewPoint_ = windowToView(windowPoint);
    events_.dispatchTouch(TouchPhase::Moved, lastViewPoint_);
}

void SdlInput::end(Vec2 windowPoint) {
    source_ = Source::None;
    events_.dispatchTouch(TouchPhase::Ended, windowToView(windowPoint));
}

void SdlInput::cancel() {
    if (source_ == Source::None) {
        return;
    }
    source_ = Source::None;
    events_.dispatchTouch(TouchPhase::Cancelled, lastViewPoint_);
}

}  // namespace engine::sdl
