#pragma once

#include "engine/host/HostMethod.h"

#include <functional>
#include <memory>
#include <string_view>

namespace engine::host {

// Finds the static method methodName of the host class classPath: in the desktop host table
// registered for classPath if there is one, else in the Java VM. Null when neither has it with
// that return type, or for a null argument; with neither a table nor a VM, the first failing
// lookup of the process writes one "host absent" line.
std::unique_ptr<HostMethod> findHostMethod(const char* classPath, const char* methodName,
                                           HostReturn returns);

// Told about every lookup, found or not, after it has finished.
using LookupObserver = std::function<void(std::string_view methodName, bool found)>;

// Replaces the lookup observer; an empty observer stops the reports.
void setLookupObserver(LookupObserver observer);

}  // namespace engine::host
