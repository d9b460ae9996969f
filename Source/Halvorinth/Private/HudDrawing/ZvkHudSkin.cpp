#include "HudDrawing/ZvkHudSkin.h"

std::shared_ptr<hv::Texture> ZvkFindSkinTexture(const std::string& Name)
{
    return hv::LoadAsset<hv::Texture>("/Game/UI/Skin/" + Name + "." + Name);
}
