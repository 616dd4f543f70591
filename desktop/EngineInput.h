#pragma once

#include "desktop/GameInput.h"

namespace engine {
class Engine;
}  // namespace engine

namespace driver {

// Input dispatched straight into `engine`, at once.
class EngineInput final : public GameInput {
  public:
    explicit EngineInput(engine::Engine& engine) : engine_(engine) {}

    void touch(TouchStep::Kind kind, engine::Vec2 designPoint) override;
    void cancelTouch() override;
    void key(const KeyStep& key) override;

  private:
    engine::Engine& engine_;
};

}  // namespace driver
