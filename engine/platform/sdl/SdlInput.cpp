/*
 * Feeds SDL events into one logical touch, a back key and focus commands, handing each result
 * straight to the receiver. handle() is the entry point, and source_ records which device owns the
 * touch: begin() claims it when nobody does, and end() or cancel() gives it up. Positions pass
 * through windowToView() on their way to the receiver, so it sees view pixels. Controller events
 * branch off to handleController(), which stores the stick's position for pollStick() to turn into
 * focus steps as time passes.
 */
#include "engine/platform/sdl/SdlInput.h"

#include "engine/Log.h"
#include "engine/platform/sdl/Letterbox.h"
#include "engine/platform/sdl/SdlWindow.h"

namespace engine::sdl {
namespace {

bool isBackKey(SDL_Keycode key) {
    return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK;
}

}  // namespace

SdlInput::SdlInput(InputReceiver& receiver, const SdlWindow& window, Size viewFrame)
    : receiver_(receiver), window_(window), viewFrame_(viewFrame) {
    // Controllers that are already plugged in arrive as "device added" events too.
    controllersReady_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    // Failure is not fatal, since touch and keyboard input do not need this subsystem. The flag
    // keeps the destructor from quitting a subsystem that did not start.
    if (!controllersReady_) {
        log("sdl: no game controllers (%s)", SDL_GetError());
    }
}

SdlInput::~SdlInput() {
    // The controllers must be closed while the subsystem still runs. Left to the member's own
    // destructor, they would be closed after SDL_QuitSubSystem.
    controllers_.clear();
    if (controllersReady_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

void SdlInput::pollStick(double nowSeconds) {
    if (const auto command = stick_.poll(nowSeconds)) {
        receiver_.dispatchFocus(*command);
    }
}

void SdlInput::handleController(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // Here `which` is a device index, good for opening the controller. In the removal
            // event below it is an instance id, so that case compares it with the joystick's id
            // instead.
            if (SDL_GameController* opened = SDL_GameControllerOpen(event.cdevice.which)) {
                controllers_.emplace_back(opened);
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            std::erase_if(controllers_, [&](const auto& controller) {
                return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller.get())) ==
                       event.cdevice.which;
            });
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const auto button = static_cast<SDL_GameControllerButton>(event.cbutton.button);
            const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
            // Back passes on both press and release, while a focus command is sent on the press
            // alone.
            if (isBackButton(button)) {
                receiver_.dispatchKey(KeyCode::Back, down);
            } else if (down) {
                if (const auto command = focusCommandForButton(button)) {
                    receiver_.dispatchFocus(*command);
                }
            }
            break;
        }
        case SDL_CONTROLLERAXISMOTION:
            stick_.setAxis(static_cast<SDL_GameControllerAxis>(event.caxis.axis),
                           event.caxis.value);
            break;
        default:
            break;
    }
}

// Two steps: window points become output pixels, which can differ on a high-density display, and
// then the letterbox's offset and scale are taken out. The letterbox is built anew on each call,
// so a resized window needs no notice here.
Vec2 SdlInput::windowToView(Vec2 windowPoint) const {
    return Letterbox(viewFrame_, window_.outputSize())
        .toContent(window_.windowToOutput(windowPoint));
}

Vec2 SdlInput::viewToWindow(Vec2 viewPoint) const {
    return window_.outputToWindow(Letterbox(viewFrame_, window_.outputSize()).toOutput(viewPoint));
}

// SDL gives finger positions as fractions of the window: 0.25 across a window 800 wide is 200. The
// result is in the same window points as mouse events, so both can go through windowToView().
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
            // Hovering without a press is ignored, as is the mouse while a finger owns the touch.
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
            // A second finger is ignored throughout. If it stays down after the first lifts, its
            // motion still does nothing, because a new touch needs a new finger-down event.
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
                receiver_.dispatchKey(KeyCode::Back, event.type == SDL_KEYDOWN);
            } else if (event.type == SDL_KEYDOWN) {
                if (const auto command =
                        focusCommandForKey(event.key.keysym.sym, event.key.repeat != 0)) {
                    receiver_.dispatchFocus(*command);
                }
            }
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
            handleController(event);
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

// The owner is recorded before the dispatch, so touchInProgress() is already true while the
// receiver handles the touch.
void SdlInput::begin(Source source, SDL_FingerID finger, Vec2 windowPoint) {
    source_ = source;
    finger_ = finger;
    lastViewPoint_ = windowToView(windowPoint);
    receiver_.dispatchTouch(TouchPhase::Began, lastViewPoint_);
}

void SdlInput::move(Vec2 windowPoint) {
    lastViewPoint_ = windowToView(windowPoint);
    receiver_.dispatchTouch(TouchPhase::Moved, lastViewPoint_);
}

void SdlInput::end(Vec2 windowPoint) {
    // Cleared before the dispatch, so the receiver sees no touch in progress while it handles the
    // end.
    source_ = Source::None;
    receiver_.dispatchTouch(TouchPhase::Ended, windowToView(windowPoint));
}

// The event behind a cancel carries no position, so the last converted point is sent. Without a
// touch nothing is dispatched, which makes repeated calls harmless.
void SdlInput::cancel() {
    if (source_ == Source::None) {
        return;
    }
    source_ = Source::None;
    receiver_.dispatchTouch(TouchPhase::Cancelled, lastViewPoint_);
}

}  // namespace engine::sdl
