/*
 * Registers UZvkMapGameplay in the /Script/Halvorinth package through a namespace-scope record,
 * constructed during static initialisation, and keeps the pawn the component is given.
 */
#include "MapGameplay/ZvkMapGameplay.h"

#include "ZvkClassRegistry.h"
#include "Pawn/ZvkPawn.h"

namespace
{
void BuildMapGameplayRecord(hv::PackageBuilder& Package)
{
    Package.Class<UZvkMapGameplay>("ZvkMapGameplay");
}

const hv::CompiledInRecord GMapGameplayRecord(18, "/Script/Halvorinth", &BuildMapGameplayRecord);
}

void UZvkMapGameplay::Initialize(AZvkPawn* InPawn)
{
    Pawn = InPawn;
}

bool UZvkMapGameplay::ProcessEvents(const zvk_player_state&)
{
    return false;
}
