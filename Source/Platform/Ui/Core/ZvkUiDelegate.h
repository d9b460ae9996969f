#pragma once

#include "Platform/Public/Objects/ZvkDelegates.h"

#include <functional>
#include <utility>

namespace hv
{
// One listener; Execute does nothing when none is bound, so a control
// nobody listens to still works.
template <class Signature>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)>
{
public:
    Delegate() = default;
    template <class Function>
        requires std::is_invocable_r_v<R, Function, Args...>
    Delegate(Function&& InFunction) : Bound(std::forward<Function>(InFunction))
    {
    }

    void Bind(std::function<R(Args...)> Function) { Bound = std::move(Function); }
    void Unbind() { Bound = nullptr; }
    bool IsBound() const { return static_cast<bool>(Bound); }
    // Unbound: R's default.
    R Execute(Args... Arguments) const
    {
        if (!Bound)
            return R();
        return Bound(std::forward<Args>(Arguments)...);
    }

private:
    std::function<R(Args...)> Bound;
};

// Many listeners with handles to remove them (the platform's own multicast).
template <class... Args>
using MulticastUiDelegate = MulticastDelegate<Args...>;
}
