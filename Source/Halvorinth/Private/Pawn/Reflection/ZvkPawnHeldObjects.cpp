/*
 * Adds the pawn's sky actor and figures to its reflected record, reading them through Pawn.Figures
 * at each access and including further groups by name.
 */
#include "Game/Pawn/Reflection/ZvkPawnHeldObjects.h"

#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPawnHeldGroups.h"

namespace
{
constexpr hv::MemberAccess Private = hv::MemberAccess::Private;
}

void ZvkReflectPawnSky(hv::ClassBuilder<AZvkPawn>& Builder)
{
    Builder.ReadOnlyProperty(
        "SkyActor",
        [](const AZvkPawn& Pawn) -> hv::Actor* { return Pawn.Figures->GetSkyActor(); },
        hv::Transient);
}

void ZvkReflectPawnFigures(hv::ClassBuilder<AZvkPawn>& Builder)
{
    // The chain must follow the order of the declared property table, because ZvkBindProperties
    // reports a property reflected ahead of one declared before it.
    Builder.Include(ZvkPawnHeldGroup("weapon lineup"))
        .ReadOnlyProperty(
            "CrowdFigures",
            [](const AZvkPawn& Pawn) { return Pawn.Figures->GetCrowdFigures(); },
            hv::PropertyNone, Private)
        .Include(ZvkPawnHeldGroup("own figure"))
        .Include(ZvkPawnHeldGroup("landing shadows"))
        .Include(ZvkPawnHeldGroup("own weapon"))
        .Include(ZvkPawnHeldGroup("racer figures"));
}
