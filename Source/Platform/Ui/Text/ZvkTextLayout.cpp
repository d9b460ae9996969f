/*
 * Splits text at line feeds, wraps each paragraph when a wrap width is set, then cuts each
 * resulting line when an ellipsis width is set. The pieces are views into the caller's string and
 * are copied only into the finished lines. Breaks and cuts are chosen among code point boundaries,
 * using the shaper's caret positions.
 */
#include "Platform/Ui/Text/ZvkTextLayout.h"

#include "Platform/Ui/Text/ZvkUtf8.h"

#include <algorithm>

namespace hv
{
namespace
{
constexpr std::string_view Ellipsis = "\xE2\x80\xA6";

// Starts and Carets run in parallel: the same index gives one boundary's byte offset and its x
// position.
struct MeasuredLine
{
    std::string_view Text;
    std::vector<size_t> Starts;
    std::vector<float> Carets;
};

MeasuredLine Measure(const TextShaper& Shaper, std::string_view Line, const UiFontSpec& Font)
{
    MeasuredLine Made{Line, CodePointStarts(Line), {}};
    Shaper.CaretPositions(Line, Font, Made.Carets);
    return Made;
}

// Breaks one paragraph into lines no wider than WrapWidth: after the last
// space that fits, or inside a word that alone is too wide (at least one
// code point a line).
void WrapParagraph(const TextShaper& Shaper, std::string_view Paragraph, const UiFontSpec& Font, float WrapWidth, std::vector<std::string_view>& Out)
{
    while (true)
    {
        const MeasuredLine Line = Measure(Shaper, Paragraph, Font);
        if (Line.Carets.back() <= WrapWidth)
        {
            Out.push_back(Paragraph);
            return;
        }
        // Starting at 1 keeps the loop moving forward when not even one code point fits.
        size_t Fits = 1;
        while (Fits + 1 < Line.Starts.size() && Line.Carets[Fits + 1] <= WrapWidth)
            ++Fits;
        size_t Break = Line.Starts[Fits];
        size_t Resume = Break;
        // The search includes Break itself, so a word ending right at the limit stays whole. At 5
        // units a code point and width 25, "one two three" has Fits 5, finds the space at 3, puts
        // out "one" and goes on with "two three".
        const size_t Space = Paragraph.rfind(' ', Break);
        if (Space != std::string_view::npos && Space > 0 && Space <= Break)
        {
            Break = Space;
            Resume = Space + 1;
        }
        else if (Paragraph[Break] == ' ')
            Resume = Break + 1;
        Out.push_back(Paragraph.substr(0, Break));
        Paragraph.remove_prefix(Resume);
        if (Paragraph.empty())
            return;
    }
}

std::string CutWithEllipsis(const TextShaper& Shaper, std::string_view Line, const UiFontSpec& Font, float MaxWidth)
{
    const MeasuredLine Measured = Measure(Shaper, Line, Font);
    if (Measured.Carets.back() <= MaxWidth)
        return std::string(Line);
    const float EllipsisWidth = Shaper.Width(Ellipsis, Font);
    size_t Keep = Measured.Starts.size() - 1;
    // Keep may reach 0; the ellipsis is then returned alone, even if it is wider than MaxWidth.
    while (Keep > 0 && Measured.Carets[Keep] + EllipsisWidth > MaxWidth)
        --Keep;
    std::string Cut(Line.substr(0, Measured.Starts[Keep]));
    while (!Cut.empty() && Cut.back() == ' ')
        Cut.pop_back();
    return Cut + std::string(Ellipsis);
}
}

TextLayout LayOutText(const TextShaper& Shaper, const std::string& Text, const UiFontSpec& Font, const TextLayoutOptions& Options)
{
    TextLayout Made;
    Made.LineHeight = Shaper.LineHeight(Font) * Options.LineHeightScale;
    std::vector<std::string_view> Pieces;
    std::string_view Rest = Text;
    while (true)
    {
        const size_t Break = Rest.find('\n');
        const std::string_view Paragraph = Rest.substr(0, Break);
        // An empty paragraph still adds a piece, so blank lines keep their height.
        if (Options.WrapWidth > 0.0f && !Paragraph.empty())
            WrapParagraph(Shaper, Paragraph, Font, Options.WrapWidth, Pieces);
        else
            Pieces.push_back(Paragraph);
        if (Break == std::string_view::npos)
            break;
        Rest.remove_prefix(Break + 1);
    }
    for (std::string_view Piece : Pieces)
    {
        LaidOutLine Line;
        Line.Text = Options.EllipsisWidth > 0.0f ? CutWithEllipsis(Shaper, Piece, Font, Options.EllipsisWidth) : std::string(Piece);
        Line.Width = Shaper.Width(Line.Text, Font);
        Made.Width = std::max(Made.Width, Line.Width);
        Made.Lines.push_back(std::move(Line));
    }
    return Made;
}
}
