#pragma once

#include "Platform/Public/World/ZvkComponents.h"
#include "Platform/Public/World/ZvkTimers.h"

#include <cstdint>
#include <string>
#include <vector>

class AZvkPawn;

// What the weapon tools keep on the pawn between commands: the staged
// actors (one arrangement at a time), the photo sequence, the weapon forced
// into the viewmodel and the gun's frozen pose.
class UZvkWeaponTools : public hv::ActorComponent
{
    HV_CLASS(UZvkWeaponTools, hv::ActorComponent)

public:
    std::vector<hv::Handle<hv::Actor>> LineupFigures;
    // Numbers the staged actors' names, which a world keeps apart.
    int32_t StagedSerial = 0;
    std::string PhotoFolder;
    int32_t PhotoStep = 0;
    hv::TimerHandle PhotoTimer;
    // -1 none, else the model kind 0..12 the viewmodel shows whatever is held.
    int32_t PreviewKind = -1;
    bool bPreviewFiring = false;
};

// Made on first use.
UZvkWeaponTools& ZvkWeaponToolsOf(AZvkPawn& Pawn);
// Null until a weapon tool ran.
const UZvkWeaponTools* ZvkFindWeaponTools(const AZvkPawn& Pawn);

// Every staged actor destroyed and forgotten.
void ZvkClearStagedActors(AZvkPawn& Pawn);
