/*
 * Checks how keys, controller buttons and the left stick become focus commands. Keys and buttons
 * are looked up one at a time, so tables cover them, and an empty optional means that the input
 * gives no focus command. StickNavigator keeps state between calls: setAxis feeds it raw axis
 * values, and poll, given the time in seconds, answers with a command when a move is due. The
 * tests pass the times themselves, so nothing depends on a real clock.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/platform/sdl/FocusInput.h"

namespace {

using engine::FocusCommand;
using engine::sdl::focusCommandForButton;
using engine::sdl::focusCommandForKey;
using engine::sdl::isBackButton;
using engine::sdl::StickNavigator;

struct KeyCase {
    const char* name;
    SDL_Keycode key;
    // True for the presses a keyboard repeats while the key is held down.
    bool repeat;
    std::optional<FocusCommand> command;
};

class KeyMapping : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyMapping, GivesTheCommand) {
    EXPECT_EQ(focusCommandForKey(GetParam().key, GetParam().repeat), GetParam().command);
}

// Holding a key matters in two ways: an arrow gives its command on repeats too, while the
// activating keys give one on the first press alone.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyMapping,
    ::testing::Values(
        KeyCase{"Left", SDLK_LEFT, false, FocusCommand::Left},
        KeyCase{"Right", SDLK_RIGHT, false, FocusCommand::Right},
        KeyCase{"Up", SDLK_UP, false, FocusCommand::Up},
        KeyCase{"Down", SDLK_DOWN, false, FocusCommand::Down},
        KeyCase{"DownHeld", SDLK_DOWN, true, FocusCommand::Down},  // a held arrow keeps moving
        KeyCase{"Return", SDLK_RETURN, false, FocusCommand::Activate},
        KeyCase{"KpEnter", SDLK_KP_ENTER, false, FocusCommand::Activate},
        KeyCase{"Space", SDLK_SPACE, false, FocusCommand::Activate},
        KeyCase{"ReturnHeld", SDLK_RETURN, true, std::nullopt},  // a held Enter presses once
        KeyCase{"SpaceHeld", SDLK_SPACE, true, std::nullopt},
        KeyCase{"Escape", SDLK_ESCAPE, false, std::nullopt},  // the back key, handled as before
        KeyCase{"Backspace", SDLK_BACKSPACE, false, std::nullopt},
        KeyCase{"A", SDLK_a, false, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

struct ButtonCase {
    const char* name;
    SDL_GameControllerButton button;
    std::optional<FocusCommand> command;
    // Asked of isBackButton, apart from the command: B gives no command but is a back button, and
    // X is neither.
    bool back;
};

class ButtonMapping : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(ButtonMapping, GivesTheCommandOrTheBackKey) {
    EXPECT_EQ(focusCommandForButton(GetParam().button), GetParam().command);
    EXPECT_EQ(isBackButton(GetParam().button), GetParam().back);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, ButtonMapping,
    ::testing::Values(
        ButtonCase{"DpadLeft", SDL_CONTROLLER_BUTTON_DPAD_LEFT, FocusCommand::Left, false},
        ButtonCase{"DpadRight", SDL_CONTROLLER_BUTTON_DPAD_RIGHT, FocusCommand::Right, false},
        ButtonCase{"DpadUp", SDL_CONTROLLER_BUTTON_DPAD_UP, FocusCommand::Up, false},
        ButtonCase{"DpadDown", SDL_CONTROLLER_BUTTON_DPAD_DOWN, FocusCommand::Down, false},
        ButtonCase{"A", SDL_CONTROLLER_BUTTON_A, FocusCommand::Activate, false},
        ButtonCase{"B", SDL_CONTROLLER_BUTTON_B, std::nullopt, true},
        ButtonCase{"Back", SDL_CONTROLLER_BUTTON_BACK, std::nullopt, true},
        ButtonCase{"X", SDL_CONTROLLER_BUTTON_X, std::nullopt, false},
        ButtonCase{"Start", SDL_CONTROLLER_BUTTON_START, std::nullopt, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A push moves at once, the next move follows after kFirstRepeatSeconds, and the one after that a
// further kRepeatSeconds later. The literal times depend on those constants: 1.2 must come before
// the first repeat, and 1.5 between the first and the second. Changing a constant may mean moving
// these polls.
TEST(StickNavigator, MovesOncePastTheDeadZoneThenRepeatsWhileHeld) {
    StickNavigator stick;
    stick.setAxis(SDL_CONTROLLER_AXIS_LEFTX, 12000);  // a resting stick drifts a little
    EXPECT_EQ(stick.poll(0.0), std::nullopt);
    stick.setAxis(SDL_CONTROLLER_AXIS_LEFTX, 30000);
    EXPECT_EQ(stick.poll(1.0), FocusCommand::Right);
    EXPECT_EQ(stick.poll(1.2), std::nullopt);
    EXPECT_EQ(stick.poll(1.0 + StickNavigator::kFirstRepeatSeconds), FocusCommand::Right);
    EXPECT_EQ(stick.poll(1.5), std::nullopt);
    EXPECT_EQ(
        stick.poll(1.0 + StickNavigator::kFirstRepeatSeconds + StickNavigator::kRepeatSeconds),
        FocusCommand::Right);
}

// Two thresholds keep a stick near the edge of the zone from firing again and again: a larger one
// starts a push and a smaller one ends it.
TEST(StickNavigator, EasingOffStaysHeldUntilTheSmallerZoneThenMovesAgainAtOnce) {
    StickNavigator stick;
    // The lowest value of a 16-bit axis, whose negation does not fit in 16 bits. Negative y is up.
    stick.setAxis(SDL_CONTROLLER_AXIS_LEFTY, -32768);
    EXPECT_EQ(stick.poll(0.0), FocusCommand::Up);
    stick.setAxis(SDL_CONTROLLER_AXIS_LEFTY, -13000);  // below the push, above the release
    // Still held, but the first repeat is not due yet, so there is no command.
    EXPECT_EQ(stick.poll(0.1), std::nullopt);
    stick.setAxis(SDL_CONTROLLER_AXIS_LEFTY, -5000);
    // This poll sees the stick inside the release zone, which ends the push.
    EXPECT_EQ(stick.poll(0.2), std::nullopt);
    stick.setAxis(SDL_CONTROLLER_AXIS_LEFTY, -30000);
    EXPECT_EQ(stick.poll(0.25), FocusCommand::Up) << "let go in between: a new push";
}

// The axes are compared by size without sign: 28000 down beats 20000 to the left. Once y falls to
// 3000, x is the stronger and the direction changes.
TEST(StickNavigator, FollowsTheStrongerAxisAndIgnoresOtherAxes) {
    StickNavigator stick;
    // The right stick and the trigger are at their full value, so they are ignored for what they
    // are and not for being small.
    stick.setAxis(SDL_CONTROLLER_AXIS_RIGHTX, 32767);
    stick.setAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    EXPECT_EQ(stick.poll(0.0), std::nullopt);
    stick.setAxis(SDL_CONTROLLER_AXIS_LEFTX, -20000);
    stick.setAxis(SDL_CONTROLLER_AXIS_LEFTY, 28000);
    EXPECT_EQ(stick.poll(0.1), FocusCommand::Down);
    stick.setAxis(SDL_CONTROLLER_AXIS_LEFTY, 3000);
    // Only 0.1 s after the last move, sooner than a repeat would come, so the command is due to
    // the new direction.
    EXPECT_EQ(stick.poll(0.2), FocusCommand::Left) << "a turn of the stick moves at once";
}

}  // namespace
