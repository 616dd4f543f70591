/*
 * Builds the entries of desktop host tables and hands whole tables to the process-wide
 * HostRegistry, which keeps them by class path. The function type held in an entry's variant alone
 * decides the signature it reports, so no separate return-type field can disagree with it.
 */
#include "engine/host/NativeHost.h"

#include "engine/host/HostRegistry.h"

#include <utility>

namespace engine::host {

NativeHostMethod NativeHostMethod::voidMethod(std::string name, std::function<void()> function) {
    return {std::move(name), std::move(function)};
}

NativeHostMethod NativeHostMethod::booleanMethod(std::string name, std::function<bool()> function) {
    return {std::move(name), std::move(function)};
}

std::string_view NativeHostMethod::signature() const {
    return std::holds_alternative<std::function<bool()>>(function) ? "()Z" : "()V";
}

void registerNativeHost(std::string classPath, std::vector<NativeHostMethod> methods) {
    HostRegistry::instance().registerNativeHost(std::move(classPath), std::move(methods));
}

void clearNativeHost() {
    HostRegistry::instance().clearNativeHosts();
}

}  // namespace engine::host
