#pragma once

#include <string>

namespace driver {

// The running game as one JSON object: scene, flags, the running screen's fields, particle
// emitters, callbacks pending on the screen, and whether a scene change is under way.
std::string dumpState();

}  // namespace driver
