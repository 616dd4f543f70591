#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/Engine.h"

namespace engine::headless {

// Receives one line per audio call, e.g. "playEffect Click.mp3 loop=0 pitch=1 pan=0 gain=1".
using AudioRecorder = std::function<void(std::string_view line)>;

// No window, no sound device: pictures are checked and measured, not decoded; audio calls are
// recorded.
// The pictures are those of the `pictureDensity` pack, measured as that pack's files are.
Backends makeBackends(std::string assetsDir, AudioRecorder recorder,
                      int pictureDensity = kSingleDensity);

}  // namespace engine::headless
