#pragma once

#include <cstddef>
#include <utility>

namespace engine {

// Intrusive reference count shared by every scene-graph object. Objects are created through
// makeRef() and owned by RefPtr handles; the scene graph holds one for each child it owns.
class RefCounted {
  public:
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;

    void retain() const noexcept { ++count_; }
    void release() const noexcept {
        if (--count_ == 0) {
            delete this;
        }
    }
    std::size_t referenceCount() const noexcept { return count_; }

  protected:
    RefCounted() = default;
    virtual ~RefCounted() = default;

  private:
    mutable std::size_t count_ = 0;
};

template <class T>
class RefPtr {
  public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    explicit RefPtr(T* object) : object_(object) {
        if (object_) {
            object_->retain();
        }
    }
    RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& other) : RefPtr(other.get()) {}
    template <class U>
    RefPtr(RefPtr<U>&& other) noexcept : object_(other.detach()) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(RefPtr other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }

    void reset() {
        if (T* old = std::exchange(object_, nullptr)) {
            old->release();
        }
    }
    T* get() const noexcept { return object_; }
    T* operator->() const noexcept { return object_; }
    T& operator*() const noexcept { return *object_; }
    explicit operator bool() const noexcept { return object_ != nullptr; }
    friend bool operator==(const RefPtr& a, const RefPtr& b) { return a.object_ == b.object_; }

    // Hands the reference over to the caller; used only by converting moves.
    T* detach() noexcept { return std::exchange(object_, nullptr); }

  private:
    T* object_ = nullptr;
};

// Allocates without throwing: a failed allocation yields an empty handle.
template <class T, class... Args>
RefPtr<T> makeRef(Args&&... args) {
    return RefPtr<T>(new (std::nothrow) T(std::forward<Args>(args)...));
}

}  // namespace engine
