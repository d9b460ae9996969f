/*
 * Draws a shadow as one tinted box, with the texture and the spread picked by the blur size.
 */
#include "Game/Desktop/Chrome/ZvkDropShadow.h"

#include "Game/Kit/Public/ZvkUiPainters.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Profile/Public/ZvkUiColorMath.h"

void ZvkPaintDropShadow(const hv::UiGeometry& Geometry, hv::DrawList& Elements, const hv::UiRect& Clip, int32_t Layer, hv::UiVec Offset,
                        float BlurSize, const hv::LinearColor& Color)
{
    const bool bWide = BlurSize >= 28.0f;
    const float Spread = bWide ? 54.0f : 30.0f;
    const FZvkUiBrush* Brush = FZvkUiStyle::SkinBoxBrush(bWide ? "T_Shadow_B36" : "T_Shadow_B20", 2.0f * Spread);
    if (!Brush || Color.A <= 0.0f)
        return;
    // With blur 20 the spread is 30: a 100 x 50 geometry and Offset {0, 8} give a box at (-30,
    // -22), 160 x 110 in size.
    const hv::UiGeometry Box = Geometry.Child({Offset.X - Spread, Offset.Y - Spread}, {Geometry.Size.X + 2.0f * Spread, Geometry.Size.Y + 2.0f * Spread});
    Elements.AddBox(Layer, Box, Clip, ZvkToWidgetBrush(*Brush), ZvkUiDisplayColor(Color));
}
