#pragma once

#include <memory>
#include <string>

namespace hv
{
class MaterialInterface;
}

// The material at Path, else Fallback, else the engine's default surface
// when bEngineDefault is set.
std::shared_ptr<hv::MaterialInterface> ZvkLoadMaterialOr(const std::string& Path, const std::shared_ptr<hv::MaterialInterface>& Fallback,
                                                         bool bEngineDefault);
