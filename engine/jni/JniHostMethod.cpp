// The host's methods in the Java VM, called over JNI.
#include "engine/host/JavaSide.h"
#include "engine/jni/AttachedJavaVm.h"
#include "engine/jni/PendingException.h"
#include "engine/jni/StaticMethodLookup.h"

namespace engine::host {
namespace {

// Owns the local class reference that the lookup left in info_ and deletes it in the destructor.
// That reference and the stored JNIEnv belong to the thread that did the lookup, so the object
// must be called and destroyed on that thread, before it detaches from the VM.
class JniHostMethod final : public HostMethod {
  public:
    JniHostMethod(jni::StaticMethodInfo info, HostReturn returns)
        : info_(info), returns_(returns) {}
    ~JniHostMethod() override { info_.env->DeleteLocalRef(info_.classID); }

    // A pending exception would break the next JNI call of whoever comes after the host.
    HostCallResult call() override {
        JNIEnv& env = *info_.env;
        if (returns_ == HostReturn::Boolean) {
            const jboolean answer = env.CallStaticBooleanMethod(info_.classID, info_.methodID);
            const bool threw = jni::clearPendingException(env);
            // After a throw the returned value means nothing, so it is reported as false; threw
            // tells this apart from a real false answer.
            return {threw, !threw && answer != JNI_FALSE};
        }
        env.CallStaticVoidMethod(info_.classID, info_.methodID);
        return {.threw = jni::clearPendingException(env)};
    }

  private:
    jni::StaticMethodInfo info_;
    HostReturn returns_;
};

}  // namespace

bool javaVmAttached() {
    return jni::attachedJavaVm() != nullptr;
}

std::unique_ptr<HostMethod> findJavaMethod(const char* classPath, const char* methodName,
                                           HostReturn returns) {
    jni::StaticMethodInfo info;
    // The signature derived from returns must match as well as the name, so a method that exists
    // with another return type gives null.
    if (!jni::getStaticMethodInfo(info, classPath, methodName, javaSignatureOf(returns))) {
        return nullptr;
    }
    return std::make_unique<JniHostMethod>(info, returns);
}

}  // namespace engine::host
