#include "engine/jni/StaticMethodLookup.h"

#include "engine/jni/AttachedJavaVm.h"
#include "engine/jni/PendingException.h"
#include "engine/jni/ThreadEnv.h"

namespace engine::jni {
namespace {

// A missing class or method leaves NoClassDefFoundError or NoSuchMethodError pending; both
// are cleared here so that the caller's next JNI call is not made with an exception pending.
bool lookUpInJavaVm(StaticMethodInfo& info, JavaVM& javaVm, const char* classPath,
                    const char* methodName, const char* signature) {
    JNIEnv* env = currentThreadEnv(javaVm);
    if (env == nullptr) {
        return false;
    }
    const jclass classId = env->FindClass(classPath);
    if (clearPendingException(*env) || classId == nullptr) {
        return false;
    }
    const jmethodID methodId = env->GetStaticMethodID(classId, methodName, signature);
    if (clearPendingException(*env) || methodId == nullptr) {
        env->DeleteLocalRef(classId);
        return false;
    }
    info = {env, classId, methodId};
    return true;
}

}  // namespace

bool getStaticMethodInfo(StaticMethodInfo& info, const char* classPath, const char* methodName,
                         const char* signature) {
    info = {};
    if (classPath == nullptr || methodName == nullptr || signature == nullptr) {
        return false;
    }
    JavaVM* javaVm = attachedJavaVm();
    return javaVm != nullptr && lookUpInJavaVm(info, *javaVm, classPath, methodName, signature);
}

}  // namespace engine::jni
