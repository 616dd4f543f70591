/*
 * Resolves a class path and method name to a callable object, from a desktop table or else from
 * the Java VM. findHostMethod() performs the lookup and then reports the outcome to the observer
 * kept in HostRegistry. The caller gets a HostMethod either way, so call() behaves alike for both
 * sources.
 */
#include "engine/host/HostLookup.h"

#include "engine/Log.h"
#include "engine/host/HostRegistry.h"
#include "engine/host/JavaSide.h"

#include <algorithm>
#include <type_traits>
#include <utility>
#include <variant>

namespace engine::host {
namespace {

// A function of a desktop host table; a C++ exception it throws counts as a Java one would.
class NativeTableMethod final : public HostMethod {
  public:
    explicit NativeTableMethod(NativeHostMethod method) : method_(std::move(method)) {}

    HostCallResult call() override {
        try {
            return std::visit(
                [](const auto& function) -> HostCallResult {
                    // Chosen at compile time for each kind of function: only a bool one has an
                    // answer to pass on, the others leave the result at its defaults.
                    if constexpr (std::is_same_v<decltype(function()), bool>) {
                        return {false, function()};
                    } else {
                        function();
                        return {};
                    }
                },
                method_.function);
        } catch (...) {
            return {.threw = true};
        }
    }

  private:
    NativeHostMethod method_;
};

std::unique_ptr<HostMethod> lookUpInNativeHost(const std::vector<NativeHostMethod>& table,
                                               std::string_view methodName, HostReturn returns) {
    // Name and return type must both match, so a void method is not found when a Boolean one is
    // asked for.
    const auto method = std::find_if(table.begin(), table.end(), [&](const auto& candidate) {
        return candidate.name == methodName && candidate.signature() == javaSignatureOf(returns);
    });
    if (method == table.end()) {
        return nullptr;
    }
    // The entry is copied, so the returned method keeps working after its table is replaced or
    // cleared.
    return std::make_unique<NativeTableMethod>(*method);
}

std::unique_ptr<HostMethod> lookUp(const char* classPath, const char* methodName,
                                   HostReturn returns) {
    if (classPath == nullptr || methodName == nullptr) {
        return nullptr;
    }
    auto& registry = HostRegistry::instance();
    // A table for this class settles the matter: a method it lacks is not looked for in the VM.
    if (const auto* table = registry.nativeHost(classPath)) {
        return lookUpInNativeHost(*table, methodName, returns);
    }
    if (javaVmAttached()) {
        return findJavaMethod(classPath, methodName, returns);
    }
    // A table for another class also counts as a host. The claim stands last because asking for it
    // uses it up.
    if (!registry.hasNativeHost() && registry.claimHostAbsentLine()) {
        engine::log("host: no Java VM and no desktop host table, running without the host");
    }
    return nullptr;
}

}  // namespace

std::unique_ptr<HostMethod> findHostMethod(const char* classPath, const char* methodName,
                                           HostReturn returns) {
    auto method = lookUp(classPath, methodName, returns);
    // Holding the shared pointer keeps the observer alive even if it replaces itself during the
    // call. A null name is reported as empty, since a string_view cannot be made from null.
    if (const auto observer = HostRegistry::instance().lookupObserver()) {
        (*observer)(methodName != nullptr ? methodName : "", method != nullptr);
    }
    return method;
}

void setLookupObserver(LookupObserver observer) {
    HostRegistry::instance().setLookupObserver(std::move(observer));
}

}  // namespace engine::host
