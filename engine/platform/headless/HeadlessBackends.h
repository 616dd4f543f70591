#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/platform/Backends.h"

namespace engine::headless {

// Receives one line per audio call, e.g. "playEffect Click.mp3 loop=0 pitch=1 pan=0 gain=1".
using AudioRecorder = std::function<void(std::string_view line)>;

// No window, no sound device: pictures are checked and measured, not decoded; audio calls are
// recorded. The pictures are measured as the files of the pack the session chose are.
Backends makeBackends(std::string assetsDir, AudioRecorder recorder);

}  // namespace engine::headless
