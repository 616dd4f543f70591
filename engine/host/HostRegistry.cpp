/*
 * Keeps the host state of the whole process: desktop tables by class path, the lookup observer and
 * the flag for the one-time log line. Every method that touches this state takes the same mutex.
 */
#include "engine/host/HostRegistry.h"

#include <utility>

namespace engine::host {

HostRegistry& HostRegistry::instance() {
    static HostRegistry registry;
    return registry;
}

void HostRegistry::registerNativeHost(std::string classPath,
                                      std::vector<NativeHostMethod> methods) {
    const std::lock_guard lock(mutex_);
    // A second registration for a class replaces its whole table; the two are not merged.
    nativeHosts_.insert_or_assign(std::move(classPath), std::move(methods));
}

void HostRegistry::clearNativeHosts() {
    const std::lock_guard lock(mutex_);
    nativeHosts_.clear();
}

const std::vector<NativeHostMethod>* HostRegistry::nativeHost(std::string_view classPath) const {
    const std::lock_guard lock(mutex_);
    const auto found = nativeHosts_.find(classPath);
    // The pointer leads into the map and the lock ends here, so it must not be used after that
    // class is registered again or the tables are cleared.
    return found == nativeHosts_.end() ? nullptr : &found->second;
}

bool HostRegistry::hasNativeHost() const {
    const std::lock_guard lock(mutex_);
    return !nativeHosts_.empty();
}

bool HostRegistry::claimHostAbsentLine() {
    const std::lock_guard lock(mutex_);
    // Sets the flag and returns its old state in one step, so exactly one caller gets true.
    return !std::exchange(hostAbsentLineWritten_, true);
}

void HostRegistry::setLookupObserver(LookupObserver observer) {
    // An empty observer is stored as null, so readers need only test the pointer.
    auto shared = observer ? std::make_shared<const LookupObserver>(std::move(observer)) : nullptr;
    const std::lock_guard lock(mutex_);
    lookupObserver_ = std::move(shared);
}

std::shared_ptr<const LookupObserver> HostRegistry::lookupObserver() const {
    const std::lock_guard lock(mutex_);
    return lookupObserver_;
}

}  // namespace engine::host
