#pragma once

#include "Platform/Ui/Draw/ZvkUiBrush.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace hv
{
// How one stretch of an edited text is drawn: Length code points in Color,
// with a ring of OutlineSize pixels under the letters when above 0.
struct TextStyleRun
{
    size_t Length = 0;
    LinearColor Color{1.0f, 1.0f, 1.0f, 1.0f};
    float OutlineSize = 0.0f;
    LinearColor OutlineColor{0.0f, 0.0f, 0.0f, 1.0f};
};

// Lays out a field's text in styled runs, asked again at every paint so the
// styles follow each keystroke. The runs are taken in order from the first
// code point; text past their end is drawn in the field's own colour.
using TextMarshaller = std::function<std::vector<TextStyleRun>(const std::string& Text)>;
}
