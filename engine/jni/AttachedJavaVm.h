#pragma once

#include <jni.h>

namespace engine::jni {

// The process's Java VM, the only state in engine/jni: the Android activity's, or the one the
// desktop created; null before either. A VM is never unloaded. Thread-safe.
JavaVM* attachedJavaVm();
void setAttachedJavaVm(JavaVM* javaVm);

}  // namespace engine::jni
