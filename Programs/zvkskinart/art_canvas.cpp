/*
 * Paints smooth-edged shapes onto a canvas of floating-point pixels and turns the result into
 * 8-bit RGBA. A shape is a function giving the signed distance to its edge, and shapes are
 * combined by taking minima and maxima of those distances. The four fill methods all end in
 * FillShadedWithin, which asks Coverage how much of a pixel the shape holds and passes colour and
 * share to Blend. Set bypasses this and overwrites. ToImage comes last, as rounding to bytes
 * happens just there.
 */
#include "art_canvas.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zvkskinart
{
// Each byte is divided by 255 without any gamma step: 0x4a90e0 gives about 0.290, 0.565 and 0.878.
ArtColor Hex(uint32_t Rgb, double Alpha)
{
    return {double((Rgb >> 16) & 0xff) / 255.0, double((Rgb >> 8) & 0xff) / 255.0, double(Rgb & 0xff) / 255.0, Alpha};
}

// T of 0 gives From and 1 gives To. T is not clamped, so a caller whose T can leave that range
// must limit it or get colours beyond the two ends.
ArtColor Mix(const ArtColor& From, const ArtColor& To, double T)
{
    return {From.R + (To.R - From.R) * T, From.G + (To.G - From.G) * T, From.B + (To.B - From.B) * T, From.A + (To.A - From.A) * T};
}

Shape Disc(double CentreX, double CentreY, double Radius)
{
    return [=](double X, double Y) { return std::hypot(X - CentreX, Y - CentreY) - Radius; };
}

Shape Ring(double CentreX, double CentreY, double Inner, double Outer)
{
    return [=](double X, double Y) {
        const double Distance = std::hypot(X - CentreX, Y - CentreY);
        // The larger value wins, so a point must be inside the outer circle and outside the inner
        // one. With radii 8 and 10, a distance of 9 gives -1, 11 gives 1 and 5 gives 3.
        return std::max(Distance - Outer, Inner - Distance);
    };
}

Shape Capsule(double AX, double AY, double BX, double BY, double HalfWidth)
{
    return [=](double X, double Y) {
        const double DX = BX - AX;
        const double DY = BY - AY;
        const double Length2 = DX * DX + DY * DY;
        // T is how far along the segment the nearest point lies. Clamping it makes the ends round:
        // for a segment from (0, 0) to (10, 0), the point (13, 4) is measured from (10, 0), 5
        // away. A segment of no length would divide by zero, so it takes T 0 and becomes a disc
        // around A.
        const double T = Length2 > 0.0 ? std::clamp(((X - AX) * DX + (Y - AY) * DY) / Length2, 0.0, 1.0) : 0.0;
        return std::hypot(X - (AX + T * DX), Y - (AY + T * DY)) - HalfWidth;
    };
}

Shape Box(double Left, double Top, double Right, double Bottom)
{
    return [=](double X, double Y) {
        // Negative between the two sides, and positive by the overshoot beyond one of them.
        const double OutX = std::max(Left - X, X - Right);
        const double OutY = std::max(Top - Y, Y - Bottom);
        // Inside, the nearest side counts, which is the value closest to 0. In a box of 10 by 4,
        // the point (3, 1) has -3 and -1, so the result is -1.
        if (OutX <= 0.0 && OutY <= 0.0)
            return std::max(OutX, OutY);
        // Beyond a corner both overshoots count: 3 to the right and 4 below is 5 away. Beside one
        // side the other overshoot is raised to 0 and drops out.
        return std::hypot(std::max(OutX, 0.0), std::max(OutY, 0.0));
    };
}

Shape Polygon(std::vector<std::pair<double, double>> Points)
{
    return [Points = std::move(Points)](double X, double Y) {
        double Nearest = std::numeric_limits<double>::max();
        bool bInside = false;
        for (size_t I = 0, J = Points.size() - 1; I < Points.size(); J = I++)
        {
            const auto [AX, AY] = Points[J];
            const auto [BX, BY] = Points[I];
            // Flips for each edge crossed by a ray to the right, so an odd number means inside.
            // The uneven comparison counts a corner shared by two edges once, and it skips level
            // edges, which keeps BY - AY from being zero in the division.
            if ((BY > Y) != (AY > Y) && X < AX + (BX - AX) * (Y - AY) / (BY - AY))
                bInside = !bInside;
            // A capsule of no width gives the plain distance to the edge; the crossings above
            // supply the sign.
            Nearest = std::min(Nearest, Capsule(AX, AY, BX, BY, 0.0)(X, Y));
        }
        return bInside ? -Nearest : Nearest;
    };
}

Shape Union(std::vector<Shape> Shapes)
{
    return [Shapes = std::move(Shapes)](double X, double Y) {
        // Starting from the largest double makes an empty list a shape that covers nothing.
        double Nearest = std::numeric_limits<double>::max();
        for (const Shape& Each : Shapes)
            Nearest = std::min(Nearest, Each(X, Y));
        return Nearest;
    };
}

Shape Subtract(Shape From, Shape Cut)
{
    // Negating Cut swaps its inside and outside, and the maximum then keeps what lies in From but
    // not in Cut. The result still changes by no more than the distance moved, which Coverage
    // relies on.
    return [From = std::move(From), Cut = std::move(Cut)](double X, double Y) { return std::max(From(X, Y), -Cut(X, Y)); };
}

Shape Grown(Shape Inner, double By)
{
    // Lowering the distance moves the edge outwards: a disc of radius 5 grown by 2 equals one of
    // radius 7. A negative By shrinks the shape.
    return [Inner = std::move(Inner), By](double X, double Y) { return Inner(X, Y) - By; };
}

ArtCanvas::ArtCanvas(int32_t InWidth, int32_t InHeight)
    : Width(InWidth), Height(InHeight), Pixels(size_t(InWidth) * size_t(InHeight), ArtColor{0.0, 0.0, 0.0, 0.0})
{
}

double ArtCanvas::Coverage(const Shape& Inside, int32_t X, int32_t Y) const
{
    // Every shape's distance changes by at most the distance moved, so a
    // centre further than half a diagonal from the edge settles the pixel.
    const double AtCentre = Inside(X + 0.5, Y + 0.5);
    // Half a pixel's diagonal is about 0.707, so 0.75 leaves a little room. This shortcut spares
    // the 16 samples for pixels well away from an edge.
    if (AtCentre > 0.75)
        return 0.0;
    if (AtCentre < -0.75)
        return 1.0;
    // Samples lie at 0.125, 0.375, 0.625 and 0.875 of the pixel in both directions, so the result
    // is a multiple of 1/16; six hits give 0.375.
    constexpr int32_t Side = 4;
    int32_t Hits = 0;
    for (int32_t SY = 0; SY < Side; ++SY)
        for (int32_t SX = 0; SX < Side; ++SX)
            if (Inside(X + (SX + 0.5) / Side, Y + (SY + 0.5) / Side) < 0.0)
                ++Hits;
    return double(Hits) / (Side * Side);
}

void ArtCanvas::Fill(const Shape& Inside, const ArtColor& Color)
{
    FillShaded(Inside, [&](double, double) { return Color; });
}

void ArtCanvas::FillShaded(const Shape& Inside, const std::function<ArtColor(double X, double Y)>& ColorAt)
{
    FillShadedWithin(Inside, ColorAt, 0, 0, Width, Height);
}

void ArtCanvas::FillWithin(const Shape& Inside, const ArtColor& Color, int32_t Left, int32_t Top, int32_t Right, int32_t Bottom)
{
    FillShadedWithin(Inside, [&](double, double) { return Color; }, Left, Top, Right, Bottom);
}

void ArtCanvas::FillShadedWithin(const Shape& Inside, const std::function<ArtColor(double X, double Y)>& ColorAt, int32_t Left, int32_t Top,
                                 int32_t Right, int32_t Bottom)
{
    // The box is cut to the canvas here, so callers may pass one that hangs over the border. A
    // part of the shape outside the box is not painted, so the box must hold the shape and its
    // soft edge.
    for (int32_t Y = std::max(Top, 0); Y < std::min(Bottom, Height); ++Y)
        for (int32_t X = std::max(Left, 0); X < std::min(Right, Width); ++X)
            if (const double Covered = Coverage(Inside, X, Y); Covered > 0.0)
                Blend(X, Y, ColorAt(X + 0.5, Y + 0.5), Covered);
}

void ArtCanvas::Blend(int32_t X, int32_t Y, const ArtColor& Color, double Coverage)
{
    if (X < 0 || Y < 0 || X >= Width || Y >= Height)
        return;
    ArtColor& Under = Pixels[size_t(Y) * size_t(Width) + size_t(X)];
    // Opacity times coverage is the share of the new colour. White at 0.5 over opaque black gives
    // grey 0.5 with alpha 1; over a clear pixel it gives pure white with alpha 0.5.
    const double Top = std::clamp(Color.A * Coverage, 0.0, 1.0);
    const double Alpha = Top + Under.A * (1.0 - Top);
    // Nothing above and nothing below: leaving early avoids dividing by zero in Over.
    if (Alpha <= 0.0)
        return;
    // Weights both colours by their share of the result and divides by its alpha to get back to
    // straight alpha. The new pixel is built in full before it is assigned, so all three channels
    // read the old Under.
    const auto Over = [&](double Front, double Back) { return (Front * Top + Back * Under.A * (1.0 - Top)) / Alpha; };
    Under = {Over(Color.R, Under.R), Over(Color.G, Under.G), Over(Color.B, Under.B), Alpha};
}

// Replaces the pixel, alpha included, where Blend would mix with it. Positions off the canvas are
// ignored.
void ArtCanvas::Set(int32_t X, int32_t Y, const ArtColor& Color)
{
    if (X >= 0 && Y >= 0 && X < Width && Y < Height)
        Pixels[size_t(Y) * size_t(Width) + size_t(X)] = Color;
}

ArtCanvas ArtCanvas::Enlarged(int32_t Factor) const
{
    ArtCanvas Out(Width * Factor, Height * Factor);
    // Whole-number division picks the source pixel: with a factor of 3, columns 3, 4 and 5 all
    // read column 1.
    for (int32_t Y = 0; Y < Out.Height; ++Y)
        for (int32_t X = 0; X < Out.Width; ++X)
            Out.Pixels[size_t(Y) * size_t(Out.Width) + size_t(X)] = Pixels[size_t(Y / Factor) * size_t(Width) + size_t(X / Factor)];
    return Out;
}

ArtCanvas ArtCanvas::Resampled(int32_t NewWidth, int32_t NewHeight) const
{
    ArtCanvas Out(NewWidth, NewHeight);
    // Repeats the border pixels outwards, since bilinear samples near an edge reach one pixel
    // beyond it.
    const auto Texel = [&](int32_t X, int32_t Y) -> const ArtColor& { return At(std::clamp(X, 0, Width - 1), std::clamp(Y, 0, Height - 1)); };
    const auto Bilinear = [&](double U, double V) {
        // Pixel centres lie at halves, so U 0.5 must hit column 0 exactly.
        const double X = U - 0.5;
        const double Y = V - 0.5;
        // Floor, not a plain cast, because X drops below 0 near the left edge: -0.25 gives column
        // -1 with FX 0.75, where a cast would give column 0 and a negative FX.
        const int32_t X0 = int32_t(std::floor(X));
        const int32_t Y0 = int32_t(std::floor(Y));
        const double FX = X - X0;
        const double FY = Y - Y0;
        return Mix(Mix(Texel(X0, Y0), Texel(X0 + 1, Y0), FX), Mix(Texel(X0, Y0 + 1), Texel(X0 + 1, Y0 + 1), FX), FY);
    };
    const double StepX = double(Width) / NewWidth;
    const double StepY = double(Height) / NewHeight;
    constexpr int32_t Side = 4;
    for (int32_t Y = 0; Y < NewHeight; ++Y)
        for (int32_t X = 0; X < NewWidth; ++X)
        {
            ArtColor Sum{0.0, 0.0, 0.0, 0.0};
            for (int32_t SY = 0; SY < Side; ++SY)
                for (int32_t SX = 0; SX < Side; ++SX)
                {
                    // The samples spread over the area of the source that the new pixel covers, so
                    // shrinking averages detail instead of skipping it.
                    const ArtColor Sample = Bilinear((X + (SX + 0.5) / Side) * StepX, (Y + (SY + 0.5) / Side) * StepY);
                    Sum = {Sum.R + Sample.R, Sum.G + Sample.G, Sum.B + Sample.B, Sum.A + Sample.A};
                }
            constexpr double Count = Side * Side;
            Out.Set(X, Y, {Sum.R / Count, Sum.G / Count, Sum.B / Count, Sum.A / Count});
        }
    return Out;
}

hv::Image ArtCanvas::ToImage() const
{
    hv::Image Out;
    Out.Width = Width;
    Out.Height = Height;
    Out.Rgba.resize(Pixels.size() * 4);
    // Clamping comes first, as a value above 1 would wrap round in the byte. Halves round up: 0.5
    // becomes 128.
    const auto Byte = [](double Value) { return uint8_t(std::lround(std::clamp(Value, 0.0, 1.0) * 255.0)); };
    for (int32_t Y = 0; Y < Height; ++Y)
        for (int32_t X = 0; X < Width; ++X)
        {
            // A clear pixel takes the colour of the painted ones around it,
            // so that filtering towards it does not darken an edge.
            ArtColor Shown = Pixels[size_t(Y) * size_t(Width) + size_t(X)];
            // Tested as a byte, so an alpha too small to survive rounding counts as clear too.
            if (Byte(Shown.A) == 0)
            {
                ArtColor Around{0.0, 0.0, 0.0, 0.0};
                for (int32_t NY = std::max(Y - 1, 0); NY <= std::min(Y + 1, Height - 1); ++NY)
                    for (int32_t NX = std::max(X - 1, 0); NX <= std::min(X + 1, Width - 1); ++NX)
                    {
                        const ArtColor& Near = Pixels[size_t(NY) * size_t(Width) + size_t(NX)];
                        // Weighting by alpha keeps the stored colour of clear neighbours out of
                        // the sum; the loop bounds keep the 3 x 3 block on the canvas.
                        Around = {Around.R + Near.R * Near.A, Around.G + Near.G * Near.A, Around.B + Near.B * Near.A, Around.A + Near.A};
                    }
                // The alpha stays 0, so the pixel remains invisible and just its hidden colour
                // changes. Without a painted neighbour it becomes clear black, which also avoids
                // dividing by zero.
                Shown = Around.A > 0.0 ? ArtColor{Around.R / Around.A, Around.G / Around.A, Around.B / Around.A, 0.0} : ArtColor{0.0, 0.0, 0.0, 0.0};
            }
            uint8_t* At = &Out.Rgba[(size_t(Y) * size_t(Width) + size_t(X)) * 4];
            At[0] = Byte(Shown.R);
            At[1] = Byte(Shown.G);
            At[2] = Byte(Shown.B);
            At[3] = Byte(Shown.A);
        }
    return Out;
}
}
