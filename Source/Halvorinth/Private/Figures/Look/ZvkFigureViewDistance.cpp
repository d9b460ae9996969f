/*
 * Turns a viewer's distance into line width and into the visibility and opacity of ghosts. Line
 * widths and box distances are worked out in figure units, world units divided by the figure's
 * scale, with the scale held above zero. Both fades blend through the same smoothstep, so they
 * meet their constant ends without a jump.
 */
#include "Game/Figures/Public/ZvkFigureViewDistance.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
// Callers pass T within 0 to 1 by checking the distance range first.
double Smoothstep(double T)
{
    return T * T * (3.0 - 2.0 * T);
}
}

float ZvkLineWidthForView(double Distance, const FZvkFigureView& View, float Scale)
{
    // These limits keep the tangent positive and the divisions below away from zero.
    const double Fov = std::clamp(static_cast<double>(View.FieldOfView), 1.0, 179.0);
    const double Width = std::max(static_cast<double>(View.RenderWidth), 1.0);
    const double S = std::max(static_cast<double>(Scale), 0.0001);
    const double Focal = Width * 0.5 / std::tan(Fov * std::numbers::pi / 360.0);
    // Two pixels at that distance, in figure units.
    const double Pixels = 2.0 * std::max(Distance, 1.0) / (S * Focal);
    // Steps of 1.2 from 0.4, the constants those of the single-precision factors.
    const double Step = std::ceil(std::log(2.4999999627470975 * Pixels) * 5.484813752348593 - 0.000001);
    const double Grown = std::pow(1.2000000476837158, std::max(Step, 0.0));
    // Takes one more step of 1.2 when the grown width still falls short of Pixels.
    const double Width0 = Pixels > 0.4000000059604645 * Grown ? 0.480000026226044 * Grown : 0.4000000059604645 * Grown;
    const double Units = Distance / S;
    const double Blend = Units < 180.0 ? 0.0 : (Units >= 500.0 ? 1.0 : Smoothstep((Units - 180.0) / 320.0));
    // Capped before blending. At 340 units the blend is 0.5, so 0.82944 gives (0.82944 - 0.055) x
    // 0.5 + 0.055 = 0.4422.
    return static_cast<float>((std::min(Width0, 16.0) - 0.055) * Blend + 0.055);
}

FZvkFigureView ZvkFigureViewOf(const FZvkViewInfo& View)
{
    return {View.Location, View.FieldOfView, static_cast<float>(View.RenderWidth)};
}

float ZvkDistanceToFigureBox(const hv::Vector3& Point, bool bCrouched, float Scale)
{
    const double S = std::max(static_cast<double>(Scale), 0.0001);
    const double X = Point.X / S;
    const double Y = Point.Y / S;
    const double Z = Point.Z / S;
    const double Top = bCrouched ? 16.0 : 32.0;
    // Point is relative to the figure's origin. Each overhang is 0 within the box's span, so a
    // point inside is at distance 0.
    const double Dx = std::max(std::abs(Y) - 15.0, 0.0);
    const double Dy = std::max(std::abs(X) - 15.0, 0.0);
    const double Dz = std::max({Z - Top, -24.0 - Z, 0.0});
    return static_cast<float>(std::sqrt(Dx * Dx + Dy * Dy + Dz * Dz));
}

bool ZvkGhostVisibleAtDistance(double Distance)
{
    return Distance > 40.0;
}

float ZvkGhostFadeForDistance(double Distance, float Opacity)
{
    if (Distance >= 150.0)
    {
        return Opacity;
    }
    // The near opacity never exceeds the one asked for, so 0.05 stays 0.05 at every distance. At
    // 95 an opacity of 0.5 gives 0.08 + 0.42 x 0.5 = 0.29.
    const double Near = std::min(static_cast<double>(Opacity), 0.08);
    if (Distance < 40.0)
    {
        return static_cast<float>(Near);
    }
    return static_cast<float>(Near + (Opacity - Near) * Smoothstep((Distance - 40.0) / 110.0));
}
