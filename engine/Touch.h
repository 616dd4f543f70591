#pragma once

#include "engine/Geometry.h"

namespace engine {

// One finger (or the mouse), in view pixels with the origin at the top left.
class Touch {
  public:
    explicit Touch(Vec2 locationInView) : locationInView_(locationInView) {}
    Vec2 locationInView() const { return locationInView_; }
    void moveTo(Vec2 locationInView) { locationInView_ = locationInView; }

  private:
    Vec2 locationInView_;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// Passed along with every touch and key; the game does not look inside it.
struct Event {
    enum class Kind { Touch, Key } kind;
};

// Key codes the game knows; the platform maps its own keys onto them.
enum class KeyCode : int {
    Unknown = 0,
    Back = 6,
};

}  // namespace engine
