/*
 * Paints the menu's wallpaper: a three-stop gradient in a colour scheme drawn at random, with
 * three groups of 52 fine waves over it on the next layer. The scheme is picked on first use and
 * kept while the program runs, so each wallpaper shows the same one.
 */
#include "Game/MainMenu/Public/ZvkMenuPaintedWidgets.h"

#include "Game/Kit/Public/ZvkCssColor.h"
#include "Game/MainMenu/Widgets/ZvkMenuPaint.h"
#include "Game/Profile/Public/ZvkUiColorMath.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace
{
constexpr int32_t LineGroups = 3;
constexpr int32_t LinesPerGroup = 52;
constexpr int32_t PointsPerLine = 129;
constexpr hv::LinearColor LineColor{0.63f, 0.84f, 0.9f, 1.0f};

int32_t DrawScheme()
{
    std::random_device Seed;
    std::mt19937 Generator(Seed());
    return std::uniform_int_distribution<int32_t>(0, SZvkWallpaper::SchemeCount - 1)(Generator);
}

FZvkNamedGradient SchemeGradient(int32_t Scheme)
{
    const std::array<hv::LinearColor, 3> Stops = SZvkWallpaper::SchemeStops(Scheme);
    return {"Wallpaper", {{Stops[0], 0.0f}, {Stops[1], 0.58f}, {Stops[2], 1.0f}}, {}};
}

// Height fraction of point K of line J in group G.
float LineY(int32_t G, int32_t J, int32_t K)
{
    const float Gf = static_cast<float>(G);
    const float Kf = static_cast<float>(K);
    return 0.1f * std::sin(0.45f * Gf + 0.0359375f * Kf) + 0.11f * Gf + 0.025f * std::sin(0.0703125f * Kf) + 0.66f - 0.0028f * static_cast<float>(J);
}
}

SZvkWallpaper::SZvkWallpaper()
{
    VisibilityAttr = hv::Visibility::HitTestInvisible;
}

int32_t SZvkWallpaper::GetScheme()
{
    static const int32_t Chosen = DrawScheme();
    return Chosen;
}

std::array<hv::LinearColor, 3> SZvkWallpaper::SchemeStops(int32_t Scheme)
{
    static const char* const Hex[SchemeCount][3] = {
        {"#183E60", "#417592", "#112B43"},
        {"#164242", "#447A72", "#112D30"},
        {"#302B50", "#715B84", "#232039"},
    };
    // A scheme out of range falls back to the nearest row: -1 gives row 0, 7 gives row 2.
    const auto& Row = Hex[std::clamp(Scheme, 0, SchemeCount - 1)];
    return {ZvkCachedCssColor(Row[0]), ZvkCachedCssColor(Row[1]), ZvkCachedCssColor(Row[2])};
}

int32_t SZvkWallpaper::OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer)
{
    const FZvkMenuPaint Paint(Context, Geometry, Clip);
    static const FZvkNamedGradient Gradient = SchemeGradient(GetScheme());
    ZvkPaintGradient(Paint.Target, Layer, Paint.Box(), Gradient, 1.0f, Paint.Tint);

    const int32_t LineLayer = Layer + 1;
    const float Width = Geometry.Size.X;
    const float Height = Geometry.Size.Y;
    const float Thickness = std::max(1.0f, 0.004f * Height);
    std::vector<hv::UiVec> Points(PointsPerLine);
    for (int32_t G = 0; G < LineGroups; ++G)
        for (int32_t J = 0; J < LinesPerGroup; ++J)
        {
            // Point 128 is the last of the 129 and lands on the right edge, so the divisor has to
            // stay one less than PointsPerLine.
            for (int32_t K = 0; K < PointsPerLine; ++K)
                Points[K] = {Width * static_cast<float>(K) / 128.0f, Height * LineY(G, J, K)};
            hv::LinearColor Color = LineColor;
            Color.A = 0.14f * std::sin(0.059275337f * static_cast<float>(J + 1));
            Context.Out.AddLines(LineLayer, Geometry, Clip, Points, ZvkUiDisplayColor(hv::MultiplyColor(Color, Paint.Tint)), Thickness);
        }
    return LineLayer;
}
