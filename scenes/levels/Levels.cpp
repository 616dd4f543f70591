// The three levels' code, compiled once here.
#include "scenes/levels/Level_1.h"
#include "scenes/levels/Level_2.h"
#include "scenes/levels/Level_3.h"

template class LevelScene<Level_1, Level_1::N>;
template class LevelScene<Level_2, Level_2::N>;
template class LevelScene<Level_3, Level_3::N>;
