/*
 * Turns CSS colour text into a linear colour, directly or through a cache shared by the whole
 * process. The text is trimmed and lowercased first, then goes to the hex or the rgba() parser,
 * which both convert their 0 to 255 channels through one sRGB table and leave alpha as it is. The
 * output is written only on success, and the cached lookup relies on this: it starts from opaque
 * white and keeps that for text that does not parse.
 */
#include "Game/Kit/Public/ZvkCssColor.h"

#include "Game/Profile/Public/ZvkNameCodes.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{
std::string_view Trimmed(std::string_view Text)
{
    const auto IsSpace = [](char C) { return C == ' ' || C == '\t' || C == '\n' || C == '\r' || C == '\f' || C == '\v'; };
    while (!Text.empty() && IsSpace(Text.front()))
        Text.remove_prefix(1);
    while (!Text.empty() && IsSpace(Text.back()))
        Text.remove_suffix(1);
    return Text;
}

float LinearOfByte(int32_t Byte)
{
    // Filled once from the red channel of ZvkSrgbToLinear and then used for red, green and blue
    // alike.
    static const std::array<float, 256> Table = [] {
        std::array<float, 256> Made{};
        for (int32_t Value = 0; Value < 256; ++Value)
            Made[Value] = ZvkSrgbToLinear(static_cast<uint8_t>(Value), 0, 0).R;
        return Made;
    }();
    return Table[std::clamp(Byte, 0, 255)];
}

// Knows lowercase letters only, because ZvkParseCssColor lowercases the text first; -1 means not a
// hex digit.
int32_t HexDigit(char C)
{
    if (C >= '0' && C <= '9')
        return C - '0';
    if (C >= 'a' && C <= 'f')
        return C - 'a' + 10;
    return -1;
}

bool ParseHash(std::string_view Digits, hv::LinearColor& OutColor)
{
    if (Digits.size() != 3 && Digits.size() != 6)
        return false;
    std::array<int32_t, 6> Values{};
    for (size_t Index = 0; Index < Digits.size(); ++Index)
        if ((Values[Index] = HexDigit(Digits[Index])) < 0)
            return false;
    std::array<int32_t, 3> Bytes{};
    // A short digit is doubled, and 17 times the digit does that: f gives 15 * 17 = 255. In the
    // long form 8f gives 8 * 16 + 15 = 143.
    for (size_t Channel = 0; Channel < 3; ++Channel)
        Bytes[Channel] = Digits.size() == 3 ? Values[Channel] * 17 : Values[2 * Channel] * 16 + Values[2 * Channel + 1];
    OutColor = {LinearOfByte(Bytes[0]), LinearOfByte(Bytes[1]), LinearOfByte(Bytes[2]), 1.0f};
    return true;
}

// An optional sign, digits and at most one decimal point, with a digit somewhere.
bool ParseDecimal(std::string_view Text, double& OutValue)
{
    size_t Index = (!Text.empty() && (Text[0] == '+' || Text[0] == '-')) ? 1 : 0;
    bool bSawDigit = false;
    bool bSawPoint = false;
    // This scan refuses exponents, inf and nan, which from_chars would accept.
    for (size_t At = Index; At < Text.size(); ++At)
    {
        if (Text[At] >= '0' && Text[At] <= '9')
            bSawDigit = true;
        else if (Text[At] == '.' && !bSawPoint)
            bSawPoint = true;
        else
            return false;
    }
    if (!bSawDigit)
        return false;
    // The sign is left out because from_chars does not take a plus, and is put back below: "-.5"
    // is read as 0.5 and then negated. A digit was seen, so Plain is not empty.
    std::string Plain(Text.substr(Index));
    if (Plain.front() == '.')
        Plain.insert(Plain.begin(), '0');
    double Magnitude = 0.0;
    const auto [End, Error] = std::from_chars(Plain.data(), Plain.data() + Plain.size(), Magnitude);
    if (Error != std::errc() || End != Plain.data() + Plain.size())
        return false;
    OutValue = (Index == 1 && Text[0] == '-') ? -Magnitude : Magnitude;
    return true;
}

bool ParseRgba(std::string_view Inside, hv::LinearColor& OutColor)
{
    std::vector<double> Values;
    size_t Start = 0;
    while (Start <= Inside.size())
    {
        size_t End = Inside.find(',', Start);
        if (End == std::string_view::npos)
            End = Inside.size();
        const std::string_view Piece = Inside.substr(Start, End - Start);
        if (!Piece.empty())
        {
            double Value = 0.0;
            if (!ParseDecimal(Trimmed(Piece), Value))
                return false;
            Values.push_back(Value);
        }
        // After the last piece Start is one past the size, which ends the loop.
        Start = End + 1;
    }
    if (Values.size() != 4)
        return false;
    // Channels are clamped and then cut to whole bytes, so 127.9 counts as 127 and 300 as 255.
    const auto Channel = [](double Value) { return LinearOfByte(static_cast<int32_t>(std::clamp(Value, 0.0, 255.0))); };
    OutColor = {Channel(Values[0]), Channel(Values[1]), Channel(Values[2]), static_cast<float>(std::clamp(Values[3], 0.0, 1.0))};
    return true;
}
}

bool ZvkParseCssColor(std::string_view Text, hv::LinearColor& OutColor)
{
    // View points into Lower, so Lower has to live as long as View does.
    const std::string Lower = hv::ZvkLowerAscii(Trimmed(Text));
    const std::string_view View(Lower);
    if (View == "transparent")
    {
        OutColor = {1.0f, 1.0f, 1.0f, 0.0f};
        return true;
    }
    if (View.starts_with('#'))
        return ParseHash(View.substr(1), OutColor);
    constexpr std::string_view RgbaOpen = "rgba(";
    // Text that passes both tests has at least six characters, so the length cannot wrap. "rgba()"
    // leaves an empty inside and is refused for having no values.
    if (View.starts_with(RgbaOpen) && View.ends_with(')'))
        return ParseRgba(View.substr(RgbaOpen.size(), View.size() - RgbaOpen.size() - 1), OutColor);
    return false;
}

namespace
{
struct FCssColorCache
{
    std::mutex Lock;
    std::unordered_map<std::string, hv::LinearColor> Colors;
    std::atomic<uint64_t> Parses{0};
};

FCssColorCache& ColorCache()
{
    static FCssColorCache Cache;
    return Cache;
}
}

hv::LinearColor ZvkCachedCssColor(std::string_view Text)
{
    FCssColorCache& Cache = ColorCache();
    // The key ignores case but is not trimmed, so the same colour with a space in front gets its
    // own entry.
    const std::string Key = hv::ZvkLowerAscii(Text);
    // The lock is held from the search to the insertion, so two threads that miss on the same text
    // parse it once.
    std::lock_guard Guard(Cache.Lock);
    if (const auto Found = Cache.Colors.find(Key); Found != Cache.Colors.end())
        return Found->second;
    hv::LinearColor Parsed{1.0f, 1.0f, 1.0f, 1.0f};
    ZvkParseCssColor(Key, Parsed);
    ++Cache.Parses;
    // Failed texts are stored as well, so they are not parsed again.
    Cache.Colors.emplace(Key, Parsed);
    return Parsed;
}

// Counts cache misses, failed parses included; the counter is atomic, so it is read without the
// lock.
uint64_t ZvkCachedCssColorParseCount()
{
    return ColorCache().Parses.load();
}
