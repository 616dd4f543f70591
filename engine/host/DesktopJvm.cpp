/*
 * Gives the process its Java VM: one that is already attached is kept and both arguments are
 * ignored, otherwise a new one is created and the outcome logged.
 */
#include "engine/host/DesktopJvm.h"

#include "engine/Log.h"
#include "engine/host/HostRegistry.h"
#include "engine/host/JavaSide.h"

#include <utility>

namespace engine::host {

bool attachDesktopJvm(const std::string& classPath, std::vector<std::string> extraOptions) {
    if (javaVmAttached()) {
        engine::log("host: a Java VM is already attached; keeping its class path");
        return true;
    }
    std::string failure;
    if (!createJavaVm(classPath, std::move(extraOptions), failure)) {
        // The claim is shared with failing lookups, so whichever comes first writes the line.
        if (HostRegistry::instance().claimHostAbsentLine()) {
            engine::log("host: no Java VM (%s), running without the host", failure.c_str());
        }
        return false;
    }
    engine::log("host: Java VM created with class path %s", classPath.c_str());
    return true;
}

}  // namespace engine::host
