#pragma once

#include <memory>
#include <typeinfo>

// A later subsystem as the pawn holds it: the null form until the subsystem
// puts its own in, and again when it takes it out, so that a call through
// the slot never needs a check.
template <class Interface, class NullForm>
class TZvkSubsystemSlot
{
public:
    TZvkSubsystemSlot() : Held(std::make_shared<NullForm>()) {}

    void Set(std::shared_ptr<Interface> Subsystem) { Held = Subsystem ? std::move(Subsystem) : std::make_shared<NullForm>(); }
    Interface* operator->() const { return Held.get(); }
    Interface& Get() const { return *Held; }
    // The subsystem as its own class; null while another form stands in.
    template <class Concrete>
    Concrete* As() const
    {
        // Asked many times a frame: the class that is in answers without
        // walking the hierarchy.
        const Interface& Current = *Held;
        if (typeid(Current) == typeid(Concrete))
            return static_cast<Concrete*>(Held.get());
        return dynamic_cast<Concrete*>(Held.get());
    }
    // Whether the null form stands: no subsystem is in.
    bool HoldsNullForm() const
    {
        const Interface& Current = *Held;
        return typeid(Current) == typeid(NullForm);
    }

private:
    std::shared_ptr<Interface> Held;
};
