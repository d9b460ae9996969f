#include "OriginalMap/ZvkOriginalMapComponent.h"

#include "ZvkClassRegistry.h"

#include <cmath>

namespace
{
void BuildOriginalMapRecord(hv::PackageBuilder& Package)
{
    Package.Class<UZvkOriginalMapComponent>("ZvkOriginalMapComponent");
}

const hv::CompiledInRecord GOriginalMapRecord(19, "/Script/Halvorinth", &BuildOriginalMapRecord);
}

bool UZvkOriginalMapComponent::LoadForMap(const std::string& Path, float, std::string& OutError)
{
    bActive = false;
    OutError = "The original presentation of " + Path + " is not available in this build.";
    return false;
}

void UZvkOriginalMapComponent::SetGammaMultiplier(float Gamma)
{
    GammaMultiplier = std::isfinite(Gamma) ? std::fmin(std::fmax(Gamma, 0.5f), 2.0f) : 1.0f;
}
