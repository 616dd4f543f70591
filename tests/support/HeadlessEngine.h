#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/platform/headless/HeadlessBackends.h"

namespace testing_support {

// A headless engine with a view of `frame` pixels fitted to the game's 768 × 1024 design, on
// the pictures of `assetsDir` (none when empty), its audio calls told to `audio` (may be empty).
// The director lets go of every scene before the engine goes.
class HeadlessEngine {
  public:
    explicit HeadlessEngine(const std::string& assetsDir = {},
                            std::function<void(std::string_view)> audio = {},
                            engine::Size frame = {768, 1024})
        : engine_(engine::headless::makeBackends(assetsDir, std::move(audio))) {
        auto view = std::make_unique<engine::GLView>("test", frame);
        view->setDesignResolutionSize(768, 1024, engine::ResolutionPolicy::FixedHeight);
        engine::director().setView(std::move(view));
    }
    ~HeadlessEngine() { engine::director().shutdown(); }
    HeadlessEngine(const HeadlessEngine&) = delete;
    HeadlessEngine& operator=(const HeadlessEngine&) = delete;

    engine::Engine& engine() { return engine_; }

  private:
    engine::Engine engine_;
};

}  // namespace testing_support
