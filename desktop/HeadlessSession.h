#pragma once

#include <istream>
#include <ostream>

#include "desktop/CommandLine.h"

namespace driver {

// Runs the real start-up on the headless backend and plays a script against it, writing one
// line per event as "<frame> <channel>: <text>". Returns the process exit status: 1 as soon as
// `out` fails.
int runHeadless(const Options& options, std::istream& script, std::ostream& out, std::ostream& err);

}  // namespace driver
