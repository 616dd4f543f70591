#pragma once

#include "desktop/Script.h"
#include "engine/Geometry.h"

namespace driver {

// Where a script's input steps go: straight into the engine (headless, screenshots) or through
// the platform's own event path (the window, the browser). Points are design units of the
// visible area, origin bottom left.
class GameInput {
  public:
    virtual ~GameInput() = default;
    virtual void touch(TouchStep::Kind kind, engine::Vec2 designPoint) = 0;
    virtual void cancelTouch() = 0;
    virtual void key(const KeyStep& key) = 0;
};

}  // namespace driver
