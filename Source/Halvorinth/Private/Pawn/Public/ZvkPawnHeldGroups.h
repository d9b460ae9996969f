#pragma once

// The reflected objects that later subsystems make and hold for the pawn:
// each subsystem hands in its groups from a static object, and the pawn's
// record takes each group at the place it names it, so the record keeps its
// order whatever order the linker gave the static objects. A group nobody
// handed in adds nothing.

#include "Platform/Public/Objects/ZvkClassRegistry.h"

#include <type_traits>
#include <utility>

class AZvkPawn;

using FZvkPawnHeldGroup = void (*)(hv::ClassBuilder<AZvkPawn>& Builder);

struct FZvkPawnHeldGroupRegistrar
{
    // One subsystem hands in each name; a second hand-in of it is ignored.
    FZvkPawnHeldGroupRegistrar(const char* Name, FZvkPawnHeldGroup Group);
};

void ZvkReflectPawnHeldGroup(const char* Name, hv::ClassBuilder<AZvkPawn>& Builder);
// The named group as the record's Include takes it.
inline auto ZvkPawnHeldGroup(const char* Name)
{
    return [Name](hv::ClassBuilder<AZvkPawn>& Builder) { ZvkReflectPawnHeldGroup(Name, Builder); };
}

// A getter that reads one part of the pawn, or gives the empty value while
// the part does not exist yet.
template <class Part, class Find, class Read>
auto ZvkThroughPawnPart(Find FindPart, Read ReadPart)
{
    return [FindPart, ReadPart](const AZvkPawn& Pawn)
    {
        using Value = std::decay_t<decltype(ReadPart(std::declval<const Part&>()))>;
        const Part* Found = FindPart(Pawn);
        return Found ? ReadPart(*Found) : Value{};
    };
}
