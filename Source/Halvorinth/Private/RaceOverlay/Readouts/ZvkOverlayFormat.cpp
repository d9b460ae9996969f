/*
 * Makes the short texts of the overlay and board from raw seconds, counts, dates and modifier
 * strings, and picks the map clock's colour. Countdown texts go through ZvkCountdownSeconds, which
 * rounds up, while board times round to the nearest millisecond and played hours round down. The
 * number formatters check for non-finite input and cap large values before casting, because
 * converting a double that doesn't fit in long long is undefined.
 */
#include "Game/RaceOverlay/Public/ZvkOverlayFormat.h"

#include "Game/RaceOverlay/Readouts/ZvkOverlayColors.h"
#include "Platform/Public/Services/ZvkDateTime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
// Stands in for a date or number that can't be shown.
constexpr const char* NoValue = "\xE2\x80\x94";

// The arguments are long long, so a format must use %lld for each; ones it doesn't name are
// ignored, as with the plain minutes text.
std::string Printed(const char* Format, long long A, long long B, long long C = 0)
{
    char Text[64];
    std::snprintf(Text, sizeof Text, Format, A, B, C);
    return Text;
}

// The search resumes at the place of the cut, where the following text has moved down. Piece must
// not be empty, or the loop would find it for ever.
void RemoveAll(std::string& Text, std::string_view Piece)
{
    for (size_t At = Text.find(Piece); At != std::string::npos; At = Text.find(Piece, At))
        Text.erase(At, Piece.size());
}
}

long long ZvkCountdownSeconds(double Seconds)
{
    if (!std::isfinite(Seconds) || Seconds <= 0.0)
        return 0;
    // Rounding up keeps 1 on show until time has run out: 0.2 gives 1, and 0 comes only at the
    // end.
    return static_cast<long long>(std::ceil(std::min(Seconds, 1e15)));
}

std::string ZvkFormatClock(double Seconds)
{
    const long long S = ZvkCountdownSeconds(Seconds);
    // The test uses the rounded seconds, so 3599.5 becomes 3600 and reads "1:00:00", not "60:00".
    if (S < 3600)
        return Printed("%lld:%02lld", S / 60, S % 60);
    return Printed("%lld:%02lld:%02lld", S / 3600, (S / 60) % 60, S % 60);
}

std::string ZvkFormatBoardDate(std::string_view Text)
{
    static const char* const Months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    hv::FZvkDateTime Time;
    if (Text.empty() || !hv::FZvkDateTime::ParseIso8601(Text, Time))
        return NoValue;
    const hv::FZvkCivilTime Civil = Time.ToCivil();
    // Keeps the index into Months within 0 to 11 whatever the conversion gave.
    const int32_t Month = std::clamp(Civil.Month, 1, 12);
    char Made[48];
    std::snprintf(Made, sizeof Made, "%s %d, %d", Months[Month - 1], Civil.Day, Civil.Year);
    return Made;
}

std::string ZvkFormatHoursMinutes(double Seconds)
{
    // The factor is one sixtieth, and part minutes are dropped: 3725 s is 62 minutes, shown as "1h
    // 02m", and 59 s is "0m".
    const long long Minutes =
        std::isfinite(Seconds) && Seconds > 0.0 ? static_cast<long long>(std::floor(std::min(Seconds, 1e12) * 0.016666666666666666)) : 0;
    if (Minutes > 59)
        return Printed("%lldh %02lldm", Minutes / 60, Minutes % 60);
    return Printed("%lldm", Minutes, 0);
}

std::string ZvkFormatBoardNumber(double Value)
{
    if (!std::isfinite(Value) || Value < 0.0)
        return NoValue;
    const std::string Digits = std::to_string(static_cast<long long>(std::floor(std::min(Value, 1e12) + 0.5)));
    std::string Grouped;
    for (size_t Index = 0; Index < Digits.size(); ++Index)
    {
        // A comma goes in wherever the digits still to come make whole groups of three. For
        // 1234567 that is before index 1 and index 4, giving "1,234,567".
        if (Index > 0 && (Digits.size() - Index) % 3 == 0)
            Grouped += ',';
        Grouped += Digits[Index];
    }
    return Grouped;
}

std::string ZvkFormatBoardTime(double Seconds)
{
    if (!std::isfinite(Seconds) || Seconds < 0.0)
        Seconds = 0.0;
    // Rounded before the minute test, so 59.9996 s becomes 60000 ms and reads "1:00.000" instead
    // of "60.000".
    const long long Ms = static_cast<long long>(std::floor(std::min(Seconds, 1e12) * 1000.0 + 0.5));
    if (Ms < 60000)
        return Printed("%lld.%03lld", Ms / 1000, Ms % 1000);
    return Printed("%lld:%02lld.%03lld", Ms / 60000, Ms / 1000 - (Ms / 60000) * 60, Ms % 1000);
}

hv::LinearColor ZvkMapClockColor(double Seconds)
{
    static const hv::LinearColor Orange = ZvkFixedColor("#ffb84d");
    static const hv::LinearColor Red = ZvkFixedColor("#ff5c5c");
    // Negative means no time limit, as ZvkMapClockSeconds reports it, so it takes the plain colour
    // and not the red of a last minute.
    if (Seconds >= 300.0 || Seconds < 0.0)
        return ZvkOverlayTextColor();
    return Seconds >= 60.0 ? Orange : Red;
}

// Gives the chip keys for a modifier text, or none at all if a part isn't recognised. "rl+fj"
// becomes "RLFJ", both tokens are cut out, nothing is left over, and the result is "rl", "fj".
std::vector<std::string> ZvkModifierChipKeys(std::string_view ModifierText)
{
    struct FToken
    {
        const char* Text;
        uint32_t Bit;
    };
    // Found in this order, so that "HS" is not read out of "HOOK"'s letters.
    static const FToken Tokens[] = {{"RL", 1}, {"PG", 2}, {"FJ", 4}, {"GL", 8}, {"HOOK", 16}, {"HS", 32}};
    // The order on show differs from the search order: "hs" comes before "gl" and "hook". The bits
    // must match those in Tokens.
    static const std::pair<uint32_t, const char*> Shown[] = {{1, "rl"}, {2, "pg"}, {4, "fj"}, {32, "hs"}, {8, "gl"}, {16, "hook"}};

    std::string Rest;
    for (const char C : ModifierText)
        Rest += static_cast<char>(C >= 'a' && C <= 'z' ? C - 'a' + 'A' : C);
    RemoveAll(Rest, "\xC2\xB7");
    RemoveAll(Rest, "+");
    uint32_t Bits = 0;
    for (const FToken& Token : Tokens)
        if (Rest.find(Token.Text) != std::string::npos)
        {
            Bits |= Token.Bit;
            RemoveAll(Rest, Token.Text);
        }
    std::vector<std::string> Keys;
    // Leftover letters mean an unknown modifier; an incomplete row of chips would misstate the
    // board, so no keys are given.
    if (!Rest.empty())
        return Keys;
    for (const auto& [Bit, Key] : Shown)
        if (Bits & Bit)
            Keys.emplace_back(Key);
    return Keys;
}
