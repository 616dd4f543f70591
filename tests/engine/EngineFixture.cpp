/*
 * Starts the shared director on a new empty scene and steps it at a fixed rate, without waiting
 * for real time.
 */
#include "tests/engine/EngineFixture.h"

EngineTest::EngineTest() {
    engine::director().runWithScene(engine::Scene::create());
}

void EngineTest::frames(int count) {
    for (int i = 0; i < count; ++i) {
        engine::director().mainLoop(1.0f / 60.0f);
    }
}
