#pragma once

#include "scenes/levels/LevelScene.h"

// Level 1, as large as game::kLevels says.
class Level_1 : public LevelScene<Level_1, game::levelNamed("Level_1").pairs> {
  public:
    static constexpr const char* kClassName = "Level_1";
    static const levels::BoardTable& board() { return levels::kLevel1Board; }
};
