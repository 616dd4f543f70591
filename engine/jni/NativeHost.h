#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::jni {

// One static method of a desktop host table: a plain C++ function standing in for a Java
// method without arguments. A void() function answers signature "()V", a bool() one "()Z".
struct NativeHostMethod {
    static NativeHostMethod voidMethod(std::string name, std::function<void()> function);
    static NativeHostMethod booleanMethod(std::string name, std::function<bool()> function);

    std::string_view signature() const;

    std::string name;
    std::variant<std::function<void()>, std::function<bool()>> function;
};

// Serves lookups for classPath from methods instead of the Java VM, through a JNIEnv of its
// own, so the code that calls the host is the same for both. Replaces an earlier table for
// the same class path; method IDs handed out before stay valid until then.
void registerNativeHost(std::string classPath, std::vector<NativeHostMethod> methods);

// Removes every registered desktop host table.
void clearNativeHost();

}  // namespace engine::jni
