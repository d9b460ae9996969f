#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace hv
{
class ClassInfo;
class Object;

// Shared between an object and every handle on it; the object clears it when
// it is marked for destruction or destroyed.
struct ObjectLife
{
    Object* Target = nullptr;
};

template <class T>
struct ClassStorage;

// Declares a class to the class registry: its parent and its record.
#define HV_CLASS(ThisClass, ParentClass)                                                                     \
public:                                                                                                      \
    using Super = ParentClass;                                                                               \
    static const ::hv::ClassInfo* StaticClass() { return &::hv::ClassStorage<ThisClass>::Get(); }          \
    const ::hv::ClassInfo* GetStaticClassOfThis() const override { return StaticClass(); }                  \
                                                                                                             \
private:

// The base of every engine-visible object: a name, an outer and a class.
class Object
{
public:
    using Super = void;
    static const ClassInfo* StaticClass();
    virtual const ClassInfo* GetStaticClassOfThis() const { return StaticClass(); }

    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& GetName() const { return Name; }
    Object* GetOuter() const { return Outer; }
    // The nearest outer of the class, walking outwards.
    template <class T>
    T* GetTypedOuter() const
    {
        for (Object* Walk = Outer; Walk; Walk = Walk->Outer)
            if (T* Found = dynamic_cast<T*>(Walk))
                return Found;
        return nullptr;
    }
    const ClassInfo* GetClass() const { return GetStaticClassOfThis(); }
    bool IsA(const ClassInfo* Class) const;
    template <class T>
    bool IsA() const
    {
        return IsA(T::StaticClass());
    }

    // False once the object is marked for destruction.
    bool IsValidObject() const { return !bPendingKill; }
    const std::shared_ptr<ObjectLife>& GetLife() const { return Life; }

protected:
    // From here on every handle on the object reads null.
    void MarkPendingKill();

private:
    friend struct ObjectConstruction;
    std::string Name;
    Object* Outer = nullptr;
    bool bPendingKill = false;
    std::shared_ptr<ObjectLife> Life;
};

// Name and outer handed to the next object constructed on this thread.
struct ObjectConstruction
{
    Object* Outer = nullptr;
    std::string Name;

    static void Begin(Object* Outer, std::string Name);
    static void TakeInto(Object& Constructed);
    static void Rename(Object& Target, std::string Name);
};

template <class T, class... Args>
std::unique_ptr<T> NewObject(Object* Outer, std::string Name, Args&&... Arguments)
{
    static_assert(std::is_base_of_v<Object, T>);
    ObjectConstruction::Begin(Outer, std::move(Name));
    return std::make_unique<T>(std::forward<Args>(Arguments)...);
}

// Assets (materials, textures, sounds, meshes) are shared by whoever uses them.
template <class T, class... Args>
std::shared_ptr<T> NewSharedObject(Object* Outer, std::string Name, Args&&... Arguments)
{
    static_assert(std::is_base_of_v<Object, T>);
    ObjectConstruction::Begin(Outer, std::move(Name));
    return std::make_shared<T>(std::forward<Args>(Arguments)...);
}

template <class T>
T* Cast(Object* Target)
{
    return dynamic_cast<T*>(Target);
}

template <class T>
const T* Cast(const Object* Target)
{
    return dynamic_cast<const T*>(Target);
}

// A non-owning reference that reads null once its object is marked for
// destruction or destroyed.
template <class T>
class Handle
{
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* Target)
    {
        if (Target)
        {
            Typed = Target;
            Life = Target->GetLife();
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& Other)
    {
        if (U* Target = Other.Get())
        {
            Typed = Target;
            Life = Target->GetLife();
        }
    }

    T* Get() const { return Life && Life->Target ? Typed : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsValid() const { return Get() != nullptr; }
    // True when the handle was set and its object is gone since.
    bool IsExpired() const { return Life && !Life->Target; }
    void Reset()
    {
        Typed = nullptr;
        Life.reset();
    }

    friend bool operator==(const Handle& A, const Handle& B) { return A.Get() == B.Get(); }
    friend bool operator==(const Handle& A, const T* B) { return A.Get() == B; }

private:
    T* Typed = nullptr;
    std::shared_ptr<ObjectLife> Life;
};
}

// Class records complete the declarations above.
#include "Platform/Public/Objects/ZvkClassRegistry.h"
