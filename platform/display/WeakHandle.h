#pragma once
// A handle to a display object that goes empty when the object is destroyed. Everything
// outside the tree (tweens, timers, captured pointer targets, listeners) holds these.

#include <memory>

namespace pintalo {

class DisplayObject;

// Shared between an object and its handles; the object clears it as it dies.
struct Lifeline {
    DisplayObject* object = nullptr;
};

template <class T>
class WeakHandle {
public:
    WeakHandle() = default;
    explicit WeakHandle(std::shared_ptr<Lifeline> life) : life_(std::move(life)) {}

    T* get() const { return life_ && life_->object ? static_cast<T*>(life_->object) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { life_.reset(); }
    bool refersTo(const DisplayObject* o) const { return o && get() == o; }

    template <class U>
    WeakHandle<U> as() const {
        return dynamic_cast<U*>(get()) ? WeakHandle<U>(life_) : WeakHandle<U>();
    }

private:
    std::shared_ptr<Lifeline> life_;
};

}  // namespace pintalo
