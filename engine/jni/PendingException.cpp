/*
 * Checks before clearing, so the return value tells the caller whether an exception was pending.
 */
#include "engine/jni/PendingException.h"

namespace engine::jni {

bool clearPendingException(JNIEnv& env) {
    if (env.ExceptionCheck() == JNI_FALSE) {
        return false;
    }
    env.ExceptionClear();
    return true;
}

}  // namespace engine::jni
