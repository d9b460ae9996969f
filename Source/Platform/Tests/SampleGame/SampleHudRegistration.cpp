/*
 * Registers the sample HUD with one editable property and its console functions as record 2;
 * shared and hudorcontroller are names that the racer and the player controller register too.
 */
#include "SampleGame.h"

#include "Platform/Public/Objects/ZvkClassRegistry.h"

namespace
{
void BuildHud(hv::PackageBuilder& Package)
{
    Package.Class<ASampleHud>("SampleHUD")
        .Flags(hv::ClassTransient | hv::ClassNotPlaceable)
        .Property("SpeedLines", &ASampleHud::SpeedLines, hv::EditAnywhere)
        .Exec("hud", &ASampleHud::hud, {"bOn"})
        .Exec("speedlines", &ASampleHud::speedlines, {"Scale"})
        .Exec("shared", &ASampleHud::shared, {"Value"})
        .Exec("hudorcontroller", &ASampleHud::hudorcontroller, {"Value"});
}

const hv::CompiledInRecord GRecord(2, "/Script/SampleGame", &BuildHud);
}
