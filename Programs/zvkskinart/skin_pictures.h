#pragma once

#include "Platform/Render/ZvkImageFiles.h"

#include <string>
#include <vector>

namespace zvkskinart
{
struct SkinPicture
{
    // Under the content folder, without the extension: "UI/Skin/T_Grain".
    std::string Path;
    hv::Image Picture;
    // Written without an alpha channel.
    bool bOpaque = false;
};

// The pixel icons, "T_Px_<name>": 12-pixel drawings at twice their size.
std::vector<SkinPicture> PixelIcons();
// Dials, lamps, ping bars, caption buttons, shadows, grain, the modifier
// icons and the HUD's movement arrow.
std::vector<SkinPicture> DrawnPictures();
// The brand lockups of the About box and the sign-in window, and the boot
// screen's full-screen artwork; opaque.
std::vector<SkinPicture> BrandPictures();
// The character picker's portraits, 150 x 100; opaque.
std::vector<SkinPicture> CharacterPortraits();
}
