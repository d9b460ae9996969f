#pragma once

#include "Platform/Public/World/ZvkMath.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A player's colour lights the suit, goes to servers with the name and
// tags other racers. It stays readable on dark scenes and out of amber,
// which only ghosts wear.

// Four bits per channel; text form "%x%x%x", red first.
struct FZvkNameColor
{
    uint8_t R = 0;
    uint8_t G = 0;
    uint8_t B = 0;
    friend bool operator==(const FZvkNameColor&, const FZvkNameColor&) = default;
};

struct FZvkReadableColor
{
    uint8_t R = 0;
    uint8_t G = 0;
    uint8_t B = 0;
    bool bBlack = false;    // black gives no light: nothing can be made of it
    bool bHueMoved = false; // moved out of the ghosts' amber
};

struct FZvkNameColorPreset
{
    const char* Name;
    const char* Color;
};

// Exactly three hex digits, no blanks.
bool ZvkParseNameColor(std::string_view Text, FZvkNameColor& OutColor);
std::string ZvkFormatNameColor(const FZvkNameColor& Color);
// Empty when the text is not a colour.
std::string ZvkNormalizeNameColor(std::string_view Text);
hv::Color ZvkNameColorToFColor(const FZvkNameColor& Color);
// Opaque white when the text is not a colour.
hv::LinearColor ZvkNameColorToLinear(std::string_view Text);

// The twelve presets, each readable.
const std::vector<FZvkNameColorPreset>& ZvkNameColorPresets();
// -1 when the text is not a colour or no preset has it.
int32_t ZvkNameColorPresetIndex(std::string_view Text);

// HSV hue in degrees (0 up to 360) and saturation of channels 0 to 1.
void ZvkColorHueSaturation(double R, double G, double B, double& OutHue, double& OutSaturation);
// WCAG 2 relative luminance of sRGB channels 0 to 1.
double ZvkRelativeLuminance(double R, double G, double B);
// Saturation at least 0.4 with a hue from 6 up to 50 degrees.
bool ZvkIsAmberNameColor(const FZvkNameColor& Color);
// Brightest channel full, not amber, luminance at least 0.28.
bool ZvkIsReadableNameColor(const FZvkNameColor& Color);
// The readable colour nearest to channels 0 to 1.
FZvkNameColor ZvkNearestReadableNameColor(double R, double G, double B);
// Brightened to full value, moved out of amber and lightened to the
// luminance floor as needed.
FZvkReadableColor ZvkMakeNameColorReadable(const FZvkNameColor& Color);

// "auto" or a readable colour text; blanks around the setting are allowed.
std::string ZvkResolveNameColorSetting(std::string_view Setting);
// The readable form of a colour setting; empty for black or no colour.
std::string ZvkReadableNameColor(std::string_view Setting);
// The first saturated colour among the name's codes.
bool ZvkDominantNameColor(std::string_view Name, FZvkNameColor& OutColor);
// The colour "auto" stands for: the name's own colour made readable, else a
// preset picked by a hash of the plain name.
std::string ZvkAutoNameColor(std::string_view Name);
std::string ZvkEffectiveNameColor(std::string_view Setting, std::string_view Name);
// A colour setting that is not black, made readable; else the auto colour.
std::string ZvkReadableOrAutoNameColor(std::string_view Setting, std::string_view Name);
