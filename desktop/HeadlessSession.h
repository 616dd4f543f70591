#pragma once

#include <istream>
#include <ostream>

#include "desktop/CommandLine.h"
#include "desktop/GameSession.h"

namespace driver {

// How a headless run sets its session up: the headless backends, the frame of --frame-size
// (768 × 1024 without it) and its pictures, no host, and every channel to `output`.
SessionSetup headlessSessionSetup(const Options& options, const OutputSink& output);

// Runs the real start-up on the headless backend and plays a script against it, writing one
// line per event as "<frame> <channel>: <text>". Returns the process exit status: 1 as soon as
// `out` fails.
int runHeadless(const Options& options, std::istream& script, std::ostream& out, std::ostream& err);

}  // namespace driver
