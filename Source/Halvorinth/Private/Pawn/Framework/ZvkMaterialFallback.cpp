/*
 * Loads a material by path and, when that gives nothing, returns the caller's fallback or, only if
 * asked and no fallback was passed, the engine's default surface; the result can still be null.
 */
#include "Game/Pawn/Public/ZvkMaterialFallback.h"

#include "Platform/Public/World/ZvkAssets.h"

namespace
{
constexpr const char* EngineDefaultSurface = "/Game/Materials/M_DefaultSurface.M_DefaultSurface";
}

std::shared_ptr<hv::MaterialInterface> ZvkLoadMaterialOr(const std::string& Path, const std::shared_ptr<hv::MaterialInterface>& Fallback,
                                                         bool bEngineDefault)
{
    if (std::shared_ptr<hv::MaterialInterface> Loaded = hv::LoadAsset<hv::MaterialInterface>(Path))
        return Loaded;
    if (Fallback || !bEngineDefault)
        return Fallback;
    return hv::LoadAsset<hv::MaterialInterface>(EngineDefaultSurface);
}
