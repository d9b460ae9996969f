/*
 * Gives objects their outer and name before derived constructors run. Begin stores both per
 * thread, and the base constructor takes them, so Begin must come directly before the
 * construction.
 */
#include "Platform/Public/Objects/ZvkObject.h"

#include "Platform/Public/Objects/ZvkClassRegistry.h"

namespace hv
{
namespace
{
struct PendingConstruction
{
    bool bSet = false;
    Object* Outer = nullptr;
    std::string Name;
};
thread_local PendingConstruction GPending;
}

const ClassInfo* Object::StaticClass()
{
    return &ClassStorage<Object>::Get();
}

Object::Object() : Life(std::make_shared<ObjectLife>())
{
    // Holders of the shared life record see the target turn null when the object is destroyed or
    // marked for killing.
    Life->Target = this;
    ObjectConstruction::TakeInto(*this);
}

Object::~Object()
{
    Life->Target = nullptr;
}

bool Object::IsA(const ClassInfo* Class) const
{
    return GetClass()->IsChildOf(Class);
}

void Object::MarkPendingKill()
{
    bPendingKill = true;
    Life->Target = nullptr;
}

void ObjectConstruction::Begin(Object* Outer, std::string Name)
{
    GPending.bSet = true;
    GPending.Outer = Outer;
    GPending.Name = std::move(Name);
}

void ObjectConstruction::TakeInto(Object& Constructed)
{
    if (!GPending.bSet)
        return;
    Constructed.Outer = GPending.Outer;
    Constructed.Name = std::move(GPending.Name);
    // Cleared at once, so an object constructed inside this one does not take the same name.
    GPending = {};
}

void ObjectConstruction::Rename(Object& Target, std::string Name)
{
    Target.Name = std::move(Name);
}
}
