#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Engine.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/LogCapture.h"

// A headless engine with a 768 × 1024 view and a running empty scene; recorded audio and log
// lines are kept for the test.
class EngineTest : public ::testing::Test {
  protected:
    EngineTest();

    // Runs whole frames of 1/60 s.
    void frames(int count);
    engine::Scene& scene() { return *engine::director().runningScene(); }

    std::vector<std::string> audioCalls;
    testing_support::LogCapture log;
    testing_support::HeadlessEngine headless{
        {}, [this](std::string_view line) { audioCalls.emplace_back(line); }};
};
