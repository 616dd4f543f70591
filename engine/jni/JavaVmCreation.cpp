// The desktop's Java VM: libjvm.so loaded at run time, so that the game starts without Java.
#include "engine/host/JavaSide.h"
#include "engine/jni/AttachedJavaVm.h"
#include "engine/jni/LibJvmLocation.h"

#include <dlfcn.h>
#include <jni.h>

#include <cstdlib>
#include <memory>

namespace engine::host {
namespace {

using CreateJavaVm = jint(JNICALL*)(JavaVM** javaVm, void** env, void* initArgs);

struct LibraryCloser {
    void operator()(void* library) const { dlclose(library); }
};
using LibraryHandle = std::unique_ptr<void, LibraryCloser>;

std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// -Xrs keeps the game's own handling of SIGINT and SIGTERM: the VM would otherwise take them.
std::vector<std::string> vmOptions(const std::string& classPath,
                                   std::vector<std::string> extraOptions) {
    std::vector<std::string> options{"-Djava.class.path=" + classPath, "-Xrs"};
    options.insert(options.end(), std::make_move_iterator(extraOptions.begin()),
                   std::make_move_iterator(extraOptions.end()));
    return options;
}

JavaVM* createVm(const std::string& classPath, std::vector<std::string> extraOptions,
                 std::string& failure) {
    const auto libJvm = jni::findLibJvm(environmentValue("JAVA_HOME"), environmentValue("PATH"));
    if (!libJvm) {
        failure = kNoLibJvm;
        return nullptr;
    }
    LibraryHandle library(dlopen(libJvm->c_str(), RTLD_NOW | RTLD_LOCAL));
    if (!library) {
        failure = "cannot load " + libJvm->string() + ": " + dlerror();
        return nullptr;
    }
    const auto create = reinterpret_cast<CreateJavaVm>(dlsym(library.get(), "JNI_CreateJavaVM"));
    if (create == nullptr) {
        failure = libJvm->string() + " has no JNI_CreateJavaVM";
        return nullptr;
    }
    std::vector<std::string> options = vmOptions(classPath, std::move(extraOptions));
    std::vector<JavaVMOption> vmOptionList;
    for (std::string& option : options) {
        vmOptionList.push_back({option.data(), nullptr});
    }
    JavaVMInitArgs initArgs{};
    initArgs.version = JNI_VERSION_1_6;
    initArgs.nOptions = static_cast<jint>(vmOptionList.size());
    initArgs.options = vmOptionList.data();
    initArgs.ignoreUnrecognized = JNI_FALSE;
    JavaVM* javaVm = nullptr;
    void* env = nullptr;
    const jint status = create(&javaVm, &env, &initArgs);
    // The library stays loaded for the rest of the process whether or not the VM came up: a VM
    // cannot be unloaded, and one that failed half-way may have left threads running.
    library.release();
    if (status != JNI_OK) {
        failure = "JNI_CreateJavaVM failed with code " + std::to_string(status);
        return nullptr;
    }
    return javaVm;
}

}  // namespace

bool createJavaVm(const std::string& classPath, std::vector<std::string> extraOptions,
                  std::string& failure) {
    JavaVM* javaVm = createVm(classPath, std::move(extraOptions), failure);
    if (javaVm == nullptr) {
        return false;
    }
    jni::setAttachedJavaVm(javaVm);
    return true;
}

}  // namespace engine::host
