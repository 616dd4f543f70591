#pragma once

#include "engine/focus/FocusTargets.h"

namespace engine {

class Node;

// Keyboard and gamepad play. Each screen names its tappable sprites once, at the end of its
// init; the platform turns arrows, Enter and the gamepad into focus commands, which the screen's
// engine hands to the running scene's focus (none: ignored). Keys in use carry over into the next
// screen, so the ring stays up from screen to screen until a touch.
void registerFocusTargets(Node& screen, FocusTargets targets);

}  // namespace engine
