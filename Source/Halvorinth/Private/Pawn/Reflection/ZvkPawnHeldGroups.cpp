#include "Game/Pawn/Public/ZvkPawnHeldGroups.h"

#include <map>
#include <string>

namespace
{
// Made on first use: registrars of other files may run before this file's statics.
std::map<std::string, FZvkPawnHeldGroup>& Groups()
{
    static std::map<std::string, FZvkPawnHeldGroup> Registered;
    return Registered;
}
}

FZvkPawnHeldGroupRegistrar::FZvkPawnHeldGroupRegistrar(const char* Name, FZvkPawnHeldGroup Group)
{
    Groups().emplace(Name, Group);
}

void ZvkReflectPawnHeldGroup(const char* Name, hv::ClassBuilder<AZvkPawn>& Builder)
{
    const auto Found = Groups().find(Name);
    if (Found != Groups().end())
        Found->second(Builder);
}
