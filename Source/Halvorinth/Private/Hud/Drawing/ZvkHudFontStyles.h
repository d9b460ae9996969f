#pragma once

#include "Game/Hud/Public/ZvkHudFonts.h"
#include "Game/Kit/Public/Slots/ZvkUiFontFamilies.h"

#include <array>
#include <memory>

// The settings' fonts of the HUD's number styles: each style's face as a
// family of one typeface, "Default", made once and shared by every size.
// A face that does not load is not asked for again; the style then gives
// the widget layer's default font.
class FZvkHudFontStyleLoader
{
public:
    explicit FZvkHudFontStyleLoader(std::shared_ptr<IZvkFontFaceLoader> InFaces) : Faces(std::move(InFaces)) {}

    // The clamped style at Size points.
    FZvkFontInfo Load(int32_t Style, float Size);

private:
    struct FSlot
    {
        bool bTried = false;
        std::shared_ptr<const FZvkFontFamily> Family;
    };
    std::shared_ptr<IZvkFontFaceLoader> Faces;
    std::array<FSlot, ZvkHudFontStyleCount> Slots;
};

// The process's loader over the font files on disk.
FZvkFontInfo ZvkLoadHudFontStyle(int32_t Style, float Size);
