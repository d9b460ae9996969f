#pragma once

#include "Platform/Ui/Core/ZvkWidget.h"
#include "Platform/Ui/Text/ZvkTextLayout.h"

namespace hv
{
// A run of text: wraps at a fixed width or at the width it is given, ends
// in an ellipsis when cut, and can paint a shadow under itself.
class TextBlock : public Widget
{
public:
    explicit TextBlock(Attribute<std::string> InText = {}) : Text(std::move(InText)) {}

    Attribute<std::string> Text;
    Attribute<UiFontSpec> Font;
    Attribute<LinearColor> ColorAndOpacity{LinearColor{1.0f, 1.0f, 1.0f, 1.0f}};
    TextJustify Justification = TextJustify::Left;
    // Wraps at this width when above 0.
    Attribute<float> WrapTextAt{0.0f};
    // Wraps at the width it was last arranged to; its desired height follows
    // from the frame after it is first painted.
    bool bAutoWrapText = false;
    // Cuts lines wider than its arranged width with "…".
    bool bEllipsisOnOverflow = false;
    float LineHeightScale = 1.0f;
    UiVec ShadowOffset;
    LinearColor ShadowColor{0.0f, 0.0f, 0.0f, 0.0f};

    std::string GetReadableText() const override { return Text.Get(); }
    // The lines as the last paint laid them out.
    const TextLayout& GetLastLayout() const { return CachedLayout; }

protected:
    UiVec ComputeDesiredSize(const LayoutContext& Context) const override;
    int32_t OnPaint(PaintContext& Context, const UiGeometry& Geometry, const UiRect& Clip, int32_t Layer) override;

private:
    TextLayoutOptions OptionsFor(float Width) const;
    // The layout of the last text, font and options asked for: most frames
    // ask for the same again.
    const TextLayout& LayOut(const TextShaper& Shaper, const TextLayoutOptions& Options, bool bCheckedThisFrame) const;

    struct LayoutKey
    {
        const TextShaper* Shaper = nullptr;
        std::string Text;
        UiFontSpec Font;
        TextLayoutOptions Options;
        friend bool operator==(const LayoutKey&, const LayoutKey&) = default;
    };
    mutable LayoutKey CachedKey;
    mutable TextLayout CachedLayout;
    float LastArrangedWidth = 0.0f;
    // The frame whose prepass compared the text and font with the cached
    // layout's (0: none).
    mutable uint64_t CheckedInFrame = 0;
};
}
