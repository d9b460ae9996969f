/*
 * Turns three-digit hex name colours into ones that stay readable, and finds a colour for a player
 * who has set none. A colour is brightened until its strongest channel is full, moved out of the
 * amber hues, blended towards white if it is still too dark, and rounded back to 4-bit channels.
 * Without a usable setting, the colours inside the name are tried, and after that a hash of the
 * name picks a preset. Between these steps an empty string means that there is no usable colour,
 * which is also how black is treated.
 */
#include "Game/Profile/Public/ZvkPlayerColor.h"

#include "Game/Profile/Public/ZvkNameCodes.h"
#include "Game/Profile/Public/ZvkProfileFields.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double LuminanceFloor = 0.28;

struct FChannels
{
    double R, G, B;
};

FChannels Channels(const FZvkNameColor& Color)
{
    return {Color.R / 15.0, Color.G / 15.0, Color.B / 15.0};
}

bool IsAmberHue(double Hue, double Saturation)
{
    // Hue is in degrees and the range is half open: 6 is amber and 50 is not, so
    // ZvkMakeNameColorReadable can use 50 as the way out on the yellow side.
    return Saturation >= 0.4 && Hue >= 6 && Hue < 50;
}

bool IsAmber(const FChannels& C)
{
    double Hue, Saturation;
    ZvkColorHueSaturation(C.R, C.G, C.B, Hue, Saturation);
    return IsAmberHue(Hue, Saturation);
}

double Luminance(const FChannels& C)
{
    return ZvkRelativeLuminance(C.R, C.G, C.B);
}

FChannels Blend(const FChannels& C, double Amount)
{
    // Moves each channel the same fraction of its way to 1: with Amount 0.5, 0.2 becomes 0.6.
    // Amount 1 gives white.
    return {C.R + (1 - C.R) * Amount, C.G + (1 - C.G) * Amount, C.B + (1 - C.B) * Amount};
}

uint8_t Quantised(double Channel)
{
    // Rounds to the nearest of 16 levels; the clamp keeps the cast in range for a channel slightly
    // outside 0 to 1.
    return static_cast<uint8_t>(std::clamp(std::floor(Channel * 15 + 0.5), 0.0, 15.0));
}

bool IsBlack(const FZvkNameColor& Color)
{
    return Color.R == 0 && Color.G == 0 && Color.B == 0;
}

std::string ReadableText(const FZvkReadableColor& Readable)
{
    return ZvkFormatNameColor({Readable.R, Readable.G, Readable.B});
}

// The colour text of a parsed, non-black colour made readable; empty else.
std::string ReadableTextOf(std::string_view Setting)
{
    FZvkNameColor Color;
    if (!ZvkParseNameColor(Setting, Color) || IsBlack(Color))
        return {};
    return ReadableText(ZvkMakeNameColorReadable(Color));
}

uint32_t Fnv1a(std::string_view Bytes)
{
    uint32_t Hash = 2166136261u;
    for (const char Byte : Bytes)
    {
        // The cast keeps bytes above 127 from being sign-extended where char is signed, which
        // would give another hash for the same name.
        Hash ^= static_cast<unsigned char>(Byte);
        Hash *= 16777619u;
    }
    return Hash;
}
}

bool ZvkParseNameColor(std::string_view Text, FZvkNameColor& OutColor)
{
    if (Text.size() != 3)
        return false;
    int32_t Values[3];
    for (size_t Channel = 0; Channel < 3; ++Channel)
        if ((Values[Channel] = ZvkHexDigitValue(static_cast<unsigned char>(Text[Channel]))) < 0)
            return false;
    // Written only after all three digits have passed, so a failed parse leaves OutColor as it
    // was.
    OutColor = {static_cast<uint8_t>(Values[0]), static_cast<uint8_t>(Values[1]), static_cast<uint8_t>(Values[2])};
    return true;
}

std::string ZvkFormatNameColor(const FZvkNameColor& Color)
{
    static constexpr char Digits[] = "0123456789abcdef";
    // The mask keeps the index inside the 16 digits even if a channel holds more than 15.
    return {Digits[Color.R & 15], Digits[Color.G & 15], Digits[Color.B & 15]};
}

std::string ZvkNormalizeNameColor(std::string_view Text)
{
    FZvkNameColor Color;
    return ZvkParseNameColor(Text, Color) ? ZvkFormatNameColor(Color) : std::string();
}

hv::Color ZvkNameColorToFColor(const FZvkNameColor& Color)
{
    // Multiplying by 17 repeats the hex digit: 8 becomes 136 (0x88) and 15 becomes 255.
    return {static_cast<uint8_t>(Color.R * 17), static_cast<uint8_t>(Color.G * 17), static_cast<uint8_t>(Color.B * 17), 255};
}

hv::LinearColor ZvkNameColorToLinear(std::string_view Text)
{
    FZvkNameColor Color;
    if (!ZvkParseNameColor(Text, Color))
        return {1.0f, 1.0f, 1.0f, 1.0f};
    const hv::Color Bytes = ZvkNameColorToFColor(Color);
    return ZvkSrgbToLinear(Bytes.R, Bytes.G, Bytes.B);
}

const std::vector<FZvkNameColorPreset>& ZvkNameColorPresets()
{
    // Order and count matter: ZvkNameColorPresetIndex returns positions in this list, and
    // ZvkAutoNameColor takes a hash modulo its size, so an edit here changes the automatic colours
    // of existing names.
    static const std::vector<FZvkNameColorPreset> Presets = {
        {"White", "fff"}, {"Sky", "0bf"},  {"Azure", "59f"}, {"Violet", "a7f"}, {"Magenta", "f3f"}, {"Pink", "f58"},
        {"Red", "f55"},   {"Gold", "fd0"}, {"Lime", "af3"},  {"Green", "0f0"},  {"Mint", "0f7"},    {"Aqua", "0fc"},
    };
    return Presets;
}

int32_t ZvkNameColorPresetIndex(std::string_view Text)
{
    const std::string Normal = ZvkNormalizeNameColor(Text);
    if (Normal.empty())
        return -1;
    const std::vector<FZvkNameColorPreset>& Presets = ZvkNameColorPresets();
    for (size_t Index = 0; Index < Presets.size(); ++Index)
        if (hv::ZvkEqualsIgnoreCase(Presets[Index].Color, Normal))
            return static_cast<int32_t>(Index);
    return -1;
}

void ZvkColorHueSaturation(double R, double G, double B, double& OutHue, double& OutSaturation)
{
    const double Max = std::max({R, G, B});
    const double Chroma = Max - std::min({R, G, B});
    double Saturation = Max > 0 ? Chroma / Max : 0;
    double Hue = 0;
    if (Chroma > 0)
    {
        // With red strongest the result lies between -60 and 60 and is negative when blue exceeds
        // green: (1, 0, 0.5) gives -30, which becomes 330 below.
        if (R == Max)
            Hue = 60 * std::fmod((G - B) / Chroma, 6.0);
        else if (G == Max)
            Hue = 60 * (B - R) / Chroma + 120;
        else
            Hue = 60 * (R - G) / Chroma + 240;
    }
    if (Hue < 0)
        Hue += 360;
    // Rounded so that a hue a hair off a boundary lands on it.
    Hue = std::floor(Hue * 1000000 + 0.5) / 1000000;
    Saturation = std::floor(Saturation * 1000000000 + 0.5) / 1000000000;
    // Rounding can lift 359.9999999 to 360, which is the same hue as 0.
    OutHue = Hue == 360 ? 0 : Hue;
    OutSaturation = Saturation;
}

double ZvkRelativeLuminance(double R, double G, double B)
{
    // Undoes the sRGB curve first, because the weights below apply to linear light. They add up to
    // 1, so white has luminance 1.
    auto Linear = [](double C) { return C <= 0.04045 ? C / 12.92 : std::pow((C + 0.055) / 1.055, 2.4); };
    return 0.2126 * Linear(R) + 0.7152 * Linear(G) + 0.0722 * Linear(B);
}

bool ZvkIsAmberNameColor(const FZvkNameColor& Color)
{
    return IsAmber(Channels(Color));
}

bool ZvkIsReadableNameColor(const FZvkNameColor& Color)
{
    return std::max({Color.R, Color.G, Color.B}) == 15 && !IsAmber(Channels(Color)) &&
           Luminance(Channels(Color)) >= LuminanceFloor;
}

FZvkNameColor ZvkNearestReadableNameColor(double R, double G, double B)
{
    // Built once, on the first call, by testing all 4096 colours against ZvkIsReadableNameColor.
    static const std::vector<FZvkNameColor> Candidates = [] {
        std::vector<FZvkNameColor> Readable;
        for (uint8_t Red = 0; Red < 16; ++Red)
            for (uint8_t Green = 0; Green < 16; ++Green)
                for (uint8_t Blue = 0; Blue < 16; ++Blue)
                    if (ZvkIsReadableNameColor({Red, Green, Blue}))
                        Readable.push_back({Red, Green, Blue});
        return Readable;
    }();
    FZvkNameColor Nearest{15, 15, 15};
    double Best = INFINITY;
    for (const FZvkNameColor& Candidate : Candidates)
    {
        const FChannels C = Channels(Candidate);
        const double Distance = (C.R - R) * (C.R - R) + (C.G - G) * (C.G - G) + (C.B - B) * (C.B - B);
        // The strict comparison keeps the first of equally near candidates, in red, green, blue
        // order. A NaN channel never compares as less, so white is returned then.
        if (Distance < Best)
        {
            Best = Distance;
            Nearest = Candidate;
        }
    }
    return Nearest;
}

FZvkReadableColor ZvkMakeNameColorReadable(const FZvkNameColor& Color)
{
    FZvkReadableColor Result;
    if (IsBlack(Color))
    {
        Result.bBlack = true;
        return Result;
    }
    // Black has returned above, so the divisor is at least 1. For (4, 2, 0) the scale is 3.75 and
    // the channels become 1, 0.5 and 0.
    const double Scale = 15.0 / std::max({Color.R, Color.G, Color.B});
    const FChannels Raw = Channels(Color);
    FChannels C{std::min(Raw.R * Scale, 1.0), std::min(Raw.G * Scale, 1.0), std::min(Raw.B * Scale, 1.0)};

    double Hue, Saturation;
    ZvkColorHueSaturation(C.R, C.G, C.B, Hue, Saturation);
    if (IsAmberHue(Hue, Saturation))
    {
        // Out to red below the middle of amber, to yellow above it; value 1.
        const double NewHue = Hue < 25 ? 0 : 50;
        // This is the HSV conversion for value 1 and a hue from 0 to 60. (1, 0.5, 0) has hue 30
        // and saturation 1, so it moves to hue 50 and green rises to about 0.83.
        C = {1, 1 - Saturation * (1 - NewHue / 60), 1 - Saturation};
        Result.bHueMoved = true;
    }

    if (Luminance(C) < LuminanceFloor)
    {
        // Bisects for the smallest blend that reaches the floor. Low stays too dark and High,
        // which starts at white, stays bright enough, so High is the one to use afterwards.
        double Low = 0, High = 1;
        for (int Step = 0; Step < 48; ++Step)
        {
            const double Mid = (Low + High) / 2;
            (Luminance(Blend(C, Mid)) >= LuminanceFloor ? High : Low) = Mid;
        }
        C = Blend(C, High);
    }

    const FZvkNameColor Quantum{Quantised(C.R), Quantised(C.G), Quantised(C.B)};
    // Rounding to 16 levels can drop a colour below the floor or back into amber, so the rounded
    // colour is tested again and replaced by the nearest readable one if it fails.
    const FZvkNameColor Final = ZvkIsReadableNameColor(Quantum) ? Quantum : ZvkNearestReadableNameColor(C.R, C.G, C.B);
    Result.R = Final.R;
    Result.G = Final.G;
    Result.B = Final.B;
    return Result;
}

std::string ZvkResolveNameColorSetting(std::string_view Setting)
{
    const std::string Text = ZvkTrimmed(Setting);
    if (hv::ZvkEqualsIgnoreCase(Text, "auto"))
        return "auto";
    const std::string Readable = ReadableTextOf(Text);
    // Text that does not parse and black both end as "auto", so the result is either "auto" or a
    // readable three-digit colour.
    return Readable.empty() ? std::string("auto") : Readable;
}

std::string ZvkReadableNameColor(std::string_view Setting)
{
    return ReadableTextOf(Setting);
}

bool ZvkDominantNameColor(std::string_view Name, FZvkNameColor& OutColor)
{
    // The negative default colour is a marker: a run that still carries it has an alpha below 0
    // and is skipped.
    for (const FZvkColorRun& Run : ZvkSplitNameRuns(Name, {-1.0f, -1.0f, -1.0f, -1.0f}))
    {
        FZvkNameColor Color;
        if (Run.Color.A < 0 || !ZvkParseNameColor(ZvkNameColorCode(Run.Color).substr(2), Color) || IsBlack(Color))
            continue;
        const FChannels C = Channels(Color);
        double Hue, Saturation;
        ZvkColorHueSaturation(C.R, C.G, C.B, Hue, Saturation);
        // Greyish runs are passed over: (15, 11, 11) has saturation 0.27 and is skipped, while
        // (15, 10, 10) has 0.33 and is taken.
        if (Saturation < 0.3)
            continue;
        OutColor = Color;
        return true;
    }
    return false;
}

std::string ZvkAutoNameColor(std::string_view Name)
{
    FZvkNameColor Color;
    if (ZvkDominantNameColor(Name, Color))
    {
        const FZvkReadableColor Readable = ZvkMakeNameColorReadable(Color);
        if (!Readable.bBlack)
            return ReadableText(Readable);
    }
    const std::vector<FZvkNameColorPreset>& Presets = ZvkNameColorPresets();
    // The hash is taken after the name codes are stripped, and the same stripped name lands on the
    // same preset in each session.
    return Presets[Fnv1a(ZvkStripNameCodes(ZvkPlainName(Name))) % Presets.size()].Color;
}

std::string ZvkEffectiveNameColor(std::string_view Setting, std::string_view Name)
{
    const std::string Resolved = ZvkResolveNameColorSetting(Setting);
    return Resolved == "auto" ? ZvkAutoNameColor(Name) : Resolved;
}

std::string ZvkReadableOrAutoNameColor(std::string_view Setting, std::string_view Name)
{
    // The setting is not trimmed here, unlike in ZvkEffectiveNameColor. "auto" has four
    // characters, fails the parse and so leads to the automatic colour.
    const std::string Readable = ReadableTextOf(Setting);
    return Readable.empty() ? ZvkAutoNameColor(Name) : Readable;
}
