/*
 * Paints the marks over a demo's timeline and the glyphs of its transport buttons, from plain
 * boxes and short texts put into the draw list. SDemoMarks turns a time into an x position by its
 * share of the demo's duration, laying the pre-run band, then start and finish, then the
 * checkpoint marks placed by ZvkLayoutDemoMarks. SDemoTransportMark picks its shape by the glyph
 * kind. Both read their arguments at paint time, apply the context's tint and return a layer above
 * what they painted.
 */
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Game/Profile/Public/ZvkUiColorMath.h"
#include "Game/RecordBook/TransportWindow/ZvkDemoControls.h"
#include "Platform/Ui/Draw/ZvkDrawList.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
constexpr hv::LinearColor PreRunBand{0.16f, 0.22f, 0.27f, 0.65f};
constexpr hv::LinearColor StartColor{0.2705f, 0.7011f, 0.7835f, 1.0f};
constexpr hv::LinearColor FinishColor{0.4342f, 0.7454f, 0.3050f, 1.0f};
constexpr hv::LinearColor CheckpointColor{1.0f, 0.6308f, 0.0685f, 0.851f};
constexpr hv::LinearColor UnlitDot{0.025f, 0.03f, 0.04f, 1.0f};

// A box in the widget's own space, in a linear colour.
void PaintBox(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer, const hv::UiRect& Local,
              const hv::LinearColor& Linear)
{
    const hv::LinearColor White{1.0f, 1.0f, 1.0f, 1.0f};
    // The tint is multiplied in while the colour is still linear, and only the product is turned
    // into a display colour.
    Context.Out.AddBox(Layer, Geometry.Child(Local), Clip, hv::UiBrush::Color(White), ZvkUiDisplayColor(hv::MultiplyColor(Linear, Context.Tint)));
}

void PaintLabel(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer, const hv::UiRect& Local,
                const std::string& Text, float Px, bool bBold, const hv::LinearColor& Linear)
{
    // Unlike PaintBox, which makes a child geometry, this passes the widget's geometry and the
    // local rectangle separately.
    Context.Out.AddText(Layer, Geometry, Clip, Local, Text, ZvkUiWidgetFont(Px, bBold), ZvkUiDisplayColor(hv::MultiplyColor(Linear, Context.Tint)));
}
}  // namespace

SDemoMarks::SDemoMarks(FArguments InArguments) : Arguments(std::move(InArguments))
{
    VisibilityAttr = hv::Visibility::HitTestInvisible;
    // A plain, unbound list is read here once. OnPaint reads again only when the attribute is
    // bound, so Cached holds the right list in both cases.
    Cached = Arguments.CheckpointTimes.Get();
}

void SDemoMarks::PaintMark(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer, double Time,
                           double Duration, const char* Label, const hv::LinearColor& Color) const
{
    // NaN compares false with everything and would slip past both range tests, so finiteness is
    // tested first. The ends count as inside: times 0 and Duration are both marked.
    if (!std::isfinite(Time) || Time < 0.0 || Time > Duration)
        return;
    const float Width = Geometry.Size.X;
    // The centre stays 2 units from each edge so that the 2-unit tick is never cut. At width 400
    // and duration 80, time 20 gives 100, time 0 gives 2 and time 80 gives 398. OnPaint has
    // already refused a duration that is not positive.
    const float X = std::max(std::min(static_cast<float>(Time / Duration * Width), Width - 2.0f), 2.0f);
    PaintBox(Context, Geometry, Clip, Layer + 2, {X - 1.0f, 14.0f, 2.0f, 22.0f}, Color);
    // The label starts 20 left of the tick but stays inside the widget. At width 400 a tick at 398
    // would put it at 378, so it is held at 400 - 48 = 352. The inner max keeps that limit at 0 in
    // a widget narrower than the label.
    const float LabelX = std::max(0.0f, std::min(X - 20.0f, std::max(Width - 48.0f, 0.0f)));
    PaintLabel(Context, Geometry, Clip, Layer + 3, {LabelX, 0.0f, 48.0f, 14.0f}, Label, 12.0f, true, Color);
}

int32_t SDemoMarks::OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer)
{
    const double Duration = Arguments.Duration.Get();
    // Written as a negation so that NaN is refused along with zero and negative durations. The
    // divisions below rely on it.
    if (!(Duration > 0.0))
        return Layer;
    if (Arguments.CheckpointTimes.IsBound())
        Cached = Arguments.CheckpointTimes.Get();
    const std::vector<double> Checkpoints = Cached;
    const float Width = Geometry.Size.X;
    // Under 4 units the two clamp limits cross: at width 3 the upper one is 1 and the lower one 2.
    if (Width < 4.0f)
        return Layer;
    const double Start = Arguments.RunStart.Get();
    const double Finish = Arguments.RunFinish.Get();
    const auto At = [&](double Time) { return std::max(std::min(static_cast<float>(Time / Duration * Width), Width - 2.0f), 2.0f); };

    if (Start > 0.0 && Start <= Duration)
    {
        const float BandWidth = At(Start);
        PaintBox(Context, Geometry, Clip, Layer, {0.0f, 20.0f, BandWidth, 16.0f}, PreRunBand);
        // The text box ends at 4 + 70 = 74, so the caption appears only where the band is wide
        // enough to hold it.
        if (BandWidth > 80.0f)
            PaintLabel(Context, Geometry, Clip, Layer + 1, {4.0f, 20.0f, 70.0f, 14.0f}, "PRE-RUN", 11.0f, false, FZvkUiStyle::GetColor("Muted"));
    }
    PaintMark(Context, Geometry, Clip, Layer, Start, Duration, "START", StartColor);
    PaintMark(Context, Geometry, Clip, Layer, Finish, Duration, "FINISH", FinishColor);

    // The tick and label places are the transport's own layout of the marks.
    for (const FZvkDemoMark& Mark : ZvkLayoutDemoMarks(Checkpoints, Arguments.Duration.Get(), Width, Start, Finish))
    {
        // Checkpoints use Layer and Layer + 1, below the Layer + 2 and Layer + 3 of PaintMark, so
        // START and FINISH stay on top where marks meet.
        PaintBox(Context, Geometry, Clip, Layer, {Mark.X - 1.0f, 14.0f, 2.0f, 22.0f}, CheckpointColor);
        if (Mark.bLabelled)
            PaintLabel(Context, Geometry, Clip, Layer + 1, {Mark.LabelX, 0.0f, 35.0f, 14.0f}, Mark.Label, 13.0f, false, FZvkUiStyle::GetColor("Muted"));
    }
    return Layer + 4;
}

hv::UiVec SDemoTransportMark::ComputeDesiredSize(const hv::LayoutContext&) const
{
    return Arguments.Kind == EZvkTransportGlyph::PlayPause ? hv::UiVec{44.0f, 42.0f} : hv::UiVec{28.0f, 30.0f};
}

int32_t SDemoTransportMark::OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer)
{
    const hv::LinearColor Ink = FZvkUiStyle::GetColor("Ink");
    const float W = Geometry.Size.X;
    const float H = Geometry.Size.Y;
    const float Cx = W * 0.5f;
    // Slightly above the middle, which leaves the bottom free for the rate dots. At height 30 a
    // triangle spans 6.5 to 20.5 and the dots begin at 26.
    const float Cy = H * 0.45f;
    // Ten columns, each 1 wide, shrink from a height of 14 at X0 to 1.4 at the tip. The top drops
    // 0.7 per column while the height loses 1.4, which keeps the shape centred on Cy.
    const auto Triangle = [&](float X0, bool bLeftward) {
        for (int32_t Column = 0; Column < 10; ++Column)
        {
            const float I = static_cast<float>(Column);
            const float X = bLeftward ? X0 - I : X0 + I;
            PaintBox(Context, Geometry, Clip, Layer, {X, Cy - 7.0f + 0.7f * I, 1.0f, 14.0f - 1.4f * I}, Ink);
        }
    };
    switch (Arguments.Kind)
    {
    case EZvkTransportGlyph::PlayPause:
        if (Arguments.IsPaused.Get())
            Triangle(Cx - 4.0f, false);
        else
        {
            PaintBox(Context, Geometry, Clip, Layer, {Cx - 6.0f, Cy - 8.0f, 4.0f, 16.0f}, Ink);
            PaintBox(Context, Geometry, Clip, Layer, {Cx + 2.0f, Cy - 8.0f, 4.0f, 16.0f}, Ink);
        }
        break;
    case EZvkTransportGlyph::Stop:
        PaintBox(Context, Geometry, Clip, Layer, {Cx - 6.0f, Cy - 6.0f, 12.0f, 12.0f}, Ink);
        break;
    case EZvkTransportGlyph::Slower:
    case EZvkTransportGlyph::Faster:
    {
        const bool bFaster = Arguments.Kind == EZvkTransportGlyph::Faster;
        Triangle(Cx - 3.0f, !bFaster);
        Triangle(Cx + 4.0f, !bFaster);
        const int32_t Lit = ZvkDemoRateDots(bFaster, Arguments.Rate.Get());
        // Dots light from the left: a count of 2 lights the first two, and a count of 0 leaves all
        // three unlit.
        for (int32_t Dot = 0; Dot < 3; ++Dot)
            PaintBox(Context, Geometry, Clip, Layer, {Cx - 10.0f + 8.0f * Dot, H - 4.0f, 6.0f, 4.0f},
                     Dot < Lit ? FZvkUiStyle::GetColor("LcdText") : UnlitDot);
        break;
    }
    }
    return Layer + 1;
}
