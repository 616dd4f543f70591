#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::host {

// One static method of a desktop host table: a plain C++ function standing in for a Java
// method without arguments. A void() function answers signature "()V", a bool() one "()Z".
struct NativeHostMethod {
    static NativeHostMethod voidMethod(std::string name, std::function<void()> function);
    static NativeHostMethod booleanMethod(std::string name, std::function<bool()> function);

    std::string_view signature() const;

    std::string name;
    std::variant<std::function<void()>, std::function<bool()>> function;
};

// Serves lookups for classPath from methods instead of the Java VM, so the code that calls the
// host is the same for both. Replaces an earlier table for the same class path.
void registerNativeHost(std::string classPath, std::vector<NativeHostMethod> methods);

// Removes every registered desktop host table.
void clearNativeHost();

}  // namespace engine::host
