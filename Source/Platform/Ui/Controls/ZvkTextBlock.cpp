/*
 * Measures and paints a block of text through one cached layout. The prepass lays the text out to
 * find its desired size; the paint then asks for a layout at the width really given, and a request
 * equal to the last one reuses the stored lines. The paint also records its width, which the next
 * measurement wraps to.
 */
#include "Platform/Ui/Controls/ZvkTextBlock.h"

#include "Platform/Ui/Core/ZvkUiApp.h"

namespace hv
{
TextLayoutOptions TextBlock::OptionsFor(float Width) const
{
    TextLayoutOptions Options;
    Options.LineHeightScale = LineHeightScale;
    Options.WrapWidth = WrapTextAt.Get();
    // The narrower limit wins, and a limit of 0 counts as none: WrapTextAt 300 in a width of 200
    // wraps at 200, in a width of 400 still at 300.
    if (bAutoWrapText && Width > 0.0f && (Options.WrapWidth <= 0.0f || Width < Options.WrapWidth))
        Options.WrapWidth = Width;
    if (bEllipsisOnOverflow && Width > 0.0f)
        Options.EllipsisWidth = Width;
    return Options;
}

const TextLayout& TextBlock::LayOut(const TextShaper& Shaper, const TextLayoutOptions& Options, bool bCheckedThisFrame) const
{
    // Compared in place: a frame that asks for the same copies nothing.
    // Held values the prepass compared are not compared again at paint;
    // getters are asked every time.
    const bool bKnown = bCheckedThisFrame && !Text.IsBound() && !Font.IsBound();
    const bool bSame = CachedKey.Shaper == &Shaper && CachedKey.Options == Options &&
                       (bKnown || (Text.With([&](const std::string& Now) { return Now == CachedKey.Text; }) &&
                                   Font.With([&](const UiFontSpec& Now) { return Now == CachedKey.Font; })));
    if (!bSame)
    {
        CachedKey = LayoutKey{&Shaper, Text.Get(), Font.Get(), Options};
        CachedLayout = LayOutText(Shaper, CachedKey.Text, CachedKey.Font, Options);
    }
    return CachedLayout;
}

UiVec TextBlock::ComputeDesiredSize(const LayoutContext& Context) const
{
    // A width of 0 leaves out both the automatic wrap and the ellipsis, as this frame's width is
    // not known yet; the last painted width stands in for wrapping.
    TextLayoutOptions Options = OptionsFor(0.0f);
    if (bAutoWrapText && LastArrangedWidth > 0.0f && (Options.WrapWidth <= 0.0f || LastArrangedWidth < Options.WrapWidth))
        Options.WrapWidth = LastArrangedWidth;
    const TextLayout& Laid = LayOut(Context.Shaper, Options, false);
    CheckedInFrame = Context.Frame;
    return {Laid.Width, Laid.Height()};
}

int32_t TextBlock::OnPaint(PaintContext& Context, const UiGeometry& Geometry, const UiRect& Clip, int32_t Layer)
{
    LastArrangedWidth = Geometry.Size.X;
    const uint64_t Frame = Context.App.GetFrameNumber();
    const TextLayout& Laid = LayOut(Context.Shaper, OptionsFor(Geometry.Size.X), Frame != 0 && CheckedInFrame == Frame);
    // The font the layout was made with, so that painting does not ask a bound getter again and
    // get another one.
    const UiFontSpec& Spec = CachedKey.Font;
    const bool bShadow = ShadowColor.A > 0.0f && (ShadowOffset.X != 0.0f || ShadowOffset.Y != 0.0f);
    const LinearColor Color = Painted(Context, ColorAndOpacity.Get());
    float Top = 0.0f;
    for (const LaidOutLine& Line : Laid.Lines)
    {
        float Left = 0.0f;
        if (Justification == TextJustify::Center)
            Left = 0.5f * (Geometry.Size.X - Line.Width);
        else if (Justification == TextJustify::Right)
            Left = Geometry.Size.X - Line.Width;
        if (!Line.Text.empty())
        {
            if (bShadow)
                Context.Out.AddText(Layer, Geometry, Clip, {Left + ShadowOffset.X, Top + ShadowOffset.Y, Line.Width, Laid.LineHeight}, Line.Text,
                                    Spec, Painted(Context, ShadowColor));
            // With a shadow the text goes one layer above it, and the returned layer grows to
            // match.
            Context.Out.AddText(Layer + (bShadow ? 1 : 0), Geometry, Clip, {Left, Top, Line.Width, Laid.LineHeight}, Line.Text, Spec, Color);
        }
        Top += Laid.LineHeight;
    }
    return Layer + (bShadow ? 1 : 0);
}
}
