#pragma once

#include <string>

namespace engine {
class Engine;
}  // namespace engine

namespace driver {

// The game running on `engine` as one JSON object: scene, flags, the running screen's fields,
// particle emitters, callbacks pending on the screen, and whether a scene change is under way.
std::string dumpState(engine::Engine& engine);

}  // namespace driver
