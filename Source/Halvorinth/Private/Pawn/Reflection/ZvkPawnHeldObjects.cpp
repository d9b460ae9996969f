#include "Game/Pawn/Reflection/ZvkPawnHeldObjects.h"

#include "Game/Figures/Public/ZvkFigures.h"
#include "Game/Pawn/Public/ZvkChaseView.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPawnHeldGroups.h"
#include "Game/Pawn/Public/ZvkPawnRacers.h"

#include <map>
#include <string>
#include <vector>

namespace
{
constexpr hv::MemberAccess Private = hv::MemberAccess::Private;

template <class Read>
auto FromRacers(Read ReadPart)
{
    return ZvkThroughPawnPart<FZvkPawnRacers>([](const AZvkPawn& Pawn) { return Pawn.Racers.get(); }, ReadPart);
}

template <class Target, class Key, class Value, class Less>
std::map<Key, Target*> PointerMap(const std::map<Key, Value, Less>& Held)
{
    std::map<Key, Target*> Out;
    for (const auto& [Name, Item] : Held)
        Out.emplace(Name, Item.Get());
    return Out;
}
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
    Builder.Include(ZvkPawnHeldGroup("weapon lineup"))
        .ReadOnlyProperty(
            "CrowdFigures",
            [](const AZvkPawn& Pawn) { return Pawn.Figures->GetCrowdFigures(); },
            hv::PropertyNone, Private)
        .ReadOnlyProperty(
            "OwnFigure",
            [](const AZvkPawn& Pawn) -> AZvkRacerFigure* {
                const auto* Chase = dynamic_cast<const FZvkChaseView*>(&Pawn.ViewHelpers.Get());
                return Chase ? Chase->GetOwnFigure().GetFigure() : nullptr;
            },
            hv::PropertyNone, Private)
        .Include(ZvkPawnHeldGroup("landing shadows"))
        .Include(ZvkPawnHeldGroup("own weapon"))
        .ReadOnlyProperty(
            "RemoteAvatars", FromRacers([](const FZvkPawnRacers& Racers) { return PointerMap<hv::Actor>(Racers.GetAvatars().GetAll()); }),
            hv::PropertyNone, Private)
        .ReadOnlyProperty(
            "RaceAvatars", FromRacers([](const FZvkPawnRacers& Racers) { return PointerMap<AZvkRacerFigure>(Racers.GetFigures().GetAll()); }),
            hv::PropertyNone, Private);
}
