#include "tests/engine/EngineFixture.h"

#include "engine/Log.h"
#include "engine/platform/headless/HeadlessBackends.h"

EngineTest::EngineTest() {
    engine_ = std::make_unique<engine::Engine>(engine::headless::makeBackends(
        "", [this](std::string_view line) { audioCalls.emplace_back(line); }));
    engine::setLogSink([this](std::string_view line) { logLines.emplace_back(line); });
    auto view = std::make_unique<engine::GLView>("test", engine::Size{768, 1024});
    view->setDesignResolutionSize(768, 1024, engine::ResolutionPolicy::FixedHeight);
    engine::director().setView(std::move(view));
    engine::director().runWithScene(engine::Scene::create());
}

EngineTest::~EngineTest() {
    engine_.reset();
    engine::setLogSink({});
}

void EngineTest::frames(int count) {
    for (int i = 0; i < count; ++i) {
        engine::director().mainLoop(1.0f / 60.0f);
    }
}
