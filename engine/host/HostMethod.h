#pragma once

namespace engine::host {

// What a host method without arguments returns: "()V" or "()Z" in Java's terms.
enum class HostReturn { Void, Boolean };

constexpr const char* javaSignatureOf(HostReturn returns) {
    return returns == HostReturn::Boolean ? "()Z" : "()V";
}

// What one call of a host method gave: whether it threw (its exception is cleared by then) and,
// for a Boolean method that did not throw, its answer.
struct HostCallResult {
    bool threw = false;
    bool answer = false;
};

// A static method without arguments of the host, found by findHostMethod. It holds what the
// call needs (for a Java method, a local reference to its class) until it is destroyed.
class HostMethod {
  public:
    HostMethod() = default;
    HostMethod(const HostMethod&) = delete;
    HostMethod& operator=(const HostMethod&) = delete;
    virtual ~HostMethod() = default;

    virtual HostCallResult call() = 0;
};

}  // namespace engine::host
