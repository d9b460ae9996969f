#pragma once

#include "Platform/Ui/Draw/ZvkUiBrush.h"
#include "Platform/Ui/Draw/ZvkUiFontSpec.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace hv
{
struct RichTextStyle
{
    UiFontSpec Font;
    LinearColor Color{1.0f, 1.0f, 1.0f, 1.0f};
    UiVec ShadowOffset;
    LinearColor ShadowColor{0.0f, 0.0f, 0.0f, 0.0f};
    // Painted behind the run's text (a light box behind dark names).
    UiBrush Backing = UiBrush::NoDrawing();
    // A ring of OutlineSize pixels round every letter, under the text: the
    // text is painted again at the eight offsets of that distance.
    float OutlineSize = 0.0f;
    LinearColor OutlineColor{0.0f, 0.0f, 0.0f, 1.0f};
};

// A picture that stands in a line like a character.
struct RichImage
{
    UiBrush Brush;
    UiVec Size{16.0f, 16.0f};
    // How far its bottom sits above the line's bottom; negative lowers it.
    float Baseline = 0.0f;
};

// Text in one style, or a picture: one piece of a line.
struct RichRun
{
    std::string Text;
    RichTextStyle Style;
    std::optional<RichImage> Image;
    // What made it ("emoji", a markup tag's name): for the caller's own use.
    std::string Name;
};

struct RichLine
{
    std::vector<RichRun> Runs;
};

// Where the markup finds its pictures; nothing leaves the picture out.
using RichImageResolver = std::function<std::optional<RichImage>(const std::string& Id)>;

// Reads the markup into lines of runs. Plain text takes Default; a line
// feed starts a line. Tags:
//   <Name>text</>       the style Styles holds under Name
//   <span color="#rrggbb[aa]" size="20" typeface="Bold">text</>
//   <img id="m:rl"/>    the picture Images finds for the id
// Tags nest; &lt; &gt; &amp; &quot; &apos; stand for their characters.
// Whatever is no well-formed tag (an unknown style, an unclosed bracket,
// a "</>" with nothing open) is kept as text.
std::vector<RichLine> ParseRichTextMarkup(const std::string& Markup, const RichTextStyle& Default, const std::map<std::string, RichTextStyle>& Styles,
                                          const RichImageResolver& Images);
}
