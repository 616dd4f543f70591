#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "desktop/CommandLine.h"

namespace driver {

// Where the pictures and sounds are: --assets, else next to the program's build or install.
std::string assetsDirFor(const Options& options);

// Everything the platform does once its view exists: the game-state flags and fixed random
// values asked for, the host connection, the native start-up entry, the surface request and the
// launch. `hostTrace` (may be empty) hears "<method> found|missing" for every host lookup.
void startGame(const Options& options, std::function<void(std::string_view)> hostTrace);

}  // namespace driver
