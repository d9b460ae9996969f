/*
 * Strips colour codes from a name and vets a three-digit hex colour. Both jobs read digits through
 * HexValue, whose -1 marks a character that is no hex digit. The colour check scales each digit to
 * 0..1, then tests brightness, hue and luminance.
 */
#include "ZvkPlayerNames.h"

#include "ZvkAsciiText.h"
#include "ZvkProfileFields.h"

#include <algorithm>
#include <cmath>

namespace
{
int HexValue(char C)
{
    if (C >= '0' && C <= '9')
        return C - '0';
    C = ZvkLowerAsciiChar(C);
    return C >= 'a' && C <= 'f' ? C - 'a' + 10 : -1;
}

// Undoes the sRGB curve, because the luminance weights in IsReadable apply to linear light.
double Linearised(double Channel)
{
    return Channel <= 0.04045 ? Channel / 12.92 : std::pow((Channel + 0.055) / 1.055, 2.4);
}

// Saturation of at least 0.4 with a hue from 6 up to 50 degrees.
bool IsAmber(double R, double G, double B)
{
    const double Max = std::max({R, G, B});
    const double Chroma = Max - std::min({R, G, B});
    // Black is caught by the first test, before the division by Max; greys have no chroma and fall
    // out here too.
    if (Max <= 0 || Chroma / Max < 0.4 || Chroma <= 0)
        return false;
    double Hue;
    if (Max == R)
        Hue = 60 * std::fmod((G - B) / Chroma, 6.0);
    else if (Max == G)
        Hue = 60 * (B - R) / Chroma + 120;
    else
        Hue = 60 * (R - G) / Chroma + 240;
    // fmod keeps the sign, so a red leaning to blue starts negative: "f08" gives -32, then 328.
    // "f80" gives 32 and is amber.
    if (Hue < 0)
        Hue += 360;
    return Hue >= 6 && Hue < 50;
}

bool IsReadable(int R, int G, int B)
{
    const double Red = R / 15.0, Green = G / 15.0, Blue = B / 15.0;
    const double Luminance = 0.2126 * Linearised(Red) + 0.7152 * Linearised(Green) + 0.0722 * Linearised(Blue);
    // "0f0" passes with luminance 0.7152; "00f" fails with 0.0722.
    return std::max({R, G, B}) == 15 && !IsAmber(Red, Green, Blue) && Luminance >= 0.28;
}
}

std::string ZvkPlainName(std::string_view Name)
{
    std::string Plain;
    for (size_t At = 0; At < Name.size(); ++At)
    {
        if (Name[At] == '^' && At + 1 < Name.size())
        {
            const char Next = Name[At + 1];
            if (Next >= '0' && Next <= '7')
            {
                ++At;
                continue;
            }
            if ((Next == 'x' || Next == 'X') && At + 4 < Name.size() && HexValue(Name[At + 2]) >= 0 &&
                HexValue(Name[At + 3]) >= 0 && HexValue(Name[At + 4]) >= 0)
            {
                At += 4;
                continue;
            }
            // Skips one caret of the pair and copies the other, so "^^1" becomes "^1" and the
            // digit stays as text.
            if (Next == '^')
                ++At;
        }
        Plain += Name[At];
    }
    return Plain.find_first_not_of(" \t") == std::string::npos ? std::string("Runner") : Plain;
}

std::string ZvkResolveNameColorSetting(std::string_view Setting)
{
    const std::string Text = ZvkTrimmed(Setting);
    if (Text.size() != 3)
        return "auto";
    const int R = HexValue(Text[0]), G = HexValue(Text[1]), B = HexValue(Text[2]);
    if (R < 0 || G < 0 || B < 0 || !IsReadable(R, G, B))
        return "auto";
    return ZvkLowerAscii(Text);
}
