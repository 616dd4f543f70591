#pragma once

#include <functional>
#include <string_view>

#include "desktop/GameInput.h"
#include "desktop/Script.h"

namespace engine {
class Engine;
}  // namespace engine

namespace driver {

// Hears the state dump a `dump` step asks for.
using DumpSink = std::function<void(std::string_view dump)>;

// What every script step means, in one place, for every way the game runs on `engine`: input
// steps go to `input` (none while the app is in the background), `background` and `foreground`
// to the platform's lifecycle hooks, `dump` to `dump`.
// Returns the frames a wait asks for (0 for every other step); running them is the caller's
// frame pacing.
long applyStep(engine::Engine& engine, const ScriptStep& step, GameInput& input,
               const DumpSink& dump);

}  // namespace driver
