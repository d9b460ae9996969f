/*
 * Loads each number style's font face at most once and hands out the same family for every size,
 * through one loader shared by the process.
 */
#include "Game/Hud/Drawing/ZvkHudFontStyles.h"

#include <algorithm>

FZvkFontInfo FZvkHudFontStyleLoader::Load(int32_t Style, float Size)
{
    const int32_t Clamped = std::clamp(Style, 0, ZvkHudFontStyleCount - 1);
    FSlot& Slot = Slots[static_cast<size_t>(Clamped)];
    if (!Slot.bTried)
    {
        // Set before the load, so a failed face leaves Family null and later calls go straight to
        // the fallback.
        Slot.bTried = true;
        if (std::shared_ptr<const FZvkFontFace> Face = Faces->LoadFace(ZvkHudFontStylePath(Clamped)))
        {
            auto Family = std::make_shared<FZvkFontFamily>();
            Family->Name = ZvkHudFontStyleEntry(Clamped);
            Family->Default.push_back({"Default", std::move(Face)});
            Slot.Family = std::move(Family);
        }
    }
    if (Slot.Family)
        return {Slot.Family, "Default", Size};
    return {nullptr, "Regular", Size};
}

FZvkFontInfo ZvkLoadHudFontStyle(int32_t Style, float Size)
{
    static FZvkHudFontStyleLoader Loader(std::make_shared<FZvkFontFaceFiles>());
    return Loader.Load(Style, Size);
}
