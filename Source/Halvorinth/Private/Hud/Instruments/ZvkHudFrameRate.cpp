#include "Game/Hud/Drawing/ZvkHudColor.h"
#include "Game/Hud/Public/ZvkHudCanvas.h"

#include <algorithm>

namespace
{
// The panel behind the counter: the overlays' dark blue at 70 per cent.
const hv::LinearColor PanelColour = ZvkSrgbHexToLinear(0x07121B, 0.7f);
}

void FZvkHudCanvas::DrawFrameRate(const std::string& Text)
{
    if (!Fonts.SmallFont || Text.empty())
        return;
    // Design units of a 1080-row canvas: the panel hangs 36 below the top
    // and 40 in from the right, padded 12 by 7, at least 96 wide; the text
    // stands 18.67 high (14 points) at its right edge.
    const double B = Height() / 1080.0;
    const double Scale = 1.3333 * B;
    double TextW = 0.0;
    double TextH = 0.0;
    TextSize(Fonts.SmallFont, Text, Scale, TextW, TextH);
    const double PanelW = std::max(TextW + 24.0 * B, 96.0 * B);
    const double Right = Width() - 40.0 * B;
    const double Top = 36.0 * B;
    DrawRect(Right - PanelW, Top, PanelW, TextH + 14.0 * B, PanelColour);
    DrawText(Fonts.SmallFont, Text, Right - 12.0 * B - TextW, Top + 7.0 * B, HudAccent, Scale, false);
}
