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
    return Local.X >= 0.0f && Local.Y >= 0.0f && Local.X < Size.X && Local.Y < Size.Y;
}

namespace
{
// Alignment 0 fills, 1 starts, 2 centres, 3 ends: the order of HAlign and
// VAlign. Inline in AlignInside, which every arrange calls for every child.
inline float AlignAlong(float Available, float Desired, int Alignment, float& OutSize)
{
    if (Alignment == 0)
    {
        OutSize = std::max(0.0f, Available);
        return 0.0f;
    }
    OutSize = std::min(Desired, std::max(0.0f, Available));
    if (Alignment == 1)
        return 0.0f;
    if (Alignment == 2)
        return 0.5f * (Available - OutSize);
    return Available - OutSize;
}
}

UiRect AlignInside(UiVec Available, UiVec Desired, HAlign H, VAlign V, const UiMargin& Padding)
{
    const float InnerW = std::max(0.0f, Available.X - Padding.Width());
    const float InnerH = std::max(0.0f, Available.Y - Padding.Height());
    UiRect Slot;
    Slot.X = Padding.Left + AlignAlong(InnerW, Desired.X, static_cast<int>(H), Slot.W);
    Slot.Y = Padding.Top + AlignAlong(InnerH, Desired.Y, static_cast<int>(V), Slot.H);
    return Slot;
}
}
