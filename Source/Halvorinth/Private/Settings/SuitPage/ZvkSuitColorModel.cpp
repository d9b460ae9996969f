/*
 * Words the palette's choice line, its note and its refusals, checks typed hex text, and computes
 * the colours of the grid. The functions keep no state: each answer follows from the arguments and
 * the shared name-colour helpers. Grid colours go from hue and saturation to 4-bit channels, and
 * the reserved test reads that rounded result, so the hatching judges the very code a click hands
 * over.
 */
#include "Game/Settings/SuitPage/ZvkSuitColorModel.h"

#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace
{
constexpr const char* Dot = "  \xC2\xB7  ";

// Halves round up: 0.5 gives floor(7.5 + 0.5) = 8, which is why 30 degrees at full saturation
// reads f80.
uint8_t Nibble(double Channel)
{
    return static_cast<uint8_t>(std::clamp(static_cast<int32_t>(std::floor(Channel * 15.0 + 0.5)), 0, 15));
}

FZvkNameColor FromHsv(double Hue, double Saturation, double Value)
{
    // For 30 degrees at saturation 0.8, C is 0.8, X is 0.4 and M is 0.2; the channels 1.0, 0.6 and
    // 0.2 round to f93.
    const double C = Value * Saturation;
    const double H = std::fmod(Hue, 360.0) / 60.0;
    const double X = C * (1.0 - std::fabs(std::fmod(H, 2.0) - 1.0));
    double R = 0.0, G = 0.0, B = 0.0;
    switch (static_cast<int32_t>(H))
    {
    case 0: R = C; G = X; break;
    case 1: R = X; G = C; break;
    case 2: G = C; B = X; break;
    case 3: G = X; B = C; break;
    case 4: R = X; B = C; break;
    default: R = C; B = X; break;
    }
    const double M = Value - C;
    return {Nibble(R + M), Nibble(G + M), Nibble(B + M)};
}
}

std::string ZvkSuitChoiceText(std::string_view Setting, bool bCustom, std::string_view PlayerName)
{
    // Tested before bCustom, so opening the custom area while on auto still reads Auto.
    if (hv::ZvkEqualsIgnoreCase(Setting, "auto"))
        return std::string("Auto") + Dot + "from your name" + Dot + ZvkAutoNameColor(PlayerName);
    const int32_t Preset = ZvkNameColorPresetIndex(Setting);
    if (!bCustom && Preset >= 0)
    {
        const FZvkNameColorPreset& Row = ZvkNameColorPresets()[static_cast<size_t>(Preset)];
        return std::string(Row.Name) + Dot + Row.Color;
    }
    return std::string("Custom") + Dot + std::string(Setting);
}

std::string ZvkSuitColorNote(std::string_view Setting, std::string_view LastEntered, std::string_view PlayerName)
{
    FZvkNameColor Colour;
    // An entered colour wins over the name: 000 is stored as auto, yet the note must speak of
    // black.
    if (hv::ZvkEqualsIgnoreCase(Setting, "auto") && LastEntered.empty())
    {
        if (!ZvkDominantNameColor(PlayerName, Colour))
            return {};
    }
    else if (!ZvkParseNameColor(LastEntered, Colour))
        return {};
    const FZvkReadableColor Readable = ZvkMakeNameColorReadable(Colour);
    if (Readable.bBlack)
        return "Black gives no light, so it is Auto";
    if (Readable.R == Colour.R && Readable.G == Colour.G && Readable.B == Colour.B)
        return {};
    // A colour both moved and brightened gets this sentence alone.
    if (Readable.bHueMoved)
        return "Adjusted so it never looks like your ghost";
    return "Brightened so it stays visible";
}

EZvkSuitHexCheck ZvkCheckSuitHex(std::string_view Text)
{
    if (Text.empty())
        return EZvkSuitHexCheck::Empty;
    // Digits are checked before length, so "f d" is NotHex despite its three characters. The cast
    // matters because isxdigit is undefined for negative char values.
    if (!std::all_of(Text.begin(), Text.end(), [](char Each) { return std::isxdigit(static_cast<unsigned char>(Each)) != 0; }))
        return EZvkSuitHexCheck::NotHex;
    return Text.size() == 3 ? EZvkSuitHexCheck::Colour : EZvkSuitHexCheck::WrongLength;
}

std::string ZvkSuitHexError(EZvkSuitHexCheck Check)
{
    switch (Check)
    {
    case EZvkSuitHexCheck::NotHex:
        return "Only 0 to 9 and a to f; the colour stays as it was.";
    case EZvkSuitHexCheck::WrongLength:
        return "Three digits, one each for red, green and blue; the colour stays as it was.";
    default:
        return {};
    }
}

FZvkNameColor ZvkSuitPaletteCell(int32_t Column, int32_t Row)
{
    const int32_t C = std::clamp(Column, 0, ZvkSuitPaletteColumns - 1);
    const int32_t R = std::clamp(Row, 0, ZvkSuitPaletteRows - 1);
    if (R == ZvkSuitPaletteRows - 1)
    {
        // Greys from white down, in twelve steps of the 4-bit scale.
        const uint8_t Level = Nibble(1.0 - static_cast<double>(C) / 15.0);
        // Column 11 gives 1 - 11/15 = 4/15, so level 4 and the grey 444.
        return {Level, Level, Level};
    }
    // One entry for each row above the greys; another hue row needs another entry, or R indexes
    // past the end.
    static constexpr double Saturations[] = {1.0, 0.8, 0.6, 0.4, 0.2};
    return FromHsv(30.0 * C, Saturations[R], 1.0);
}

bool ZvkIsSuitPaletteCellReserved(int32_t Column, int32_t Row)
{
    return ZvkIsAmberNameColor(ZvkSuitPaletteCell(Column, Row));
}
