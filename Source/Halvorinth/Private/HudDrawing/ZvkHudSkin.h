#pragma once

#include "ZvkAssets.h"

#include <memory>
#include <string>

// A skin texture of /Game/UI/Skin by name; null when the content lacks it.
std::shared_ptr<hv::Texture> ZvkFindSkinTexture(const std::string& Name);
