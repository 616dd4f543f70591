#pragma once

#include "scenes/levels/LevelScene.h"

// Level 2: 6 pairs.
class Level_2 : public LevelScene<Level_2, 6> {
  public:
    static constexpr const char* kClassName = "Level_2";
    static const levels::BoardTable& board() { return levels::kLevel2Board; }
};
