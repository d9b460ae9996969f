#pragma once

#include "Platform/Ui/Core/ZvkWidget.h"
#include "Platform/Ui/Text/ZvkRichText.h"
#include "Platform/Ui/Text/ZvkTextLayout.h"

namespace hv
{
// One laid-out piece of a run on one visual line, in the block's space.
struct RichPiece
{
    size_t Line = 0;
    size_t Run = 0;
    // The line it is on once wrapped.
    size_t VisualLine = 0;
    std::string Text;
    UiRect Rect;
};

struct RichLayout
{
    std::vector<RichPiece> Pieces;
    // Top, height and width of each visual line.
    std::vector<float> LineTops;
    std::vector<float> LineHeights;
    std::vector<float> LineWidths;
    float Width = 0.0f;
    float Height = 0.0f;
};

// Text of many colours and sizes with pictures among it. Text is read as
// markup (see ParseRichTextMarkup) unless the owner splits it into runs
// itself through Marshaller; it is laid out again only when Text or the
// default style change. Lines wrap at spaces across runs (inside a word
// longer than a line) at WrapTextAt or the arranged width.
class RichTextBlock : public Widget
{
public:
    explicit RichTextBlock(Attribute<std::string> InText = {}) : Text(std::move(InText)) {}

    Attribute<std::string> Text;
    Attribute<RichTextStyle> DefaultStyle;
    std::map<std::string, RichTextStyle> Styles;
    RichImageResolver Images;
    std::function<std::vector<RichLine>(const std::string& Text, const RichTextStyle& Default)> Marshaller;
    TextJustify Justification = TextJustify::Left;
    Attribute<float> WrapTextAt{0.0f};
    bool bAutoWrapText = false;
    // Cuts each line wider than the arranged width after the last letter
    // that leaves room for "…" (in the style of the run it cuts); what
    // follows on that line is left out.
    bool bEllipsisOnOverflow = false;
    float LineHeightScale = 1.0f;

    std::string GetReadableText() const override;
    const std::vector<RichLine>& GetLines() const { return Lines; }
    const RichLayout& GetLastLayout() const { return Laid; }

protected:
    UiVec ComputeDesiredSize(const LayoutContext& Context) const override;
    int32_t OnPaint(PaintContext& Context, const UiGeometry& Geometry, const UiRect& Clip, int32_t Layer) override;

private:
    void Refresh(const TextShaper& Shaper, float WrapWidth) const;
    // The layout as painted at Width: Laid, or Laid cut with ellipses.
    const RichLayout& PaintedLayout(const TextShaper& Shaper, float Width);

    mutable std::vector<RichLine> Lines;
    mutable RichLayout Laid;
    mutable std::string LinesText;
    mutable RichTextStyle LinesStyle;
    mutable bool bHaveLines = false;
    mutable const TextShaper* LaidShaper = nullptr;
    mutable float LaidWrap = -1.0f;
    float LastArrangedWidth = 0.0f;
    RichLayout Cut;
    float CutWidth = -1.0f;
    mutable bool bCutStale = true;
};

// Each visual line of Laid wider than Width cut after the last letter that
// leaves room for "…", which ends it in the cut run's style.
RichLayout CutRichLinesWithEllipsis(const TextShaper& Shaper, const RichLayout& Laid, const std::vector<RichLine>& Lines, float Width);

// Lays lines of runs out within WrapWidth (0 or less: no wrapping).
RichLayout LayOutRichLines(const TextShaper& Shaper, const std::vector<RichLine>& Lines, const RichTextStyle& Default, float WrapWidth,
                           float LineHeightScale);
}
