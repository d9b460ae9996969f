// The reflected figures and landing shadows the pawn and its parts keep:
// the ghosts it holds, and the rest read where they live through the race
// view, handed in for the pawn's record.
#include "Game/Figures/Public/ZvkFigures.h"
#include "Game/Figures/Public/ZvkPawnRacerFigures.h"
#include "Game/Pawn/Public/ZvkChaseView.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPawnHeldGroups.h"
#include "Game/Quake3/Public/ZvkPawnLandingShadows.h"
#include "Game/Quake3/Public/ZvkQ3ShadowComponent.h"

#include <map>
#include <string>

namespace
{
// Each property reflected below uses this access.
constexpr hv::MemberAccess Private = hv::MemberAccess::Private;

// Null in two cases: the race view has no racers, or the racers hold another kind of figures, for
// which the cast in ZvkPawnRacerFiguresOf fails.
const FZvkPawnRacerFigures* RacerFiguresOf(const AZvkPawn& Pawn)
{
    const FZvkPawnRacers* Racers = Pawn.RaceView().Racers;
    return Racers ? ZvkPawnRacerFiguresOf(*Racers) : nullptr;
}

// Reflection describes the class before a particular pawn is at hand, so the lookup is passed on
// as a function and runs against the pawn being read.
template <class Read>
auto FromRacerFigures(Read ReadPart)
{
    return ZvkThroughPawnPart<FZvkPawnRacerFigures>(&RacerFiguresOf, ReadPart);
}

template <class Read>
auto FromShadows(Read ReadPart)
{
    // ReadPart is captured by value because the returned reader outlives this call.
    return FromRacerFigures([ReadPart](const FZvkPawnRacerFigures& Figures) { return ReadPart(Figures.GetShadows()); });
}

// Builds a fresh map of bare pointers, so the result is a snapshot and owns nothing. Target must
// be named by the caller, as it cannot be deduced.
template <class Target, class Key, class Value, class Less>
std::map<Key, Target*> PointerMap(const std::map<Key, Value, Less>& Held)
{
    // Uses the default key order, not Less. Keys that differ under Less differ here too, so no
    // entry is lost.
    std::map<Key, Target*> Out;
    // An item whose Get gives null keeps its name in the map with a null pointer.
    for (const auto& [Name, Item] : Held)
        Out.emplace(Name, Item.Get());
    return Out;
}

// The ghosts are members of the pawn itself, so member pointers are enough. The other groups have
// to compute their values through readers and are therefore read-only.
void ReflectGhosts(hv::ClassBuilder<AZvkPawn>& Builder)
{
    Builder.Property("GhostActor", &AZvkPawn::GhostActor, hv::PropertyNone, Private)
        .Property("RecordGhostActor", &AZvkPawn::RecordGhostActor, hv::PropertyNone, Private);
}

void ReflectOwnFigure(hv::ClassBuilder<AZvkPawn>& Builder)
{
    Builder.ReadOnlyProperty(
        "OwnFigure",
        [](const AZvkPawn& Pawn) -> AZvkRacerFigure* {
            // The pointer form of the cast gives null both for a missing helper and for one that
            // is not a chase view.
            const auto* Chase = dynamic_cast<const FZvkChaseView*>(Pawn.RaceView().ViewHelpers);
            return Chase ? Chase->GetOwnFigure().GetFigure() : nullptr;
        },
        hv::PropertyNone, Private);
}

void ReflectLandingShadows(hv::ClassBuilder<AZvkPawn>& Builder)
{
    // These four readers go through the same shadows object, the one held by the racer figures,
    // and so depend on the race view having racers.
    Builder
        .ReadOnlyProperty("LandingShadow", FromShadows([](const FZvkPawnLandingShadows& Shadows) { return Shadows.GetOwnPlainMark(); }),
                          hv::PropertyNone, Private)
        .ReadOnlyProperty("LandingShadowMaterial",
                          FromShadows([](const FZvkPawnLandingShadows& Shadows) { return Shadows.GetOwnPlainMarkMaterial(); }),
                          hv::PropertyNone, Private)
        .ReadOnlyProperty("Q3LandingShadow", FromShadows([](const FZvkPawnLandingShadows& Shadows) { return Shadows.GetOwn(); }),
                          hv::PropertyNone, Private)
        .ReadOnlyProperty("RacerLandingShadows", FromShadows([](const FZvkPawnLandingShadows& Shadows) { return Shadows.GetRacers(); }),
                          hv::PropertyNone, Private);
}

void ReflectRacerFigures(hv::ClassBuilder<AZvkPawn>& Builder)
{
    // The two maps come from different sets: RemoteAvatars from the avatars used while spectating,
    // listed as plain actors, and RaceAvatars from the figures used while racing.
    Builder
        .ReadOnlyProperty(
            "RemoteAvatars",
            FromRacerFigures([](const FZvkPawnRacerFigures& Figures) { return PointerMap<hv::Actor>(Figures.GetAvatars().GetAll()); }),
            hv::PropertyNone, Private)
        .ReadOnlyProperty(
            "RaceAvatars",
            FromRacerFigures([](const FZvkPawnRacerFigures& Racers) { return PointerMap<AZvkRacerFigure>(Racers.GetFigures().GetAll()); }),
            hv::PropertyNone, Private);
}

// Handed in beside the figures the pawn's parts make, so that every program
// that links the pawn reflects them too.
const FZvkPawnHeldGroupRegistrar GGhostsGroup("ghosts", &ReflectGhosts);
const FZvkPawnHeldGroupRegistrar GOwnFigureGroup("own figure", &ReflectOwnFigure);
const FZvkPawnHeldGroupRegistrar GShadowsGroup("landing shadows", &ReflectLandingShadows);
// Registrars in one source file are constructed from top to bottom, so this group is handed in
// after the ghosts, the own figure and the landing shadows.
const FZvkPawnHeldGroupRegistrar GRacerFiguresGroup("racer figures", &ReflectRacerFigures);
}
