#pragma once

#include <memory>

namespace engine {

// A non-owning reference that knows when its target has been destroyed. Whatever resumes later
// (routines, delayed calls, HTTP completions) holds one of these instead of a bare pointer.
template <class T>
class WeakRef {
  public:
    WeakRef() = default;
    WeakRef(T* target, std::weak_ptr<void> life) : target_(target), life_(std::move(life)) {}

    bool Alive() const { return target_ != nullptr && !life_.expired(); }
    T* Get() const { return Alive() ? target_ : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Alive(); }
    void Reset() {
        target_ = nullptr;
        life_.reset();
    }

  private:
    T* target_ = nullptr;
    std::weak_ptr<void> life_;
};

}  // namespace engine
