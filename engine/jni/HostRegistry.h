#pragma once

#include "engine/jni/NativeHost.h"
#include "engine/jni/StaticMethodLookup.h"

#include <jni.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine::jni {

// The host bridge's process-wide state, and the only state in engine/jni. It exists once per
// process because what it holds does: the Java VM (created at most once, never unloaded), the
// desktop host tables and the lookup observer. Thread-safe.
class HostRegistry {
  public:
    static HostRegistry& instance();

    void setJavaVm(JavaVM* javaVm);
    JavaVM* javaVm() const;

    void registerNativeHost(std::string classPath, std::vector<NativeHostMethod> methods);
    void clearNativeHosts();
    // The table registered for classPath, or null; valid until the next register or clear.
    const std::vector<NativeHostMethod>* nativeHost(std::string_view classPath) const;
    bool hasNativeHost() const;

    // True for the first caller only: the "host absent" line is written once per process.
    bool claimHostAbsentLine();

    void setLookupObserver(LookupObserver observer);
    std::shared_ptr<const LookupObserver> lookupObserver() const;

  private:
    HostRegistry() = default;

    mutable std::mutex mutex_;
    JavaVM* javaVm_ = nullptr;
    std::map<std::string, std::vector<NativeHostMethod>, std::less<>> nativeHosts_;
    std::shared_ptr<const LookupObserver> lookupObserver_;
    bool hostAbsentLineWritten_ = false;
};

}  // namespace engine::jni
