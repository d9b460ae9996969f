#pragma once

#include <string>

namespace hv
{
// A font as widgets ask for it: a family registered with the text shaper,
// a typeface of it ("Regular", "Bold"), a size in pixels and extra space
// after every character.
struct UiFontSpec
{
    std::string Family = "Default";
    std::string Typeface = "Regular";
    float Size = 16.0f;
    float LetterSpacing = 0.0f;
    // Letters may join into ligatures ("fi" as one glyph). Off where every
    // letter must read as typed: code, console lines, names in a field.
    bool bLigatures = true;
    friend bool operator==(const UiFontSpec&, const UiFontSpec&) = default;
};
}
