#pragma once

#include <jni.h>

namespace engine::jni {

// Clears a pending Java exception so that the next JNI call starts clean; true if there was one.
bool clearPendingException(JNIEnv& env);

}  // namespace engine::jni
