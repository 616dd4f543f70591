/*
 * Imitates a JNIEnv in plain C++ so that calls made through JNI reach the functions of a host
 * table. The IDs are the addresses of a table and its entries cast to JNI types; the call
 * functions cast a method ID back and run what it points to. A C++ exception is caught and kept as
 * a per-thread flag, which the caller reads and clears through ExceptionCheck and ExceptionClear.
 */
#include "engine/jni/NativeHostEnv.h"

#include <cstdarg>
#include <type_traits>

namespace engine::jni {
namespace {

using FunctionTable = std::remove_cv_t<std::remove_pointer_t<decltype(JNIEnv::functions)>>;

// A JNIEnv is per thread, and so is the exception it may have pending.
struct NativeThreadEnv {
    // Must stay the first member: threadEnvOf turns a JNIEnv pointer into the whole struct, which
    // works only while both share one address.
    JNIEnv env;
    bool exceptionPending = false;
};

NativeThreadEnv& threadEnvOf(JNIEnv* env) {
    return *reinterpret_cast<NativeThreadEnv*>(env);
}

// Runs the host function behind methodId; a bool() function gives its answer, a void() one false.
bool invoke(JNIEnv* env, jmethodID methodId) {
    if (methodId == nullptr) {
        return false;
    }
    // The ID is the entry's own address, so it is valid only while the table's vector is neither
    // destroyed nor reallocated.
    const auto& method = *reinterpret_cast<const NativeHostMethod*>(methodId);
    try {
        return std::visit(
            [](const auto& function) {
                if constexpr (std::is_same_v<decltype(function()), bool>) {
                    return function();
                } else {
                    function();
                    return false;
                }
            },
            method.function);
    } catch (...) {
        // Only the fact of the throw is kept; its type and message are lost. The flag stays set
        // until exceptionClear runs on this thread.
        threadEnvOf(env).exceptionPending = true;
        return false;
    }
}

void JNICALL callStaticVoidMethod(JNIEnv* env, jclass, jmethodID methodId, ...) {
    invoke(env, methodId);
}

jboolean JNICALL callStaticBooleanMethod(JNIEnv* env, jclass, jmethodID methodId, ...) {
    return invoke(env, methodId) ? JNI_TRUE : JNI_FALSE;
}

// The C++ JNIEnv's variadic members forward to these.
void JNICALL callStaticVoidMethodV(JNIEnv* env, jclass, jmethodID methodId, va_list) {
    invoke(env, methodId);
}

jboolean JNICALL callStaticBooleanMethodV(JNIEnv* env, jclass, jmethodID methodId, va_list) {
    return invoke(env, methodId) ? JNI_TRUE : JNI_FALSE;
}

// Class IDs of host tables are no references: there is nothing to delete.
void JNICALL deleteLocalRef(JNIEnv*, jobject) {}

jboolean JNICALL exceptionCheck(JNIEnv* env) {
    return threadEnvOf(env).exceptionPending ? JNI_TRUE : JNI_FALSE;
}

void JNICALL exceptionClear(JNIEnv* env) {
    threadEnvOf(env).exceptionPending = false;
}

const FunctionTable& functionTable() {
    static const FunctionTable table = [] {
        FunctionTable functions{};
        functions.CallStaticVoidMethod = &callStaticVoidMethod;
        functions.CallStaticBooleanMethod = &callStaticBooleanMethod;
        functions.CallStaticVoidMethodV = &callStaticVoidMethodV;
        functions.CallStaticBooleanMethodV = &callStaticBooleanMethodV;
        functions.DeleteLocalRef = &deleteLocalRef;
        functions.ExceptionCheck = &exceptionCheck;
        functions.ExceptionClear = &exceptionClear;
        return functions;
    }();
    return table;
}

// Each thread has its own flag, but all of them point at the one static table, which is built on
// first use.
thread_local NativeThreadEnv threadEnv{JNIEnv{&functionTable()}};

}  // namespace

JNIEnv* nativeHostEnv() {
    return &threadEnv.env;
}

jclass nativeHostClassId(const std::vector<NativeHostMethod>& table) {
    return reinterpret_cast<jclass>(const_cast<std::vector<NativeHostMethod>*>(&table));
}

jmethodID nativeHostMethodId(const NativeHostMethod& method) {
    return reinterpret_cast<jmethodID>(const_cast<NativeHostMethod*>(&method));
}

}  // namespace engine::jni
