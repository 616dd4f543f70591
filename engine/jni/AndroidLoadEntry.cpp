#include "engine/jni/AttachedJavaVm.h"

#include <jni.h>

#ifdef __ANDROID__
// The host activity loads the game's native library; its VM is the one every lookup uses.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* javaVm, void*) {
    engine::jni::setAttachedJavaVm(javaVm);
    return JNI_VERSION_1_6;
}
#endif
