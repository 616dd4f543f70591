#pragma once

#include "engine/jni/NativeHost.h"

#include <jni.h>

#include <vector>

namespace engine::jni {

// The calling thread's JNIEnv for desktop host tables. Its function table fills only what the
// bridge uses (CallStaticVoidMethod, CallStaticBooleanMethod and their va_list forms, which the
// C++ JNIEnv's members call; DeleteLocalRef, ExceptionCheck, ExceptionClear); every other entry
// is null. A C++ exception thrown by a host function
// becomes a pending exception there, as a throwing Java method would.
JNIEnv* nativeHostEnv();

// The class and method IDs that nativeHostEnv() understands.
jclass nativeHostClassId(const std::vector<NativeHostMethod>& table);
jmethodID nativeHostMethodId(const NativeHostMethod& method);

}  // namespace engine::jni
