#pragma once

#include <memory>

namespace hv
{
// What a weak pointer leads to, looked at without taking a share of it: for
// a getter a widget asks many times a frame, on the thread that alone could
// let the object go, so that it cannot go while the getter runs. Null once
// the object is gone.
template <class T>
class WeakPeek
{
public:
    WeakPeek() = default;
    WeakPeek(std::weak_ptr<T> InWeak) : Weak(std::move(InWeak)), Seen(Weak.lock().get()) {}
    T* Get() const { return Weak.expired() ? nullptr : Seen; }

private:
    std::weak_ptr<T> Weak;
    // What Weak led to when it was given: the same object while Weak has
    // not expired.
    T* Seen = nullptr;
};
}
