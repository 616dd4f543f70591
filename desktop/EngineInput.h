#pragma once

#include "desktop/GameInput.h"

namespace driver {

// Input dispatched straight into the running engine, at once.
class EngineInput final : public GameInput {
  public:
    void touch(TouchStep::Kind kind, engine::Vec2 designPoint) override;
    void cancelTouch() override;
    void key(const KeyStep& key) override;
};

}  // namespace driver
