// Inputs that fuzzing found to break a parser, with what the parser must make of them now.
#include <gtest/gtest.h>

#include <string>

#include "desktop/Script.h"

namespace {

struct ScriptCase {
    const char* name;
    std::string line;
    bool accepted;
};

class ScriptLineRegression : public testing::TestWithParam<ScriptCase> {};

TEST_P(ScriptLineRegression, ACoordinateMustFitAFloat) {
    const driver::ParsedLine parsed = driver::parseScriptLine(GetParam().line);
    EXPECT_EQ(parsed.step.has_value(), GetParam().accepted) << parsed.error;
    EXPECT_EQ(parsed.error.empty(), GetParam().accepted);
}

INSTANTIATE_TEST_SUITE_P(
    FoundByFuzzing, ScriptLineRegression,
    testing::Values(
        // Became a touch at infinity.
        ScriptCase{"HugeX", "up " + std::string("23") + std::string(76, '0') + " 23", false},
        ScriptCase{"JustPastTheLargestFloat", "tap 3.5e38 0", false},
        ScriptCase{"HugeNegativeY", "move 1 -1e39", false},
        ScriptCase{"LargestFloat", "tap 3.4e38 -3.4e38", true},
        ScriptCase{"TinyButFinite", "down 1e-300 0", true}),
    [](const testing::TestParamInfo<ScriptCase>& info) { return std::string(info.param.name); });

}  // namespace
