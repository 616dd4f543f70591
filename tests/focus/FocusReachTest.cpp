/*
 * Searches the network of moves that the arrows make on a real screen. The game runs just long
 * enough for one dump, the centres of the shown sprites are read from it, and nearestInDirection
 * is applied from each sprite reached until nothing new turns up. No key is pressed in the game:
 * the search works on the dumped points alone.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/focus/FocusNavigation.h"
#include "tests/support/GameRun.h"

// Every tappable sprite on screen can be reached with the arrows from where the focus starts.
namespace {

using engine::FocusDirection;
using engine::Vec2;
using testing_support::GameRun;

struct Screen {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::string> fields;  // the first shown sprite is where the focus starts
};

class ArrowsReach : public ::testing::TestWithParam<Screen> {};

// The centres come out in the order of the fields, and the search starts at index 0, so the field
// that holds the first focus has to be listed first.
std::vector<Vec2> shownCentres(const nlohmann::json& dump, const std::vector<std::string>& fields) {
    std::vector<Vec2> centres;
    for (const std::string& field : fields) {
        // A field holds either one sprite or an array. A single one is wrapped in an array, and
        // the range-for keeps that temporary alive for the whole loop.
        const nlohmann::json& value = dump["fields"][field];
        for (const nlohmann::json& sprite :
             value.is_array() ? value : nlohmann::json::array({value})) {
            const float x = sprite["x"];
            const float y = sprite["y"];
            if (sprite["visible"] == true && sprite["opacity"] > 0 && x >= 0 && x < 768 && y >= 0 &&
                y < 1024) {
                centres.push_back({x, y});
            }
        }
    }
    return centres;
}

TEST_P(ArrowsReach, EveryShownTarget) {
    const GameRun run = GameRun::play("wait 0.1\ndump\n", GetParam().arguments);
    const std::vector<Vec2> centres = shownCentres(run.lastDump(), GetParam().fields);
    // With a single sprite the search would succeed without any arrow leading anywhere.
    ASSERT_GT(centres.size(), 1u);
    std::set<std::size_t> reached{0};
    std::vector<std::size_t> open{0};
    while (!open.empty()) {
        const std::size_t at = open.back();
        open.pop_back();
        // nearestInDirection answers with an index into others, which lacks the current sprite, so
        // indices translates it back. With at = 1, others[1] is centres[2].
        std::vector<Vec2> others;
        std::vector<std::size_t> indices;
        for (std::size_t i = 0; i < centres.size(); ++i) {
            if (i != at) {
                others.push_back(centres[i]);
                indices.push_back(i);
            }
        }
        for (const FocusDirection direction : {FocusDirection::Left, FocusDirection::Right,
                                               FocusDirection::Up, FocusDirection::Down}) {
            // insert reports true only for a sprite not seen before. Each sprite is therefore
            // opened once at most, and the loop ends although arrows lead back and forth.
            if (const auto next = engine::nearestInDirection(centres[at], direction, others);
                next && reached.insert(indices[*next]).second) {
                open.push_back(indices[*next]);
            }
        }
    }
    EXPECT_EQ(reached.size(), centres.size());
}

const std::vector<std::string> kLevelFields{"foodSprites", "soundButton", "homeButton"};

INSTANTIATE_TEST_SUITE_P(
    Screens, ArrowsReach,
    ::testing::Values(Screen{"LevelSelect",
                             {"--start-scene", "Level_Screen"},
                             {"categoryThumbnails", "levelButtons", "carouselBack", "carouselNext",
                              "homeButton"}},
                      Screen{"Level1", {"--start-scene", "Level_1"}, kLevelFields},
                      Screen{"Level2", {"--start-scene", "Level_2"}, kLevelFields},
                      Screen{"Level3", {"--start-scene", "Level_3"}, kLevelFields}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
