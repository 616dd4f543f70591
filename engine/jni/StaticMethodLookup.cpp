#include "engine/jni/StaticMethodLookup.h"

#include "engine/Log.h"
#include "engine/jni/HostRegistry.h"
#include "engine/jni/NativeHostEnv.h"
#include "engine/jni/PendingException.h"
#include "engine/jni/ThreadEnv.h"

#include <algorithm>
#include <utility>

namespace engine::jni {
namespace {

bool lookUpInNativeHost(StaticMethodInfo& info, const std::vector<NativeHostMethod>& table,
                        std::string_view methodName, std::string_view signature) {
    const auto method = std::find_if(table.begin(), table.end(), [&](const auto& candidate) {
        return candidate.name == methodName && candidate.signature() == signature;
    });
    if (method == table.end()) {
        return false;
    }
    info = {nativeHostEnv(), nativeHostClassId(table), nativeHostMethodId(*method)};
    return true;
}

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

bool lookUp(StaticMethodInfo& info, const char* classPath, const char* methodName,
            const char* signature) {
    if (classPath == nullptr || methodName == nullptr || signature == nullptr) {
        return false;
    }
    auto& registry = HostRegistry::instance();
    if (const auto* table = registry.nativeHost(classPath)) {
        return lookUpInNativeHost(info, *table, methodName, signature);
    }
    if (JavaVM* javaVm = registry.javaVm()) {
        return lookUpInJavaVm(info, *javaVm, classPath, methodName, signature);
    }
    if (!registry.hasNativeHost() && registry.claimHostAbsentLine()) {
        engine::log("host: no Java VM and no desktop host table, running without the host");
    }
    return false;
}

}  // namespace

bool getStaticMethodInfo(StaticMethodInfo& info, const char* classPath, const char* methodName,
                         const char* signature) {
    info = {};
    const bool found = lookUp(info, classPath, methodName, signature);
    if (const auto observer = HostRegistry::instance().lookupObserver()) {
        (*observer)(methodName != nullptr ? methodName : "", found);
    }
    return found;
}

void setLookupObserver(LookupObserver observer) {
    HostRegistry::instance().setLookupObserver(std::move(observer));
}

}  // namespace engine::jni
