/*
 * Works out labels, visible regions and colour changes for the picker as plain functions without
 * state. Bit N of a mask stands for region N, and colours travel as texts in which "default" means
 * the material's own.
 */
#include "Game/Chat/SuitFinish/ZvkSuitFinishRules.h"

#include "Game/Figures/Public/ZvkSurfaceLinearColors.h"
#include "Game/Profile/Public/ZvkNameCodes.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <cstdio>

namespace
{
constexpr int32_t AndroidMask = 7;
constexpr int32_t RelayMask = 3;

// Anything but 0 and 1 lands on the visor, so callers clamp the region first.
std::string& Field(FZvkSurfaceColors& Colors, int32_t Region)
{
    return Region == 0 ? Colors.fabric : Region == 1 ? Colors.armor : Colors.visor;
}

bool IsDefaultText(const std::string& Text) { return hv::ZvkEqualsIgnoreCase(Text, "default"); }
}

std::string ZvkSuitRegionLabel(int32_t Mask, int32_t Region)
{
    if (Region == 0)
        return "Suit";
    return Mask == AndroidMask && Region == 1 ? "Joints" : "Glow";
}

// The range test guards the shift. Mask 3 has no bit 4, so region 2 is not shown.
bool ZvkSuitRegionShown(int32_t Mask, int32_t Region) { return Region >= 0 && Region <= 2 && (Mask & (1 << Region)) != 0; }

int32_t ZvkSuitRegionFor(int32_t Mask, int32_t Wanted)
{
    const int32_t Region = std::clamp(Wanted, 0, 2);
    if (ZvkSuitRegionShown(Mask, Region))
        return Region;
    for (int32_t Each = 0; Each < 3; ++Each)
        if (ZvkSuitRegionShown(Mask, Each))
            return Each;
    return Region;
}

hv::LinearColor ZvkSuitRegionStartColor(int32_t Mask, int32_t Region, const FZvkSurfaceColors& Colors)
{
    // Copied because Field hands out a mutable reference.
    FZvkSurfaceColors Copy = Colors;
    const std::string& Text = Field(Copy, std::clamp(Region, 0, 2));
    if (IsDefaultText(Text) && Mask == RelayMask && Region == 1)
        return {0.08f, 0.8f, 1.0f, 1.0f};
    if (IsDefaultText(Text) && Mask == AndroidMask && Region == 2)
        return {0.35f, 0.06f, 1.0f, 1.0f};
    return ZvkSurfaceColorToLinear(Region, Text);
}

FZvkColor8 ZvkSuitLinearToColor8(const hv::LinearColor& Linear)
{
    // Clamped before narrowing, since 256 would otherwise wrap to 0.
    auto Byte = [](float Channel) { return static_cast<uint8_t>(std::clamp(ZvkLinearToSrgb8(Channel), 0, 255)); };
    return {Byte(Linear.R), Byte(Linear.G), Byte(Linear.B), 255};
}

std::string ZvkSuitColorText(FZvkColor8 Color)
{
    // Eight digits and the terminator. (255, 128, 0, 255) prints "ff8000ff", of which the first
    // six are kept.
    char Digits[9];
    std::snprintf(Digits, sizeof Digits, "%02x%02x%02x%02x", Color.R, Color.G, Color.B, Color.A);
    return std::string(Digits, 6);
}

std::optional<FZvkSurfaceColors> ZvkSuitColorsWithRegion(const FZvkSurfaceColors& Current, int32_t Region, const std::string& Text)
{
    // A text that turns into "default" without having said so counts as no colour and is refused,
    // so bad input cannot reset a region.
    const std::string Normal = ZvkNormalizeSurfaceColor(Text);
    if (IsDefaultText(Normal) && !IsDefaultText(Text))
        return std::nullopt;
    FZvkSurfaceColors Changed = Current;
    Field(Changed, std::clamp(Region, 0, 2)) = Normal;
    if (Changed.Equals(Current))
        return std::nullopt;
    return Changed;
}

bool ZvkIsOriginalFinish(const FZvkSurfaceColors& Colors) { return Colors.Equals(FZvkSurfaceColors{}); }
