#pragma once

#include "Platform/Public/World/ZvkActor.h"
#include "Platform/Public/World/ZvkComponents.h"

#include <typeinfo>
#include <vector>

namespace hv
{
// An actor's first component of a class, for callers that ask every frame:
// the answer is kept while the actor holds the same components (the same
// objects of the same types, in the same order), so that a frame compares
// pointers where FindComponentByClass would cast every component.
template <class T>
class ComponentByClassLookup
{
public:
    T* Find(const Actor& Owner)
    {
        const std::vector<ActorComponent*>& Components = Owner.GetComponents();
        if (!IsSameSet(Components))
        {
            Seen.clear();
            for (ActorComponent* Component : Components)
                Seen.push_back({Component, &typeid(*Component)});
            Found = Owner.FindComponentByClass<T>();
        }
        return Found;
    }

private:
    struct FSeenComponent
    {
        const ActorComponent* Component;
        // Memory freed and taken again by another component shows as another type.
        const std::type_info* Type;
    };

    bool IsSameSet(const std::vector<ActorComponent*>& Components) const
    {
        if (Components.size() != Seen.size())
            return false;
        for (size_t Each = 0; Each < Components.size(); ++Each)
            if (Components[Each] != Seen[Each].Component || &typeid(*Components[Each]) != Seen[Each].Type)
                return false;
        return true;
    }

    std::vector<FSeenComponent> Seen;
    T* Found = nullptr;
};
}
