/*
 * Works out sizes, positions and texts for the HUD as pure functions of their arguments, so they
 * can be called in any order. Lengths scale with a unit taken from the screen size and with the
 * player's size setting in per cent. The formatters that run each frame avoid printf on their
 * usual path and fall back to it for odd values. The loadout helpers share one set of chip bits:
 * ZvkBuildLoadoutChips makes the mask and ZvkModifierIconNames turns such a mask into texture
 * names.
 */
#include "Game/Hud/Instruments/ZvkHudLayout.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <limits>

double ZvkHudSizeOffset(double Unit, double Size)
{
    // Clamping would let a NaN through, so it is stopped here. For finite sizes, 150 at a unit of
    // 1 gives a push of 3, and 100 or less gives 0.
    if (!std::isfinite(Size))
        return 0.0;
    return std::max(Unit * 0.06 * (std::clamp(Size, 50.0, 250.0) - 100.0), 0.0);
}

double ZvkHudSizeScale(double Unit, double Size)
{
    return Unit * std::clamp(Size / 100.0, 0.8, 1.25);
}

double ZvkSpeedFontSize(int32_t Layout, double Unit, double Size)
{
    const double Base = Layout == ZvkSpeedometerFocus ? 28.0 : (Layout == ZvkSpeedometerCorner ? 64.0 : 88.0);
    return Base * Unit * Size / 100.0;
}

int32_t ZvkRoundSpeed(double Speed)
{
    if (!std::isfinite(Speed) || Speed < 0.0)
        return -1;
    // The cap comes before the cast, as converting a double beyond the int's range is undefined.
    return static_cast<int32_t>(std::min(std::floor(Speed + 0.5), 99999.0));
}

FZvkJumpSpeedRow ZvkLayoutJumpSpeedRow(int32_t Layout, double Width, double Height, double Size, const FZvkHudBox& NumberBox, double CellWidth,
                                       int32_t Count)
{
    const double U = std::min(Width / 480.0, Height / 1080.0);
    const double S = std::clamp(Size, 50.0, 180.0);
    const double E = ZvkHudSizeScale(U, S);
    FZvkJumpSpeedRow Row;
    Row.CellHeight = 28.0 * E;
    Row.CellWidth = CellWidth;
    Row.Gap = 10.0 * E;
    const double L = std::max(Width - 48.0 * U, 0.0);
    // n cells need n widths and n - 1 gaps, so the count that fits is (L + gap) / (cell + gap)
    // rounded down, reached here by doubling, rounding and halving. With L 432, cells of 50 and
    // gaps of 10, 884 / 60 - 0.5 rounds to 14 and gives 7 cells, 410 wide; an eighth would need
    // 470.
    const int32_t Halved = static_cast<int32_t>(std::rint((2.0 * L + 20.0 * E) / (CellWidth + 10.0 * E) - 0.5)) / 2;
    const int32_t Fits = std::min(std::max(1, Halved), 12);
    Row.Shown = std::max(std::min(Count, Fits), 0);
    Row.RowWidth = Row.Shown * CellWidth + (Row.Shown - 1) * Row.Gap;
    const double H = NumberBox.Bottom - NumberBox.Top;
    // Focus is placed from the screen's bottom edge, the other layouts from the number's box. The
    // cap used by Focus and Signal keeps the bottom of the cells at least 122 units above the
    // screen's bottom.
    if (Layout == ZvkSpeedometerFocus)
        Row.Y = std::min(Height - 122.0 * U - 28.0 * E, 0.4444 * S * U + Height - 62.0 * U - 0.36 * S * U - 0.88 * S * U - 14.14 * E);
    else
    {
        Row.Y = std::min(NumberBox.Top + 0.77 * H - 66.42 * E, NumberBox.Top + 0.24 * H - 29.56 * E);
        if (Layout == ZvkSpeedometerSignal)
            Row.Y = std::min(Row.Y, Height - 122.0 * U - 28.0 * E);
    }
    Row.X = Layout == ZvkSpeedometerCorner ? NumberBox.Right - Row.RowWidth : Width / 2.0 - Row.RowWidth / 2.0;
    // std::clamp needs its upper bound not below its lower one. The inner max ensures that for a
    // row wider than the screen, which then starts at the left margin.
    Row.X = std::clamp(Row.X, 24.0 * U, std::max(24.0 * U, Width - 24.0 * U - Row.RowWidth));
    return Row;
}

std::string ZvkFormatRunTimer(float Seconds)
{
    const float Clamped = std::max(Seconds, 0.0f);
    const float InMinutes = Clamped * 0.016666668f;
    // Past the int's range, or not a number, the minutes are the least int,
    // as the processor's conversion gives them.
    const int32_t Minutes = InMinutes < 2147483648.0f ? static_cast<int32_t>(InMinutes) : std::numeric_limits<int32_t>::min();
    // For 75.25 s the minutes are 1 and the rest is 15.25, which reads "01:15.250".
    const double Rest = static_cast<double>(Clamped - 60.0f * static_cast<float>(Minutes));
    char Text[48];
    // The timer runs every frame: the usual times skip printf's parsing.
    // to_chars rounds the exact binary value as printf does, so the text is
    // the same.
    if (Minutes >= 0 && !std::signbit(Rest) && Rest < 1000.0)
    {
        char* Out = Text;
        if (Minutes < 10)
            *Out++ = '0';
        Out = std::to_chars(Out, std::end(Text), Minutes).ptr;
        *Out++ = ':';
        // Eight characters are enough: a rest just under 1000 can round up to "1000.000".
        char Digits[8];
        const char* DigitsEnd = std::to_chars(Digits, std::end(Digits), Rest, std::chars_format::fixed, 3).ptr;
        Out = std::fill_n(Out, std::max<std::ptrdiff_t>(6 - (DigitsEnd - Digits), 0), '0');
        Out = std::copy(static_cast<const char*>(Digits), DigitsEnd, Out);
        return std::string(Text, Out);
    }
    std::snprintf(Text, sizeof(Text), "%02d:%06.3f", Minutes, Rest);
    return Text;
}

std::string ZvkFormatSpeedReadout(float Speed)
{
    const double Shown = std::max(static_cast<double>(Speed), 0.0);
    char Text[32];
    // Drawn every frame: to_chars rounds as printf does, without its parsing.
    const std::to_chars_result Written = std::to_chars(Text, std::end(Text) - 1, Shown, std::chars_format::fixed, 0);
    // The buffer was too short for the digits of a huge speed; snprintf then cuts the text instead
    // of failing. Halves go to the even number, so 320.5 reads "320" while ZvkRoundSpeed gives
    // 321.
    if (Written.ec == std::errc())
        return std::string(Text, Written.ptr);
    std::snprintf(Text, sizeof(Text), "%.0f", Shown);
    return Text;
}

std::string ZvkStatusDetail(const FZvkHudFrame& Frame)
{
    if (Frame.bNoclip)
        return "NOCLIP";
    // TAS wins over practice, and a TAS text alone is enough to show TAS. With no flag and no text
    // the result is empty.
    const char* Mode = Frame.bTas ? "TAS" : (Frame.bPractice ? "PRACTICE" : (!Frame.TasText.empty() ? "TAS" : ""));
    if (!Frame.TasText.empty())
        return std::string(Mode) + " \xC2\xB7 " + Frame.TasText;
    return Mode;
}

namespace
{
bool SameLetter(char A, char B)
{
    // toupper is undefined for negative values other than EOF, so a plain char above 127 has to
    // pass through unsigned char.
    return std::toupper(static_cast<unsigned char>(A)) == std::toupper(static_cast<unsigned char>(B));
}
}

bool ZvkContainsNoCase(std::string_view Text, std::string_view Part)
{
    // An empty Part is found in any text except an empty one, where begin and end are the same.
    return std::search(Text.begin(), Text.end(), Part.begin(), Part.end(), SameLetter) != Text.end();
}

bool ZvkEqualsNoCase(std::string_view A, std::string_view B)
{
    // The sizes are compared first because this form of std::equal reads B for as long as A lasts.
    return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(), SameLetter);
}

uint8_t ZvkBuildLoadoutChips(std::string_view LoadoutText)
{
    struct FChip
    {
        const char* Token;
        uint8_t Bit;
    };
    static constexpr std::array<FChip, 6> Chips = {{{"RL", 1}, {"PG", 2}, {"FJ", 4}, {"GL", 8}, {"HOOK", 16}, {"HS", 32}}};
    std::string Left(LoadoutText);
    for (char& C : Left)
        C = static_cast<char>(std::toupper(static_cast<unsigned char>(C)));
    uint8_t Bits = 0;
    for (const FChip& Chip : Chips)
    {
        const std::string Token = Chip.Token;
        // The search restarts at the front after each erase, since joining the two ends can form
        // the token again. "rlhook" loses RL and HOOK and gives 1 + 16 = 17; "RL+" leaves a "+"
        // and gives 0.
        for (size_t At = Left.find(Token); At != std::string::npos; At = Left.find(Token))
        {
            Left.erase(At, Token.size());
            Bits |= Chip.Bit;
        }
    }
    return Left.empty() ? Bits : 0;
}

std::vector<std::string> ZvkModifierIconNames(uint32_t ChipMask)
{
    struct FIcon
    {
        uint32_t Bit;
        const char* Name;
    };
    static constexpr std::array<FIcon, 6> Icons = {
        {{32, "T_Mod_hs_16"}, {1, "T_Mod_rl_16"}, {2, "T_Mod_pg_16"}, {4, "T_Mod_fj_16"}, {8, "T_Mod_gl_16"}, {16, "T_Mod_hook_16"}}};
    std::vector<std::string> Names;
    for (const FIcon& Icon : Icons)
        if (ChipMask & Icon.Bit)
            Names.emplace_back(Icon.Name);
    return Names;
}

int32_t ZvkSpeedLineCount(float Speed, float Strength)
{
    // The negated test also turns away a NaN speed.
    if (Strength <= 0.0f || !(Speed >= 220.0f))
        return 0;
    const float T = std::clamp((Speed - 220.0f) / 1100.0f, 0.0f, 1.0f);
    const float K = std::min(Strength, 3.0f);
    // At strength 1 this gives 5 lines at 220, 10 at 770 and 16 from 1320 on; strength 3 reaches
    // the cap of 48.
    return std::min(static_cast<int32_t>((11.0f * T + 5.0f) * K), ZvkMostSpeedLines);
}
