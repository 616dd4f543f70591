#pragma once

#include <jni.h>

namespace engine::jni {

// What a successful lookup yields. The caller deletes classID (a local reference) with
// env->DeleteLocalRef once it has made its call.
struct StaticMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
};

// Finds a static method of the host in the attached Java VM. On failure (no VM among them)
// info is left empty, no local reference is left behind and no Java exception stays pending.
bool getStaticMethodInfo(StaticMethodInfo& info, const char* classPath, const char* methodName,
                         const char* signature);

}  // namespace engine::jni
