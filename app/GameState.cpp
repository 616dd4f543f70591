/*
 * Defines the shared flags with their starting values: sound on, level 1 chosen, no picture set.
 * resetGameState repeats these values, so a changed default must be changed in both places.
 */
#include "app/GameState.h"

#include <algorithm>
#include <iterator>
#include <string_view>

std::int32_t MUSIC = 1;
std::int32_t L1 = 1;
std::int32_t L2 = 0;
std::int32_t L3 = 0;
std::int32_t CHOCOLATE = 0;
std::int32_t FOOD = 0;
std::int32_t FRUIT = 0;
std::int32_t TOY = 0;
std::int32_t VEGETABLE = 0;

namespace game {

// Comparing with both end iterators also catches tables of different length.
static_assert(
    std::equal(std::begin(kGameFlags), std::end(kGameFlags), std::begin(kFlags), std::end(kFlags),
               [](const GameFlag& flag, std::string_view name) { return name == flag.name; }),
    "kGameFlags holds the flags of game::kFlags, in order");
// A misspelt flag name stops the build here instead of giving a null pointer at run time.
static_assert(std::all_of(std::begin(kPictureSets), std::end(kPictureSets),
                          [](const PictureSet& set) { return flagNamed(set.flag) != nullptr; }));
static_assert(std::all_of(std::begin(kLevels), std::end(kLevels), [](const LevelEntry& level) {
    return flagNamed(level.flag) != nullptr;
}));

void resetGameState() {
    MUSIC = 1;
    L1 = 1;
    L2 = L3 = 0;
    CHOCOLATE = FOOD = FRUIT = TOY = VEGETABLE = 0;
}

}  // namespace game
