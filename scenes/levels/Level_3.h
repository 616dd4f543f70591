#pragma once

#include "scenes/levels/LevelScene.h"

// Level 3, as large as game::kLevels says.
class Level_3 : public LevelScene<Level_3, game::levelNamed("Level_3").pairs> {
  public:
    static constexpr const char* kClassName = "Level_3";
    static const levels::BoardTable& board() { return levels::kLevel3Board; }
};
