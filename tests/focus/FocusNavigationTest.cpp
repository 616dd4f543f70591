/*
 * Checks how the next focus target is chosen from bare points: each row of a table gives an
 * origin, an arrow and some candidates, and nearestInDirection must answer with the index named in
 * the row. The rows settle how a sideways offset weighs against distance, that up means larger y,
 * and that of two equal candidates the earlier one is kept.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/focus/FocusNavigation.h"

namespace {

using engine::FocusDirection;
using engine::nearestInDirection;
using engine::Vec2;

struct Step {
    const char* name;
    Vec2 from;
    FocusDirection direction;
    std::vector<Vec2> candidates;
    // An index into candidates, not a point. nullopt means that no candidate counts as lying that
    // way, as with (0.5, 300) when Right is pressed at the origin.
    std::optional<std::size_t> expected;
};

class NearestInDirection : public ::testing::TestWithParam<Step> {};

TEST_P(NearestInDirection, PicksTheExpectedCandidate) {
    const Step& step = GetParam();
    EXPECT_EQ(nearestInDirection(step.from, step.direction, step.candidates), step.expected);
}

// y grows upwards, as in the design space.
INSTANTIATE_TEST_SUITE_P(
    Cases, NearestInDirection,
    ::testing::Values(
        Step{"KeepsToTheRowOverACloserDiagonal",
             {0, 0},
             FocusDirection::Right,
             {{100, 90}, {150, 0}},
             1},
        Step{
            "TakesAClearlyCloserDiagonal", {0, 0}, FocusDirection::Right, {{100, 20}, {400, 0}}, 0},
        Step{
            "OnlyTheSideTheArrowPointsTo", {0, 0}, FocusDirection::Left, {{50, 0}, {-300, 200}}, 1},
        Step{"UpIsTowardsLargerY", {0, 0}, FocusDirection::Up, {{0, -100}, {0, 100}}, 1},
        Step{"DownIsTowardsSmallerY", {0, 0}, FocusDirection::Down, {{0, -100}, {0, 100}}, 0},
        Step{"BesideIsNotBeyond",
             {0, 0},
             FocusDirection::Right,
             {{0.5f, 300}, {0, -50}},
             std::nullopt},
        Step{"NothingThatWay", {0, 0}, FocusDirection::Down, {{10, 10}, {-10, 40}}, std::nullopt},
        Step{"ATieKeepsTheEarlier", {0, 0}, FocusDirection::Up, {{-50, 100}, {50, 100}}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
