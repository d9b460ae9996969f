/*
 * Registers the game mode's class record through a static object and sets the defaults in the
 * constructor: the game's HUD class and no pawn class.
 */
#include "Game/Hud/GameMode/ZvkGameMode.h"

#include "Game/Hud/Public/ZvkHud.h"
#include "Platform/Public/Objects/ZvkClassRegistry.h"

namespace
{
void BuildGameModeRecord(hv::PackageBuilder& Package)
{
    Package.Class<AZvkGameMode>("ZvkGameMode").Config("Game").Flags(hv::ClassTransient | hv::ClassNotPlaceable);
}

const hv::CompiledInRecord GGameModeRecord(14, "/Script/Halvorinth", &BuildGameModeRecord);
}

AZvkGameMode::AZvkGameMode()
{
    HUDClass = AZvkHUD::StaticClass();
    DefaultPawnClass = nullptr;
}
