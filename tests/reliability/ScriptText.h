#pragma once

#include <string>

#include "desktop/Script.h"

namespace reliability {

// One script step as a driver script line that parses back to exactly the same step.
std::string scriptLine(const driver::ScriptStep& step);

}  // namespace reliability
