/*
 * Paints the faces of menu cards: gradient background, dark outline, light top and left edges, and
 * an accent ring for the selected or hovered state. Each OnPaint snaps the geometry to whole
 * pixels and returns the highest layer it used, which lets its caller stack more on top. The
 * launch card and the launch picture also hold content, one painting it over its face and the
 * other beneath its rings.
 */
#include "Game/MainMenu/Public/ZvkMenuPaintedWidgets.h"

#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/MainMenu/Widgets/ZvkMenuPaint.h"

#include <algorithm>

namespace
{
constexpr hv::LinearColor Black{0.0f, 0.0f, 0.0f, 1.0f};

const FZvkNamedGradient& CardGradient(bool bSelected)
{
    static const FZvkNamedGradient Selected{"CardSelected", {{{0.076185f, 0.152926f, 0.291771f, 1.0f}, 0.0f}, {{0.046665f, 0.097587f, 0.187821f, 1.0f}, 1.0f}}, {}};
    static const FZvkNamedGradient Plain{"CardPlain", {{{1.0f, 1.0f, 1.0f, 0.05f}, 0.0f}, {{0.0f, 0.0f, 0.0f, 0.2f}, 1.0f}}, {}};
    return bSelected ? Selected : Plain;
}
}

SZvkCardFace::SZvkCardFace(FArguments InArguments) : Arguments(std::move(InArguments))
{
    VisibilityAttr = hv::Visibility::HitTestInvisible;
}

int32_t SZvkCardFace::OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer)
{
    const FZvkMenuPaint Paint(Context, Geometry, Clip);
    const FZvkPixelRect Box = Paint.Box();
    const bool bSelected = Arguments.IsSelected.Get();
    ZvkPaintGradient(Paint.Target, Layer, Box, CardGradient(bSelected), Arguments.IsHovered.Get() ? 1.1f : 1.0f, Paint.Tint);
    const int32_t Edges = Layer + 1;
    if (bSelected)
    {
        // Both outlines lie outside the card: for a box from 10 to 110 the black one runs from 9
        // to 111 and the accent one from 8 to 112.
        Paint.Frame(Edges, Box, 1, Black);
        Paint.Frame(Edges, Box, 2, FZvkUiStyle::GetColor("AccentHi"));
        return Edges;
    }
    Paint.Frame(Edges, Box, 1, {0.0f, 0.0f, 0.0f, 0.7f});
    Paint.TintedRect(Edges, {Box.Left, Box.Top, Box.Right, Box.Top + 1}, Paint.TintAt(0.14f));
    Paint.TintedRect(Edges, {Box.Left, Box.Top, Box.Left + 1, Box.Bottom}, Paint.TintAt(0.14f));
    return Edges;
}

SZvkLaunchCardFace::SZvkLaunchCardFace(FArguments InArguments) : hv::SingleChildWidget(std::move(InArguments.Content)), Hovered(std::move(InArguments.Hovered))
{
}

int32_t SZvkLaunchCardFace::OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer)
{
    const FZvkMenuPaint Paint(Context, Geometry, Clip);
    const FZvkPixelRect Box = Paint.Box();
    // Without a gradient of this name the card has no background, but its edges and content still
    // appear.
    if (const FZvkNamedGradient* Card = FZvkUiStyle::FindGradient("Card"))
        ZvkPaintGradient(Paint.Target, Layer, Box, *Card, 1.0f, Paint.Tint);

    const int32_t Edges = Layer + 1;
    Paint.Frame(Edges, Box, 1, {0.0f, 0.0f, 0.0f, 0.7f});
    Paint.TintedRect(Edges, {Box.Left, Box.Top, Box.Right, Box.Top + 1}, Paint.TintAt(0.16f));
    Paint.TintedRect(Edges, {Box.Left, Box.Top + 1, Box.Left + 1, Box.Bottom}, Paint.TintAt(0.16f));

    int32_t Top = Edges;
    if (Hovered.Get())
    {
        Top = Edges + 1;
        const hv::LinearColor Ring = FZvkUiStyle::GetColor("AccentHi");
        // The ring is two pixels thick and starts one pixel out, leaving the dark outline visible.
        // With Box.Top at 10 this bar fills rows 7 and 8 and the outline row 9. The top and bottom
        // bars take the corners, the side bars fit between them.
        Paint.Rect(Top, {Box.Left - 3, Box.Top - 3, Box.Right + 3, Box.Top - 1}, Ring);
        Paint.Rect(Top, {Box.Left - 3, Box.Bottom + 1, Box.Right + 3, Box.Bottom + 3}, Ring);
        Paint.Rect(Top, {Box.Left - 3, Box.Top - 1, Box.Left - 1, Box.Bottom + 1}, Ring);
        Paint.Rect(Top, {Box.Right + 1, Box.Top - 1, Box.Right + 3, Box.Bottom + 1}, Ring);
    }
    // Content starts above the ring's layer, Layer + 2, whether or not the ring is drawn, so
    // hovering does not move it to another layer.
    return std::max(Top, PaintChildren(Context, Geometry, Clip, Layer + 3));
}

int32_t SZvkLaunchPicture::OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer)
{
    const int32_t Children = PaintChildren(Context, Geometry, Clip, Layer);
    const FZvkMenuPaint Paint(Context, Geometry, Clip);
    const FZvkPixelRect Box = Paint.Box();
    const int32_t Rings = Children + 1;
    Paint.Frame(Rings, Box, 1, Black);
    Paint.Frame(Rings, Box, 2, {1.0f, 1.0f, 1.0f, 0.12f});
    return Rings;
}
