#pragma once

#include "Platform/Public/World/ZvkAssets.h"

struct FZvkFontFamily;

#include <array>
#include <cstdint>
#include <memory>
#include <string>

// The eleven number fonts the speedometer and the timer choose from.
inline constexpr int32_t ZvkHudFontStyleCount = 11;

std::string ZvkHudFontStylePath(int32_t Style);
std::string ZvkHudFontStyleEntry(int32_t Style);

// A font of the face asset at the size; null for an empty path. The canvas
// draws a face without its own file in the platform's default font.
std::shared_ptr<hv::Font> ZvkMakeRuntimeFont(const std::string& FontFacePath, float Size);
// A font of the interface's Xolonium family (its "Bold" or "Regular" face)
// at the size; null without the family.
std::shared_ptr<hv::Font> ZvkMakeXoloniumFont(const std::shared_ptr<const FZvkFontFamily>& Family, bool bBold, float Size);

// The fonts every panel draws with.
struct FZvkHudFonts
{
    std::shared_ptr<hv::Font> DisplayFont;
    std::shared_ptr<hv::Font> HeadFont;
    std::shared_ptr<hv::Font> LabelFont;
    std::shared_ptr<hv::Font> SmallFont;
    std::shared_ptr<hv::Font> RaceFont;
    std::array<std::shared_ptr<hv::Font>, ZvkHudFontStyleCount> ReadoutFonts;
    // The LCD deck's labels (Xolonium Bold at 12) and LCD digits (at 28).
    std::shared_ptr<hv::Font> DeckLabelFont;
    std::shared_ptr<hv::Font> DeckValueFont;

    // The HUD's start-up set: the Xolonium family where the style set has
    // one (null: none), else the faces under /Game/UI, with the fallbacks
    // between them where one cannot be made.
    static FZvkHudFonts MakeDefault(const std::shared_ptr<const FZvkFontFamily>& Xolonium);
    // The readout font of a preference index; RaceFont outside the table.
    const std::shared_ptr<hv::Font>& Readout(int32_t Index) const;
};
