/*
 * Turns a surface's colour text into linear light. The text is first normalised to "default" or
 * six hex digits; "default" picks a fixed colour by surface, and digits are split into three bytes
 * that are looked up in a table. The hex helpers check nothing and depend on that first step.
 */
#include "Game/Figures/Look/ZvkSurfaceLinearColors.h"

#include "Game/Profile/Public/ZvkSurfaceColors.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <array>
#include <cmath>

namespace
{
std::array<float, 256> BuildSrgbTable()
{
    std::array<float, 256> Table{};
    for (int Value = 0; Value < 256; ++Value)
    {
        const double Encoded = Value / 255.0;
        // 0.04045 is about 10.3/255, so bytes 0 to 10 take the linear part and 11 upwards the
        // power curve.
        Table[Value] = static_cast<float>(Encoded <= 0.04045 ? Encoded / 12.92 : std::pow((Encoded + 0.055) / 1.055, 2.4));
    }
    return Table;
}

int HexValue(char Digit)
{
    // Letters must be lower case: 'f' gives 15, but 'F' would give -17.
    return Digit <= '9' ? Digit - '0' : Digit - 'a' + 10;
}

uint8_t HexByte(const std::string& Digits, size_t At)
{
    return static_cast<uint8_t>(HexValue(Digits[At]) * 16 + HexValue(Digits[At + 1]));
}
}

float ZvkSrgbByteToLinear(uint8_t Value)
{
    // Built once, on the first call. A byte index cannot leave its 256 entries.
    static const std::array<float, 256> Table = BuildSrgbTable();
    return Table[Value];
}

hv::LinearColor ZvkDefaultSurfaceColor(int Surface)
{
    switch (Surface)
    {
    case 0:
        return {0.0216f, 0.0234f, 0.0279f, 1.0f};
    case 1:
        return {0.0384f, 0.0416f, 0.0496f, 1.0f};
    case 2:
        return {0.005f, 0.006f, 0.008f, 1.0f};
    default:
        return {0.0f, 0.0f, 0.0f, 1.0f};
    }
}

hv::LinearColor ZvkSurfaceColorToLinear(int Surface, std::string_view Text)
{
    const std::string Normal = ZvkNormalizeSurfaceColor(std::string(Text));
    if (hv::ZvkEqualsIgnoreCase(Normal, "default"))
    {
        return ZvkDefaultSurfaceColor(Surface);
    }
    return {ZvkSrgbByteToLinear(HexByte(Normal, 0)), ZvkSrgbByteToLinear(HexByte(Normal, 2)),
            ZvkSrgbByteToLinear(HexByte(Normal, 4)), 1.0f};
}
