#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace hv
{
// A widget property that is either a value or a getter asked each time the
// widget reads it (in prepass, arrange and paint), so that a look can follow
// state without the widget being told.
template <class T>
class Attribute
{
public:
    Attribute() = default;
    Attribute(T InValue) : Value(std::move(InValue)) {}
    template <class Source>
        requires std::is_convertible_v<Source, T> && (!std::is_invocable_v<Source>)
    Attribute(Source&& InValue) : Value(std::forward<Source>(InValue))
    {
    }
    static Attribute Bind(std::function<T()> InGetter)
    {
        Attribute Made;
        if (InGetter)
            Made.Getter = std::make_shared<const std::function<T()>>(std::move(InGetter));
        return Made;
    }

    T Get() const { return Getter ? (*Getter)() : Value; }
    // Hands the current value to Use without copying a held one.
    template <class Function>
    decltype(auto) With(Function&& Use) const
    {
        if (Getter)
            return Use(static_cast<const T&>((*Getter)()));
        return Use(Value);
    }
    bool IsBound() const { return static_cast<bool>(Getter); }
    void Set(T InValue)
    {
        Getter = nullptr;
        Value = std::move(InValue);
    }

private:
    T Value{};
    // Behind a pointer: most attributes hold a value, and every widget is
    // read each frame, so the smaller the widget the fewer cache lines a
    // frame touches. Getters are never changed in place, so copies share.
    std::shared_ptr<const std::function<T()>> Getter;
};
}
