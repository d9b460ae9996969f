#include "Game/Hud/Drawing/ZvkHudSkin.h"

#include "Platform/Public/Services/ZvkPaths.h"

#include <map>

std::shared_ptr<hv::Texture> ZvkFindSkinTexture(const std::string& Name)
{
    return ZvkFindSkinTextureIn(hv::ZvkProjectContentDir(), Name);
}

std::shared_ptr<hv::Texture> ZvkFindSkinTextureIn(std::string_view ContentDir, const std::string& Name)
{
    static std::map<std::string, std::shared_ptr<hv::Texture>, std::less<>> Kept;
    // The folder is part of the key: a new project folder finds its own.
    std::string Key(ContentDir);
    Key += '\n';
    Key += Name;
    const auto [Found, bNew] = Kept.try_emplace(std::move(Key));
    if (bNew)
        Found->second = hv::LoadAsset<hv::Texture>("/Game/UI/Skin/" + Name + "." + Name);
    return Found->second;
}
