/*
 * Registers the racer's properties, console functions, getters and one callable function as record
 * 3, in the order in which the registry lists them afterwards.
 */
#include "SampleGame.h"

#include "Platform/Public/Objects/ZvkClassRegistry.h"

namespace
{
void BuildRacer(hv::PackageBuilder& Package)
{
    // An Exec entry must name as many parameters as its function takes, or processing reports the
    // record as faulty. Secret has no flags and Camera is only visible, so both can be found by
    // name but neither counts as editable.
    Package.Class<ASampleRacer>("SampleRacer")
        .Property("WorldScale", &ASampleRacer::WorldScale, hv::EditAnywhere | hv::BlueprintReadOnly)
        .Property("Speed", &ASampleRacer::Speed, hv::EditAnywhere | hv::BlueprintReadWrite)
        .Property("Label", &ASampleRacer::Label, hv::EditAnywhere)
        .Property("Level", &ASampleRacer::Level, hv::EditAnywhere | hv::BlueprintReadOnly)
        .Property("Secret", &ASampleRacer::Secret, hv::PropertyNone, hv::MemberAccess::Private)
        .Property("Camera", &ASampleRacer::Camera, hv::VisibleAnywhere, hv::MemberAccess::Protected)
        .Exec("speed", &ASampleRacer::speed, {"Value"})
        .Exec("say", &ASampleRacer::say, {"Message"})
        .Exec("later", &ASampleRacer::later, {"Seconds", "Command"})
        .Exec("shared", &ASampleRacer::shared, {"Value"})
        .Exec("teleport", &ASampleRacer::teleport, {"X", "Y", "Z"})
        .Getter("GetDistance", &ASampleRacer::GetDistance)
        .Getter("GetJumpCount", &ASampleRacer::GetJumpCount)
        .Callable("ResetRun", &ASampleRacer::ResetRun);
}

const hv::CompiledInRecord GRecord(3, "/Script/SampleGame", &BuildRacer);
}
