/*
 * Reads a CSS gradient stop list into colours and positions in a single pass from left to right.
 * Each turn takes a colour, an optional position and an optional comma, and a second list
 * remembers which stops gave a position. Once the text is used up, the gaps are filled in from the
 * neighbours that have one.
 */
#include "Game/Kit/Style/ZvkCssGradient.h"

#include "Game/Kit/Public/ZvkCssColor.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <charconv>

namespace
{
bool IsSpace(char C)
{
    return C == ' ' || C == '\t' || C == '\n' || C == '\r';
}

void SkipSpace(std::string_view Text, size_t& At)
{
    while (At < Text.size() && IsSpace(Text[At]))
        ++At;
}

// "30%" gives 0.3, "0" gives 0; anything else is refused.
bool ParsePosition(std::string_view Text, float& OutPosition)
{
    const bool bPercent = !Text.empty() && Text.back() == '%';
    const std::string_view Number = bPercent ? Text.substr(0, Text.size() - 1) : Text;
    double Value = 0.0;
    // The whole number must be consumed, so "3x%" fails. The result is not clamped: 120% gives
    // 1.2.
    const auto [End, Error] = std::from_chars(Number.data(), Number.data() + Number.size(), Value);
    if (Number.empty() || Error != std::errc() || End != Number.data() + Number.size())
        return false;
    if (!bPercent && Value != 0.0)
        return false;
    OutPosition = static_cast<float>(bPercent ? Value * 0.01 : 0.0);
    return true;
}

// Needs at least one stop, since it reads both ends; the caller makes sure of two. Fixing the ends
// first gives every gap a known position on either side.
void SpreadMissingPositions(std::vector<FZvkGradientStop>& Stops, std::vector<bool>& Given)
{
    if (!Given.front())
        Stops.front().Position = 0.0f, Given.front() = true;
    if (!Given.back())
        Stops.back().Position = 1.0f, Given.back() = true;
    size_t Before = 0;
    for (size_t Index = 1; Index < Stops.size(); ++Index)
    {
        if (!Given[Index])
            continue;
        const size_t Missing = Index - Before - 1;
        const float From = Stops[Before].Position;
        const float To = Stops[Index].Position;
        // With stops at 0 and 0.9 and two missing between them, the step is 0.9 / 3, which gives
        // 0.3 and 0.6. Neighbours that follow directly have Missing 0 and skip this loop.
        for (size_t Run = 1; Run <= Missing; ++Run)
            Stops[Before + Run].Position = From + static_cast<float>(Run) * (To - From) / static_cast<float>(Missing + 1);
        Before = Index;
    }
}
}

bool ZvkParseCssGradient(std::string_view Text, std::vector<FZvkGradientStop>& OutStops)
{
    OutStops.clear();
    // Stops are collected here and moved out at the end, so a failure halfway leaves OutStops
    // empty.
    std::vector<FZvkGradientStop> Stops;
    std::vector<bool> Given;
    size_t At = 0;
    SkipSpace(Text, At);
    while (At < Text.size())
    {
        size_t ColorEnd = 0;
        // An rgba() colour has commas of its own, so it ends at its bracket and not at the next
        // separator.
        if (hv::ZvkStartsWithIgnoreCase(Text.substr(At), "rgba("))
        {
            const size_t Close = Text.find(')', At);
            if (Close == std::string_view::npos)
                return false;
            ColorEnd = Close + 1;
        }
        else
        {
            ColorEnd = Text.find_first_of(" \t\n\r,", At);
            ColorEnd = ColorEnd == std::string_view::npos ? Text.size() : ColorEnd;
        }
        FZvkGradientStop Stop;
        // An empty colour, as between two commas, fails here. So each turn uses up some text and
        // the loop must end.
        if (!ZvkParseCssColor(Text.substr(At, ColorEnd - At), Stop.Color))
            return false;
        At = ColorEnd;
        SkipSpace(Text, At);
        bool bHasPosition = false;
        if (At < Text.size() && Text[At] != ',')
        {
            size_t PositionEnd = Text.find_first_of(" \t\n\r,", At);
            PositionEnd = PositionEnd == std::string_view::npos ? Text.size() : PositionEnd;
            if (!ParsePosition(Text.substr(At, PositionEnd - At), Stop.Position))
                return false;
            bHasPosition = true;
            At = PositionEnd;
            SkipSpace(Text, At);
        }
        Stops.push_back(Stop);
        Given.push_back(bHasPosition);
        // A comma at the very end is accepted, because the loop then finds no text left.
        if (At < Text.size() && Text[At] == ',')
            ++At;
        SkipSpace(Text, At);
    }
    if (Stops.size() < 2)
        return false;
    SpreadMissingPositions(Stops, Given);
    OutStops = std::move(Stops);
    return true;
}
