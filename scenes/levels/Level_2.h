#pragma once

#include "scenes/levels/LevelScene.h"

// Level 2, as large as game::kLevels says.
class Level_2 : public LevelScene<Level_2, game::levelNamed("Level_2").pairs> {
  public:
    static constexpr const char* kClassName = "Level_2";
    static const levels::BoardTable& board() { return levels::kLevel2Board; }
};
