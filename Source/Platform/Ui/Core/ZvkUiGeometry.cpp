/*
 * Maps a widget's box to the screen and screen points back into its space, inverting ToScreen on
 * each call.
 */
#include "Platform/Ui/Core/ZvkUiGeometry.h"

namespace hv
{
UiRect UiGeometry::ScreenRect() const
{
    const UiVec Corners[4] = {ToScreen.Apply({0, 0}), ToScreen.Apply({Size.X, 0}), ToScreen.Apply({0, Size.Y}), ToScreen.Apply(Size)};
    float L = Corners[0].X;
    float T = Corners[0].Y;
    float R = L;
    float B = T;
    for (const UiVec& P : Corners)
    {
        L = std::min(L, P.X);
        T = std::min(T, P.Y);
        R = std::max(R, P.X);
        B = std::max(B, P.Y);
    }
    return {L, T, R - L, B - T};
}

UiVec UiGeometry::ToLocal(UiVec Screen) const
{
    UiAffine Inverse;
    // A map squashed flat, such as scale 0, has no inverse; the answer then lies outside the box,
    // which starts at 0.
    if (!ToScreen.Invert(Inverse))
        return {-1.0f, -1.0f};
    return Inverse.Apply(Screen);
}

bool UiGeometry::ContainsScreenPoint(UiVec Screen) const
{
    UiAffine Inverse;
    if (!ToScreen.Invert(Inverse))
        return false;
    const UiVec Local = Inverse.Apply(Screen);
    // Half open, so a point on an edge two neighbours share belongs to one.
    return Local.X >= 0.0f && Local.Y >= 0.0f && Local.X < Size.X && Local.Y < Size.Y;
}
}
