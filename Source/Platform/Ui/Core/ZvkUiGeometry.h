#pragma once

#include <algorithm>
#include <cmath>

namespace hv
{
struct UiVec
{
    float X = 0.0f;
    float Y = 0.0f;
    friend bool operator==(const UiVec&, const UiVec&) = default;
    friend UiVec operator+(UiVec A, UiVec B) { return {A.X + B.X, A.Y + B.Y}; }
    friend UiVec operator-(UiVec A, UiVec B) { return {A.X - B.X, A.Y - B.Y}; }
    friend UiVec operator*(UiVec A, float S) { return {A.X * S, A.Y * S}; }
};

// Position of the top left and size, in the space of whoever holds it.
struct UiRect
{
    float X = 0.0f;
    float Y = 0.0f;
    float W = 0.0f;
    float H = 0.0f;
    friend bool operator==(const UiRect&, const UiRect&) = default;

    float Right() const { return X + W; }
    float Bottom() const { return Y + H; }
    bool Contains(UiVec P) const { return P.X >= X && P.Y >= Y && P.X < Right() && P.Y < Bottom(); }
    bool IsEmpty() const { return W <= 0.0f || H <= 0.0f; }
    UiRect Intersect(const UiRect& Other) const
    {
        const float L = std::max(X, Other.X);
        const float T = std::max(Y, Other.Y);
        const float R = std::min(Right(), Other.Right());
        const float B = std::min(Bottom(), Other.Bottom());
        return {L, T, std::max(0.0f, R - L), std::max(0.0f, B - T)};
    }
};

struct UiMargin
{
    float Left = 0.0f;
    float Top = 0.0f;
    float Right = 0.0f;
    float Bottom = 0.0f;
    UiMargin() = default;
    UiMargin(float All) : Left(All), Top(All), Right(All), Bottom(All) {}
    UiMargin(float Horizontal, float Vertical) : Left(Horizontal), Top(Vertical), Right(Horizontal), Bottom(Vertical) {}
    UiMargin(float L, float T, float R, float B) : Left(L), Top(T), Right(R), Bottom(B) {}
    float Width() const { return Left + Right; }
    float Height() const { return Top + Bottom; }
    friend bool operator==(const UiMargin&, const UiMargin&) = default;
};

// A 2D affine map: screen = (A*x + C*y + Tx, B*x + D*y + Ty).
struct UiAffine
{
    float A = 1.0f;
    float B = 0.0f;
    float C = 0.0f;
    float D = 1.0f;
    float Tx = 0.0f;
    float Ty = 0.0f;
    friend bool operator==(const UiAffine&, const UiAffine&) = default;

    static UiAffine Translation(UiVec By) { return {1, 0, 0, 1, By.X, By.Y}; }
    static UiAffine Scaling(float S) { return {S, 0, 0, S, 0, 0}; }
    // Clockwise on screen, whose Y points down.
    static UiAffine Rotation(float Degrees)
    {
        const float Turn = Degrees * 3.14159265358979f / 180.0f;
        const float Cos = std::cos(Turn);
        const float Sin = std::sin(Turn);
        return {Cos, Sin, -Sin, Cos, 0, 0};
    }
    UiVec Apply(UiVec P) const { return {A * P.X + C * P.Y + Tx, B * P.X + D * P.Y + Ty}; }
    // This map after Inner: Apply(Inner.Apply(p)).
    UiAffine Then(const UiAffine& Inner) const
    {
        return {A * Inner.A + C * Inner.B, B * Inner.A + D * Inner.B, A * Inner.C + C * Inner.D,
                B * Inner.C + D * Inner.D, A * Inner.Tx + C * Inner.Ty + Tx, B * Inner.Tx + D * Inner.Ty + Ty};
    }
    bool Invert(UiAffine& Out) const
    {
        const float Det = A * D - B * C;
        if (std::fabs(Det) < 1e-12f)
            return false;
        const float InvA = D / Det;
        const float InvB = -B / Det;
        const float InvC = -C / Det;
        const float InvD = A / Det;
        Out = {InvA, InvB, InvC, InvD, -(InvA * Tx + InvC * Ty), -(InvB * Tx + InvD * Ty)};
        return true;
    }
    bool IsAxisAligned() const { return B == 0.0f && C == 0.0f; }
    // The length one local unit along X has on screen.
    float ScaleX() const { return std::hypot(A, B); }
};

// Where a widget stands: its size in its own space and the map from that
// space to the screen.
struct UiGeometry
{
    UiVec Size;
    UiAffine ToScreen;

    UiVec ScreenPosition() const { return ToScreen.Apply({0, 0}); }
    // The screen rectangle when the map is axis aligned; otherwise the box
    // around the four corners.
    UiRect ScreenRect() const;
    bool ContainsScreenPoint(UiVec Screen) const;
    UiVec ToLocal(UiVec Screen) const;
    // A child at Offset of Size in this widget's space.
    UiGeometry Child(UiVec Offset, UiVec ChildSize) const { return {ChildSize, ToScreen.Then(UiAffine::Translation(Offset))}; }
    UiGeometry Child(const UiRect& Slot) const { return Child({Slot.X, Slot.Y}, {Slot.W, Slot.H}); }
};

enum class HAlign : unsigned char
{
    Fill,
    Left,
    Center,
    Right,
};

enum class VAlign : unsigned char
{
    Fill,
    Top,
    Center,
    Bottom,
};

// Alignment 0 fills, 1 starts, 2 centres, 3 ends: the order of HAlign and
// VAlign.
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

// Where content of a desired size goes inside Available, within its padding.
// Inline: every arrange calls it for every child.
inline UiRect AlignInside(UiVec Available, UiVec Desired, HAlign H, VAlign V, const UiMargin& Padding)
{
    const float InnerW = std::max(0.0f, Available.X - Padding.Width());
    const float InnerH = std::max(0.0f, Available.Y - Padding.Height());
    UiRect Slot;
    Slot.X = Padding.Left + AlignAlong(InnerW, Desired.X, static_cast<int>(H), Slot.W);
    Slot.Y = Padding.Top + AlignAlong(InnerH, Desired.Y, static_cast<int>(V), Slot.H);
    return Slot;
}
}
