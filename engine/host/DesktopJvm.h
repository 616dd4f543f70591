#pragma once

#include <string>
#include <vector>

namespace engine::host {

// Loads libjvm.so at run time (the game never links against Java) and creates the process's
// Java VM with classPath (folders or jars) as its class path, plus extraOptions such as
// "-Xcheck:jni"; a build without Java (the browser) finds none. When no VM can be had it
// writes one "host absent" log line with the reason and returns false; lookups then fail and
// the game runs on without the host. A process has at most one VM: a later call keeps the
// first one and returns true.
bool attachDesktopJvm(const std::string& classPath, std::vector<std::string> extraOptions = {});

}  // namespace engine::host
