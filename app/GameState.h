#pragma once

#include <cstdint>
#include <string_view>

#include "app/Vocabulary.h"

// The state the screens share, for as long as the process lives; never saved. Each flag holds
// 0 or 1 and is always tested against 1.
extern std::int32_t MUSIC;      // sound on
extern std::int32_t L1;         // level 1 chosen
extern std::int32_t L2;         // level 2 chosen
extern std::int32_t L3;         // level 3 chosen
extern std::int32_t CHOCOLATE;  // picture category chosen on the level select screen
extern std::int32_t FOOD;
extern std::int32_t FRUIT;
extern std::int32_t TOY;
extern std::int32_t VEGETABLE;

namespace game {

struct GameFlag {
    const char* name;
    std::int32_t* value;
};

// Every flag by name, in a fixed order (for the driver and the tests).
inline constexpr GameFlag kGameFlags[] = {
    {"MUSIC", &MUSIC},         {"L1", &L1},     {"L2", &L2},       {"L3", &L3},
    {"CHOCOLATE", &CHOCOLATE}, {"FOOD", &FOOD}, {"FRUIT", &FRUIT}, {"TOY", &TOY},
    {"VEGETABLE", &VEGETABLE},
};

// The flag of that name; null when there is none.
constexpr std::int32_t* flagNamed(std::string_view name) {
    for (const GameFlag& flag : kGameFlags) {
        if (name == flag.name) {
            return flag.value;
        }
    }
    return nullptr;
}

// Back to the values of a new process.
void resetGameState();

}  // namespace game
