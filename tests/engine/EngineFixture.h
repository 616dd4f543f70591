#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"

// A headless engine with a 768 × 1024 view and a running empty scene; recorded audio and log
// lines are kept for the test.
class EngineTest : public ::testing::Test {
  protected:
    EngineTest();
    ~EngineTest() override;

    // Runs whole frames of 1/60 s.
    void frames(int count);
    engine::Scene& scene() { return *engine::director().runningScene(); }

    std::vector<std::string> audioCalls;
    std::vector<std::string> logLines;
    std::unique_ptr<engine::Engine> engine_;
};
