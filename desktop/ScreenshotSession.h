#pragma once

#include <ostream>
#include <vector>

#include "desktop/CommandLine.h"
#include "desktop/Script.h"

namespace driver {

// Plays `script` on the real renderer without a display, in the headless driver's fixed frame
// steps (launch is frame 0, `wait S` is round(S × 60) frames), then writes the last frame to
// options.screenshotFile as PNG. Log, scene and dump lines go to `out` as the headless driver
// writes them. Returns the process exit status.
int runScreenshot(const Options& options, const std::vector<ScriptStep>& script, std::ostream& out);

}  // namespace driver
