#include "app/GameState.h"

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

void resetGameState() {
    MUSIC = 1;
    L1 = 1;
    L2 = L3 = 0;
    CHOCOLATE = FOOD = FRUIT = TOY = VEGETABLE = 0;
}

}  // namespace game
