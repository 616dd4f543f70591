// The host's Java side where there is no Java (the browser): no VM can be had, so every host
// call takes the bridge's "no Java VM" path, as on a desktop without a JDK.
#include "engine/host/JavaSide.h"

namespace engine::host {

bool javaVmAttached() {
    return false;
}

std::unique_ptr<HostMethod> findJavaMethod(const char*, const char*, HostReturn) {
    return nullptr;
}

bool createJavaVm(const std::string&, std::vector<std::string>, std::string& failure) {
    failure = kNoLibJvm;
    return false;
}

}  // namespace engine::host
