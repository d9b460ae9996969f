#include "HudDrawing/ZvkHudSkin.h"

#include "ZvkPaths.h"

#include <map>

std::shared_ptr<hv::Texture> ZvkFindSkinTexture(const std::string& Name)
{
    static std::map<std::string, std::shared_ptr<hv::Texture>, std::less<>> Kept;
    // The folder is part of the key: a new project folder finds its own.
    const auto [Found, bNew] = Kept.try_emplace(ZvkProjectContentDir() + '\n' + Name);
    if (bNew)
        Found->second = hv::LoadAsset<hv::Texture>("/Game/UI/Skin/" + Name + "." + Name);
    return Found->second;
}
