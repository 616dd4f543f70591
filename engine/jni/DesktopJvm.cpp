/*
 * Starts a Java VM inside the running process: it finds libjvm.so, loads it with dlopen and calls
 * JNI_CreateJavaVM through a looked-up pointer, so this code needs no link against libjvm.
 * attachDesktopJvm is the way in: it returns early when the registry already has a VM, otherwise
 * it creates one and stores it there. Each failing step puts its reason in a text that the caller
 * logs.
 */
#include "engine/jni/DesktopJvm.h"

#include "engine/Log.h"
#include "engine/jni/HostRegistry.h"
#include "engine/jni/LibJvmLocation.h"

#include <dlfcn.h>
#include <jni.h>

#include <cstdlib>
#include <memory>

namespace engine::jni {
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

// Creates the VM or says in failure why not.
JavaVM* createJavaVm(const std::string& classPath, std::vector<std::string> extraOptions,
                     std::string& failure) {
    const auto libJvm = findLibJvm(environmentValue("JAVA_HOME"), environmentValue("PATH"));
    if (!libJvm) {
        failure = "no libjvm.so under $JAVA_HOME, beside javac or java on PATH, or in /usr/lib/jvm";
        return nullptr;
    }
    // RTLD_NOW resolves the library's symbols here, so a broken one fails at this step with a
    // dlerror text rather than in a later call. Until release() below, each early return closes
    // the library again through LibraryHandle.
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
    // JavaVMOption holds bare char pointers into these strings, so options must stay alive and
    // unchanged until create returns.
    std::vector<std::string> options = vmOptions(classPath, std::move(extraOptions));
    std::vector<JavaVMOption> vmOptionList;
    for (std::string& option : options) {
        vmOptionList.push_back({option.data(), nullptr});
    }
    JavaVMInitArgs initArgs{};
    initArgs.version = JNI_VERSION_1_6;
    initArgs.nOptions = static_cast<jint>(vmOptionList.size());
    initArgs.options = vmOptionList.data();
    // With JNI_FALSE an option the VM does not know makes creation fail, so a misspelt extra
    // option shows up as an error code instead of being ignored.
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

bool attachDesktopJvm(const std::string& classPath, std::vector<std::string> extraOptions) {
    auto& registry = HostRegistry::instance();
    // A second call counts as success, but its classPath and extraOptions are not used.
    if (registry.javaVm() != nullptr) {
        engine::log("host: a Java VM is already attached; keeping its class path");
        return true;
    }
    std::string failure;
    JavaVM* javaVm = createJavaVm(classPath, std::move(extraOptions), failure);
    if (javaVm == nullptr) {
        // Later failed attempts still return false but log nothing.
        if (registry.claimHostAbsentLine()) {
            engine::log("host: no Java VM (%s), running without the host", failure.c_str());
        }
        return false;
    }
    registry.setJavaVm(javaVm);
    engine::log("host: Java VM created with class path %s", classPath.c_str());
    return true;
}

}  // namespace engine::jni
