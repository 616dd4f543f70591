#pragma once

#include "scenes/levels/LevelScene.h"

// Level 1: 4 pairs.
class Level_1 : public LevelScene<Level_1, 4> {
  public:
    static constexpr const char* kClassName = "Level_1";
    static const levels::BoardTable& board() { return levels::kLevel1Board; }
};
