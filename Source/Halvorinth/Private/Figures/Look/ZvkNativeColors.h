#pragma once

#include "Game/Profile/Public/ZvkSurfaceColors.h"
#include "Platform/Public/World/ZvkAssets.h"

#include <string_view>

// A native character's colour material from normalised suit colours: suit
// and joints from the fabric and armor, the glow from the visor (android)
// or the armor (every other character), each character's own glow for
// "default".
void ZvkWriteNativeColors(hv::MaterialInstanceDynamic& Material, const FZvkSurfaceColors& Normalised, std::string_view CharacterId);
