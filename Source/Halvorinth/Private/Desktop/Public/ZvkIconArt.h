#pragma once

#include "Game/Kit/Public/Slots/ZvkUiImages.h"

#include <string>

// The desktop's icon names: 34 pixel icons drawn only at multiples of 12
// pixels, "logo" from the dial pictures, "m:" and a modifier key; any other
// name has no picture.
bool ZvkIsPixelIcon(const std::string& Name);
float ZvkIconDesiredSize(const std::string& Name, float Size);
// The skin texture of the icon at Pixels; empty when the name has none.
std::string ResolveIconTexture(const std::string& Name, int32_t Pixels);
// Paints the icon centred in Target's rectangle; the layer unchanged when
// nothing was drawn (unknown name, missing picture, empty room, clear tint).
int32_t ZvkPaintIcon(const std::string& Name, float Size, const FZvkPaintTarget& Target, int32_t Layer, const hv::LinearColor& Tint);

class FZvkDesktopIconArt final : public IZvkIconArt
{
public:
    float DesiredEdge(const std::string& Name, float Size) const override { return ZvkIconDesiredSize(Name, Size); }
    int32_t Paint(const std::string& Name, float Size, const FZvkPaintTarget& Target, int32_t Layer, const hv::LinearColor& Tint) override
    {
        return ZvkPaintIcon(Name, Size, Target, Layer, Tint);
    }
};

// Puts the desktop's artwork into the icon slot while it lives, and the
// null form back after.
class FZvkScopedDesktopIconArt
{
public:
    FZvkScopedDesktopIconArt();
    ~FZvkScopedDesktopIconArt();
    FZvkScopedDesktopIconArt(const FZvkScopedDesktopIconArt&) = delete;
    FZvkScopedDesktopIconArt& operator=(const FZvkScopedDesktopIconArt&) = delete;
};
