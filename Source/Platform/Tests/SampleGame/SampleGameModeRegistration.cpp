/*
 * Describes the sample game's mode, player controller and viewport client to the class registry;
 * the static record hands over the builder, and its number 1 puts this group ahead of the
 * package's other records.
 */
#include "SampleGame.h"

#include "Platform/Public/Objects/ZvkClassRegistry.h"

namespace
{
void BuildFramework(hv::PackageBuilder& Package)
{
    Package.Class<ASampleGameMode>("SampleGameMode").Flags(hv::ClassTransient | hv::ClassNotPlaceable);
    Package.Class<ASamplePlayerController>("SamplePlayerController")
        .Exec("hudorcontroller", &ASamplePlayerController::hudorcontroller, {"Value"})
        .Exec("controlleronly", &ASamplePlayerController::controlleronly, {"Value"});
    Package.Class<USampleViewportClient>("SampleViewportClient").Flags(hv::ClassTransient);
}

const hv::CompiledInRecord GRecord(1, "/Script/SampleGame", &BuildFramework);
}
