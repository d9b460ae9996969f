/*
 * Registers the trail and level classes as record 4, after the racer record whose Level property
 * refers to SampleLevel.
 */
#include "SampleGame.h"

#include "Platform/Public/Objects/ZvkClassRegistry.h"

namespace
{
void BuildLevel(hv::PackageBuilder& Package)
{
    Package.Class<USampleTrail>("SampleTrail").Flags(hv::ClassDefaultToInstanced);
    Package.Class<ASampleLevel>("SampleLevel").Property("MapFile", &ASampleLevel::MapFile, hv::EditAnywhere);
}

const hv::CompiledInRecord GRecord(4, "/Script/SampleGame", &BuildLevel);
}
