/*
 * Computes where the strafe-helper instrument sits and how much room the crosshair cluster takes,
 * all in pixels. UnitsOf turns preferences and screen size into common measures, from which the
 * clearance and the extents are built. The placement then uses the same clearance to move the
 * instrument down when an enlarged cluster would reach into it.
 */
#include "Game/Hud/StrafeHelper/ZvkHelperPlacement.h"

#include "Game/Hud/Instruments/ZvkHudLayout.h"

#include <algorithm>
#include <cmath>

namespace
{
struct FClusterUnits
{
    double Unit;         // Height / 1080
    double Narrow;       // min(Width / 480, Unit)
    double SizeOffset;   // a crosshair above 100 %
    double Reach;        // the crosshair's own arms
    double SpeedoSize;   // per cent, 50..180
    bool bFocus;
};

FClusterUnits UnitsOf(const FZvkPreferences& Prefs, double Width, double Height)
{
    FClusterUnits U;
    U.Unit = Height / 1080.0;
    // The width takes over only on screens narrower than 4:9, such as 400 by 1080.
    U.Narrow = std::min(Width / 480.0, U.Unit);
    U.SizeOffset = ZvkHudSizeOffset(U.Unit, Prefs.crosshairSize);
    const double Crosshair = std::isfinite(Prefs.crosshairSize) ? std::clamp(static_cast<double>(Prefs.crosshairSize), 50.0, 250.0) : 100.0;
    U.Reach = Height * Crosshair / 18000.0;
    U.SpeedoSize = std::clamp(static_cast<double>(Prefs.speedometerSize), 50.0, 180.0);
    U.bFocus = Prefs.speedometerLayout == ZvkSpeedometerFocus;
    return U;
}
}

double ZvkCrosshairClearance(const FZvkPreferences& Prefs, double Width, double Height)
{
    const FClusterUnits U = UnitsOf(Prefs, Width, Height);
    double Clearance = Prefs.movementKeys ? std::max(22.0 * U.Narrow + U.SizeOffset, U.Reach) : U.Reach;
    if (U.bFocus)
        Clearance = std::max(Clearance, U.Narrow * (22.0 + 0.28 * U.SpeedoSize) + U.SizeOffset);
    return Clearance;
}

FZvkClusterExtents ZvkCrosshairClusterExtents(const FZvkPreferences& Prefs, double Width, double Height)
{
    const FClusterUnits U = UnitsOf(Prefs, Width, Height);
    FZvkClusterExtents Out;
    Out.Above = (Prefs.movementKeys ? std::max(19.0 * U.Narrow + U.SizeOffset, U.Reach) : U.Reach) + 3.0 * U.Narrow;
    // Below is at least Above, so the cluster can extend further down, where the Focus speedometer
    // adds its reach, but not less.
    Out.Below = std::max(Out.Above, ZvkCrosshairClearance(Prefs, Width, Height) + 3.0 * U.Narrow);
    Out.HalfWidth = Out.Above;
    if (U.bFocus)
    {
        Out.HalfWidth = std::max(0.448 * U.SpeedoSize * U.Narrow, Out.Above);
        if (Prefs.startSpeed)
            Out.HalfWidth = std::max(Out.HalfWidth, 0.9408 * U.SpeedoSize * U.Narrow + 77.2 * ZvkHudSizeScale(U.Narrow, U.SpeedoSize) + 3.0 * U.Narrow);
    }
    return Out;
}

FZvkHelperPlacement ZvkPlaceHelperInstrument(const FZvkPreferences& Prefs, double Width, double Height)
{
    const double Margin = std::min(0.025 * std::min(Width, Height), 12.0);
    const double Size = std::isfinite(Prefs.strafeHelperSize) ? std::clamp(static_cast<double>(Prefs.strafeHelperSize), 50.0, 180.0) : 100.0;
    // The largest scale that honours the size setting and still fits between the margins. At 1920
    // by 1080 and size 100 the setting gives 1; at a width of 600 the width limit 576 / 648 gives
    // 0.889.
    const double E = std::min({Height * Size / 108000.0, std::max(Width - 2.0 * Margin, 0.0) / 648.0, std::max(Height - 2.0 * Margin, 0.0) / 180.0});
    FZvkHelperPlacement Out;
    Out.Scale = static_cast<float>(E);
    Out.HalfWidth = static_cast<float>(306.0 * E);
    const double Lowest = Height - Margin - 94.0 * E;
    // Nested max and min rather than clamp, which requires ordered bounds. If the screen is too
    // small for both, the left margin wins here and the top margin below.
    Out.CentreX = std::max(Margin + 324.0 * E, std::min(Width - Margin - 324.0 * E, Width * Prefs.strafeHelperX / 100.0));
    Out.CentreY = std::max(72.0 * E + Margin, std::min(Lowest, Height * Prefs.strafeHelperY / 100.0));

    // Only a larger crosshair or a Focus speedometer pushes the instrument down.
    const FClusterUnits U = UnitsOf(Prefs, Width, Height);
    double Extra = U.SizeOffset;
    // Zero up to speedometer size 100, as 0.28 * 100 = 28; size 150 adds 14 narrow units.
    if (U.bFocus)
        Extra += std::max(0.0, U.Narrow * (0.28 * U.SpeedoSize - 28.0));
    // An instrument at or above mid-screen, or far enough to the side, cannot meet the cluster and
    // keeps its place.
    if (Extra <= 0.0 || Out.CentreY <= Height / 2.0 || std::abs(Out.CentreX - Width / 2.0) >= 13.0 * E + 306.0 * E)
        return Out;
    const double Push = ZvkCrosshairClearance(Prefs, Width, Height) + 0.5037037 * Height - (Out.CentreY - 32.0 * E);
    // The push covers the overlap but is capped at Extra, the part owed to enlarged elements, and
    // stops at the bottom margin.
    Out.CentreY = std::min(Out.CentreY + std::clamp(Push, 0.0, Extra), Lowest);
    return Out;
}
