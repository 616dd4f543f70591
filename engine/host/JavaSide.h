#pragma once

#include "engine/host/HostMethod.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The host's Java side. A build links one implementation of it: engine_jni (the Android
// activity's VM, or one the desktop creates at run time) or engine_nojava (the browser, which
// has no Java VM). Only the host bridge calls these.
namespace engine::host {

// Why no VM can be had when no libjvm.so is found, as the log's "host absent" line says it.
inline constexpr std::string_view kNoLibJvm =
    "no libjvm.so under $JAVA_HOME, beside javac or java on PATH, or in /usr/lib/jvm";

bool javaVmAttached();

// The method in the attached VM; null when there is none or the VM lacks it, with no Java
// exception left pending.
std::unique_ptr<HostMethod> findJavaMethod(const char* classPath, const char* methodName,
                                           HostReturn returns);

// Creates the process's Java VM with classPath as its class path, plus extraOptions; false, with
// the reason in failure, when no VM can be had.
bool createJavaVm(const std::string& classPath, std::vector<std::string> extraOptions,
                  std::string& failure);

}  // namespace engine::host
