#pragma once

#include <jni.h>

namespace engine::jni {

// The calling thread's JNIEnv. A thread the VM does not know yet is attached, and detached
// again when it ends; null (after one log line) if the VM refuses.
JNIEnv* currentThreadEnv(JavaVM& javaVm);

}  // namespace engine::jni
