#pragma once

#include "Platform/Ui/Draw/ZvkUiFontSpec.h"

#include <string_view>
#include <vector>

namespace hv
{
// Measures text the way it will be drawn. Widgets ask it in prepass and
// paint; the window installs the FreeType and HarfBuzz one, tests the
// fixed-advance one.
class TextShaper
{
public:
    virtual ~TextShaper() = default;
    // Caret positions of a single line: one entry per code point boundary
    // (the first is 0, the last the line's width), letter spacing included.
    virtual void CaretPositions(std::string_view Line, const UiFontSpec& Font, std::vector<float>& OutCarets) const = 0;
    // From one line's top to the next one's.
    virtual float LineHeight(const UiFontSpec& Font) const = 0;
    // From a line's top to its baseline, whole pixels: what lines up texts
    // of different sizes, and marks drawn on the baseline.
    virtual float Ascender(const UiFontSpec& Font) const = 0;
    float Width(std::string_view Line, const UiFontSpec& Font) const;
};

// Every code point advances half the font size plus the letter spacing, a
// line is the font size high and its baseline four fifths of the size down
// (rounded to the pixel): sizes can be worked by hand.
class FixedAdvanceShaper : public TextShaper
{
public:
    void CaretPositions(std::string_view Line, const UiFontSpec& Font, std::vector<float>& OutCarets) const override;
    float LineHeight(const UiFontSpec& Font) const override { return Font.Size; }
    float Ascender(const UiFontSpec& Font) const override;
};
}
