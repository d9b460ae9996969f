#pragma once

#include "Platform/Ui/Text/ZvkTextShaper.h"

#include <string>
#include <vector>

namespace hv
{
enum class TextJustify : unsigned char
{
    Left,
    Center,
    Right,
};

struct TextLayoutOptions
{
    // Lines break at spaces (or inside a word longer than a line) to stay
    // within this width; 0 or less: only at '\n'.
    float WrapWidth = 0.0f;
    // A line wider than this ends in "…" at the last character that fits;
    // 0 or less: never cut.
    float EllipsisWidth = 0.0f;
    // Times the shaper's line height.
    float LineHeightScale = 1.0f;
    friend bool operator==(const TextLayoutOptions&, const TextLayoutOptions&) = default;
};

struct LaidOutLine
{
    std::string Text;
    float Width = 0.0f;
};

struct TextLayout
{
    std::vector<LaidOutLine> Lines;
    float Width = 0.0f;
    float LineHeight = 0.0f;
    float Height() const { return LineHeight * static_cast<float>(Lines.size()); }
};

TextLayout LayOutText(const TextShaper& Shaper, const std::string& Text, const UiFontSpec& Font, const TextLayoutOptions& Options);
}
