/*
 * Turns named C++ functions into entries that stand in for Java static methods and passes tables
 * of them to HostRegistry. The signature is read from the variant's current alternative, so
 * storing a bool() function is what makes an entry answer to "()Z".
 */
#include "engine/jni/NativeHost.h"

#include "engine/jni/HostRegistry.h"

#include <utility>

namespace engine::jni {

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

}  // namespace engine::jni
