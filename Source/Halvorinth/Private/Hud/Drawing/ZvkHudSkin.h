#pragma once

#include "Platform/Public/World/ZvkAssets.h"

#include <memory>
#include <string>
#include <string_view>

// A skin texture of /Game/UI/Skin by name; null when the content lacks it.
// Found once for the process's content folder and kept, found or missing,
// as the engine keeps a loaded asset: the HUD holds its icons for a frame
// only, and the registry lets an asset go with its last holder, so each
// frame would read the file, decode it and upload it again.
std::shared_ptr<hv::Texture> ZvkFindSkinTexture(const std::string& Name);
// The same for the content folder given (ZvkProjectContentDir's answer),
// for finding several textures with one look at the folder.
std::shared_ptr<hv::Texture> ZvkFindSkinTextureIn(std::string_view ContentDir, const std::string& Name);
