#pragma once

#include <chrono>
#include <ostream>

#include "desktop/CommandLine.h"
#include "desktop/ScriptStream.h"

namespace driver {

// The game in its window until the window closes or the game asks to quit. With a script, one
// step runs per frame (a wait of N frames takes N frames), taps and the back key go through the
// window's own input path, dumps go to `out`, and the game closes when the script ends.
// `script` may be null; a malformed line of one that could not be checked before (a pipe)
// closes the window with its line on `err`. `processStart` dates the --report-startup line.
// The game also closes when `out` fails while the script dumps or the start-up is reported.
// Returns the process exit status.
int runDesktop(const Options& options, ScriptStream* script,
               std::chrono::steady_clock::time_point processStart, std::ostream& out,
               std::ostream& err);

}  // namespace driver
