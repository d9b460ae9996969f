#pragma once

#include "Platform/Public/World/ZvkActor.h"
#include "Platform/Public/World/ZvkComponents.h"

#include <cstdint>

namespace hv
{
// An actor's first component of a class, for callers that ask every frame:
// the answer is kept while the actor's components stay as they were, which
// the actor's components revision tells without looking at them.
template <class T>
class ComponentByClassLookup
{
public:
    T* Find(const Actor& Owner)
    {
        const uint64_t Revision = Owner.GetComponentsRevision();
        if (Revision != SeenRevision)
        {
            SeenRevision = Revision;
            Found = Owner.FindComponentByClass<T>();
        }
        return Found;
    }

private:
    // No actor's revision is 0.
    uint64_t SeenRevision = 0;
    T* Found = nullptr;
};
}
