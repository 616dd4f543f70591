#include "engine/jni/ThreadEnv.h"

#include "engine/Log.h"

namespace engine::jni {
namespace {

// Detaches the thread from the VM it was attached to here when the thread ends: a thread that
// ends attached is an error on Android and leaks its Java thread object elsewhere.
class ThreadDetacher {
  public:
    ThreadDetacher() = default;
    ThreadDetacher(const ThreadDetacher&) = delete;
    ThreadDetacher& operator=(const ThreadDetacher&) = delete;
    ~ThreadDetacher() {
        if (javaVm_ != nullptr) {
            javaVm_->DetachCurrentThread();
        }
    }

    void attachedTo(JavaVM& javaVm) { javaVm_ = &javaVm; }

  private:
    JavaVM* javaVm_ = nullptr;
};

thread_local ThreadDetacher threadDetacher;

}  // namespace

JNIEnv* currentThreadEnv(JavaVM& javaVm) {
    void* env = nullptr;
    const jint status = javaVm.GetEnv(&env, JNI_VERSION_1_6);
    if (status == JNI_OK) {
        return static_cast<JNIEnv*>(env);
    }
    if (status != JNI_EDETACHED) {
        engine::log("host: the Java VM gave this thread no JNI environment (code %d)", status);
        return nullptr;
    }
    JNIEnv* attached = nullptr;
#ifdef __ANDROID__
    JNIEnv** attachedOut = &attached;
#else
    void** attachedOut = reinterpret_cast<void**>(&attached);
#endif
    const jint attachStatus = javaVm.AttachCurrentThread(attachedOut, nullptr);
    if (attachStatus != JNI_OK) {
        engine::log("host: cannot attach this thread to the Java VM (code %d)", attachStatus);
        return nullptr;
    }
    threadDetacher.attachedTo(javaVm);
    return attached;
}

}  // namespace engine::jni
