#pragma once

#include <jni.h>

#include <functional>
#include <string_view>

namespace engine::jni {

// What a successful lookup yields. The caller deletes classID (a local reference) with
// env->DeleteLocalRef once it has made its call.
struct StaticMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
};

// Finds a static method of the host: in the desktop host table registered for classPath if
// there is one, else in the attached Java VM. On failure info is left empty, no local
// reference is left behind and no Java exception stays pending.
bool getStaticMethodInfo(StaticMethodInfo& info, const char* classPath, const char* methodName,
                         const char* signature);

// Told about every lookup, found or not, after it has finished.
using LookupObserver = std::function<void(std::string_view methodName, bool found)>;

// Replaces the lookup observer; an empty observer stops the reports.
void setLookupObserver(LookupObserver observer);

}  // namespace engine::jni
