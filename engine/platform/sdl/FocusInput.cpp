/*
 * Turns keys, pad buttons and the left stick into focus commands. The key and button functions are
 * plain lookups that give nothing for input they do not handle. StickNavigator keeps state:
 * setAxis() stores the latest tilt, and poll() decides from it and the clock whether a move is
 * due.
 */
#include "engine/platform/sdl/FocusInput.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {
namespace {

float tilt(Sint16 value) {
    // The axis reaches -32768, which divides to slightly less than -1 and is clamped.
    return std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f);
}

}  // namespace

std::optional<FocusCommand> focusCommandForKey(SDL_Keycode key, bool repeat) {
    switch (key) {
        case SDLK_LEFT:
            return FocusCommand::Left;
        case SDLK_RIGHT:
            return FocusCommand::Right;
        case SDLK_UP:
            return FocusCommand::Up;
        case SDLK_DOWN:
            return FocusCommand::Down;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE:
            return repeat ? std::nullopt : std::optional(FocusCommand::Activate);
        default:
            return std::nullopt;
    }
}

std::optional<FocusCommand> focusCommandForButton(SDL_GameControllerButton button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return FocusCommand::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return FocusCommand::Right;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return FocusCommand::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return FocusCommand::Down;
        case SDL_CONTROLLER_BUTTON_A:
            return FocusCommand::Activate;
        default:
            return std::nullopt;
    }
}

bool isBackButton(SDL_GameControllerButton button) {
    return button == SDL_CONTROLLER_BUTTON_B || button == SDL_CONTROLLER_BUTTON_BACK;
}

void StickNavigator::setAxis(SDL_GameControllerAxis axis, Sint16 value) {
    if (axis == SDL_CONTROLLER_AXIS_LEFTX) {
        x_ = tilt(value);
    } else if (axis == SDL_CONTROLLER_AXIS_LEFTY) {
        y_ = tilt(value);
    }
}

std::optional<FocusCommand> StickNavigator::direction() const {
    const float across = std::fabs(x_);
    const float along = std::fabs(y_);
    // A tilt of 0.4 keeps a direction that is already held but does not start one.
    if (std::max(across, along) <= (held_ ? kReleased : kPushed)) {
        return std::nullopt;
    }
    // An exact diagonal counts as sideways.
    if (across >= along) {
        return x_ < 0 ? FocusCommand::Left : FocusCommand::Right;
    }
    return y_ < 0 ? FocusCommand::Up : FocusCommand::Down;
}

std::optional<FocusCommand> StickNavigator::poll(double nowSeconds) {
    const std::optional<FocusCommand> now = direction();
    if (!now) {
        held_.reset();
        return std::nullopt;
    }
    // A new direction moves at once and begins the long pause again, even when the stick never
    // came to rest between the two.
    if (now != held_) {
        held_ = now;
        nextMove_ = nowSeconds + kFirstRepeatSeconds;
        return now;
    }
    if (nowSeconds >= nextMove_) {
        // Counted from now rather than from the time that was due, so a late frame gives one move
        // and not a burst. Polled often enough, a stick pushed at 10.0 s moves at about 10.0, 10.4
        // and 10.55.
        nextMove_ = nowSeconds + kRepeatSeconds;
        return now;
    }
    return std::nullopt;
}

}  // namespace engine::sdl
