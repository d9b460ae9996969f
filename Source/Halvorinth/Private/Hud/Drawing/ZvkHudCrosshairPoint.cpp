/*
 * Finds the crosshair's place in two steps: one function reads pawn, preferences and demo mode
 * into an FZvkCrosshairAim, and the other projects that aim onto the canvas. Whatever condition
 * fails on the way, the result is the canvas centre.
 */
#include "Game/Hud/Drawing/ZvkHudCrosshairPoint.h"

#include "Game/Pawn/Public/ZvkChaseView.h"
#include "Game/Pawn/Public/ZvkPawn.h"

FZvkCrosshairAim ZvkCrosshairAimOf(const AZvkPawn& Pawn, const FZvkPreferences& Prefs, int32_t DemoMode)
{
    FZvkCrosshairAim Aim;
    const FZvkRaceView& View = Pawn.RaceView();
    if (DemoMode != 0 || Prefs.crosshairPlacement != 1 || !View.ViewHelpers->IsThirdPersonActive())
        return Aim;
    // Only the chase view knows where the third-person view aims.
    const auto* Chase = dynamic_cast<const FZvkChaseView*>(View.ViewHelpers);
    if (!Chase)
        return Aim;
    Aim.bFollowsAim = true;
    Aim.AimPoint = Chase->GetPose().AimPoint;
    Aim.WorldScale = View.WorldScale;
    return Aim;
}

hv::Vector2 ZvkCrosshairPoint(double Width, double Height, const FZvkCrosshairAim& Aim, const FZvkCanvasProjector& Project)
{
    const hv::Vector2 Centre{Width / 2.0, Height / 2.0};
    if (!Aim.bFollowsAim || !Project)
        return Centre;
    const double S = Aim.WorldScale;
    hv::Vector2 Point;
    // Y is mirrored after scaling: aim (10, 5, 2) at scale 2 projects (20, -10, 4).
    if (!Project({Aim.AimPoint.X * S, -Aim.AimPoint.Y * S, Aim.AimPoint.Z * S}, Point))
        return Centre;
    return Point;
}
