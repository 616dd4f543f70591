#pragma once

#include "engine/host/HostLookup.h"
#include "engine/host/NativeHost.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine::host {

// The host bridge's process-wide state, and the only state in engine/host. It exists once per
// process because what it holds does: the desktop host tables, the lookup observer and whether
// the "host absent" line has been written. Thread-safe.
class HostRegistry {
  public:
    static HostRegistry& instance();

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
    std::map<std::string, std::vector<NativeHostMethod>, std::less<>> nativeHosts_;
    std::shared_ptr<const LookupObserver> lookupObserver_;
    bool hostAbsentLineWritten_ = false;
};

}  // namespace engine::host
