#pragma once

#include <istream>
#include <string>
#include <vector>

#include "desktop/Script.h"

namespace driver {

struct LoadedScript {
    std::vector<ScriptStep> steps;
    std::string error;  // "line N: why" for the first malformed line; steps is then empty
};

// Reads a whole script before the game starts, so that a window never opens for a bad one.
LoadedScript loadScript(std::istream& in);

}  // namespace driver
