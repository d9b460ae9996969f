/*
 * Turns a draw list into integer records that tests can compare with == or print in failure
 * messages. Corners are transformed and snapped to pixels, colours are rounded to bytes and alpha
 * to thousandths, so smaller differences vanish.
 */
#pragma once

#include "Platform/Ui/Draw/ZvkDrawList.h"

#include <cmath>
#include <string>
#include <vector>

// What a painter drew, as whole screen pixels and display bytes.
struct FZvkDrawnRect
{
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    int32_t R = 0;
    int32_t G = 0;
    int32_t B = 0;
    // Alpha in thousandths.
    int32_t AlphaMilli = 0;
    int32_t Layer = 0;
    std::string Brush;
    // Compares every member, Layer and Brush included, and a field added later joins in by itself.
    friend bool operator==(const FZvkDrawnRect&, const FZvkDrawnRect&) = default;
};

// Keeps the order of the draw list and filters nothing, so text elements are in the result too.
inline std::vector<FZvkDrawnRect> ZvkDrawnRects(const hv::DrawList& Drawn)
{
    std::vector<FZvkDrawnRect> Out;
    // Halves round away from zero: 0.5 becomes 127.5 and then 128. Nothing is clamped, so 2.0
    // would give 510.
    const auto Byte = [](float Channel) { return static_cast<int32_t>(std::lround(Channel * 255.0f)); };
    for (const hv::DrawElement& Each : Drawn.GetElements())
    {
        const hv::UiVec TopLeft = Each.Transform.Apply({Each.Rect.X, Each.Rect.Y});
        const hv::UiVec BottomRight = Each.Transform.Apply({Each.Rect.Right(), Each.Rect.Bottom()});
        // The values are matched to the fields by position, so the fields of FZvkDrawnRect cannot
        // be reordered without changing this list.
        Out.push_back({hv::SnapToPixel(TopLeft.X), hv::SnapToPixel(TopLeft.Y), hv::SnapToPixel(BottomRight.X), hv::SnapToPixel(BottomRight.Y),
                       Byte(Each.Color.R), Byte(Each.Color.G), Byte(Each.Color.B), static_cast<int32_t>(std::lround(Each.Color.A * 1000.0f)),
                       Each.Layer, Each.Brush.Name});
    }
    return Out;
}

inline std::string ZvkDescribe(const FZvkDrawnRect& Rect)
{
    return "(" + std::to_string(Rect.Left) + "," + std::to_string(Rect.Top) + ")-(" + std::to_string(Rect.Right) + "," + std::to_string(Rect.Bottom) +
           ") rgb " + std::to_string(Rect.R) + "," + std::to_string(Rect.G) + "," + std::to_string(Rect.B) + " a " + std::to_string(Rect.AlphaMilli) +
           " layer " + std::to_string(Rect.Layer) + " " + Rect.Brush;
}
