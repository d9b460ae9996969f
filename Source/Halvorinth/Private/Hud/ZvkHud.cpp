/*
 * Hands the class registry a builder that records AZvkHUD as transient and not placeable.
 */
#include "Hud/ZvkHud.h"

#include "ZvkClassRegistry.h"

namespace
{
void BuildHudRecord(hv::PackageBuilder& Package)
{
    Package.Class<AZvkHUD>("ZvkHUD").Flags(hv::ClassTransient | hv::ClassNotPlaceable);
}

const hv::CompiledInRecord GHudRecord(16, "/Script/Halvorinth", &BuildHudRecord);
}
