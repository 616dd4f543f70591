#pragma once

#include <ostream>

#include "desktop/CommandLine.h"
#include "desktop/ScriptStream.h"

namespace driver {

// Plays `script` on the real renderer without a display, in the headless driver's fixed frame
// steps (launch is frame 0, `wait S` is round(S × 60) frames), then writes the last frame to
// options.screenshotFile as PNG. Log, scene and dump lines go to `out` as the headless driver
// writes them; `err` the line a malformed script line gets (`script` may be null: no steps), or
// why the picture cannot be written. Returns the process exit status: 1 as soon as `out` fails
// or when the picture cannot be written.
int runScreenshot(const Options& options, ScriptStream* script, std::ostream& out,
                  std::ostream& err);

}  // namespace driver
