/*
 * Keeps the process's Java VM pointer in one atomic, so threads can set and read it without a
 * mutex.
 */
#include "engine/jni/AttachedJavaVm.h"

#include <atomic>

namespace engine::jni {
namespace {

std::atomic<JavaVM*> javaVmOfProcess{nullptr};

}  // namespace

JavaVM* attachedJavaVm() {
    return javaVmOfProcess.load();
}

void setAttachedJavaVm(JavaVM* javaVm) {
    javaVmOfProcess.store(javaVm);
}

}  // namespace engine::jni
