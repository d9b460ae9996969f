#pragma once

#include "Platform/Render/ZvkImageFiles.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace zvkskinart
{
struct ArtColor
{
    double R = 0.0;
    double G = 0.0;
    double B = 0.0;
    double A = 1.0;
};

// 0xRRGGBB with an opacity.
ArtColor Hex(uint32_t Rgb, double Alpha = 1.0);
ArtColor Mix(const ArtColor& From, const ArtColor& To, double T);

// A shape as a signed distance in pixels: below 0 inside.
using Shape = std::function<double(double X, double Y)>;

Shape Disc(double CentreX, double CentreY, double Radius);
Shape Ring(double CentreX, double CentreY, double Inner, double Outer);
// A segment with round ends, HalfWidth on each side of it.
Shape Capsule(double AX, double AY, double BX, double BY, double HalfWidth);
Shape Box(double Left, double Top, double Right, double Bottom);
Shape Polygon(std::vector<std::pair<double, double>> Points);
Shape Union(std::vector<Shape> Shapes);
Shape Subtract(Shape From, Shape Cut);
Shape Grown(Shape Inner, double By);

// Straight-alpha RGBA pixels; each paint covers a pixel by the share of its
// 4 x 4 samples that lie inside the shape, so edges come out smooth.
class ArtCanvas
{
public:
    ArtCanvas(int32_t Width, int32_t Height);

    void Fill(const Shape& Inside, const ArtColor& Color);
    // The colour is asked for at each covered pixel's centre.
    void FillShaded(const Shape& Inside, const std::function<ArtColor(double X, double Y)>& ColorAt);
    // Only the pixels of the box [Left, Right) x [Top, Bottom) are looked
    // at: a small shape on a large picture.
    void FillWithin(const Shape& Inside, const ArtColor& Color, int32_t Left, int32_t Top, int32_t Right, int32_t Bottom);
    void FillShadedWithin(const Shape& Inside, const std::function<ArtColor(double X, double Y)>& ColorAt, int32_t Left, int32_t Top,
                          int32_t Right, int32_t Bottom);
    void Blend(int32_t X, int32_t Y, const ArtColor& Color, double Coverage);
    void Set(int32_t X, int32_t Y, const ArtColor& Color);
    // Every pixel scaled up by a whole factor, each one a square block.
    ArtCanvas Enlarged(int32_t Factor) const;
    // The picture stretched to another size, each new pixel the mean of a
    // 4 x 4 grid of bilinear samples.
    ArtCanvas Resampled(int32_t NewWidth, int32_t NewHeight) const;
    const ArtColor& At(int32_t X, int32_t Y) const { return Pixels[size_t(Y) * size_t(Width) + size_t(X)]; }

    int32_t GetWidth() const { return Width; }
    int32_t GetHeight() const { return Height; }
    hv::Image ToImage() const;

private:
    double Coverage(const Shape& Inside, int32_t X, int32_t Y) const;

    int32_t Width;
    int32_t Height;
    std::vector<ArtColor> Pixels;
};
}
