#pragma once

#include "scenes/levels/LevelScene.h"

// Level 3: 8 pairs.
class Level_3 : public LevelScene<Level_3, 8> {
  public:
    static constexpr const char* kClassName = "Level_3";
    static const levels::BoardTable& board() { return levels::kLevel3Board; }
};
