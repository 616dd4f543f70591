// A level of LEVEL_PAIRS pairs on level 1's board, compiled by the tests only to learn whether
// a level of that size compiles.
#include "scenes/levels/LevelScene.h"

class SizedLevel : public LevelScene<SizedLevel, LEVEL_PAIRS> {
  public:
    static constexpr const char* kClassName = "SizedLevel";
    static const levels::BoardTable& board() { return levels::kLevel1Board; }
};

template class LevelScene<SizedLevel, LEVEL_PAIRS>;
