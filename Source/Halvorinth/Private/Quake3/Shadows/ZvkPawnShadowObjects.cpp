// The reflected landing shadows the pawn's racers keep, read where they live.
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPawnHeldGroups.h"
#include "Game/Pawn/Public/ZvkPawnRacers.h"
#include "Game/Quake3/Shadows/ZvkPawnShadowObjects.h"
#include "Game/Quake3/Public/ZvkPawnLandingShadows.h"
#include "Game/Quake3/Public/ZvkQ3ShadowComponent.h"

namespace
{
constexpr hv::MemberAccess Private = hv::MemberAccess::Private;

// Builds a property getter that goes from the pawn to its racers and from there to their landing
// shadows, so each property below only has to name the part it wants.
template <class Read>
auto FromShadows(Read ReadPart)
{
    return ZvkThroughPawnPart<FZvkPawnRacers>([](const AZvkPawn& Pawn) { return Pawn.Racers.get(); },
                                              [ReadPart](const FZvkPawnRacers& Racers) { return ReadPart(Racers.GetShadows()); });
}

}

// The four properties are read-only and private. The first two are null while the own shadow has
// no ground mark, as when a Quake III shader draws it; Q3LandingShadow is the whole component
// whatever draws it, and RacerLandingShadows covers the other racers.
void ZvkReflectPawnLandingShadows(hv::ClassBuilder<AZvkPawn>& Builder)
{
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
