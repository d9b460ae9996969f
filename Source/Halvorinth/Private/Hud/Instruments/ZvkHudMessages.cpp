/*
 * Draws the save-point key badge with its message at the lower left, and a message plate above the
 * screen's centre. Both measure their text first and size the plate around it, with lengths scaled
 * from a screen 1080 high. Rectangles go down before the text, because later draws cover earlier
 * ones.
 */
#include "Game/Hud/Drawing/ZvkHudColor.h"
#include "Game/Hud/Public/ZvkHudCanvas.h"

#include <algorithm>

void FZvkHudCanvas::DrawSavePointPanel(const FZvkHudFrame& Frame)
{
    const FZvkSavePointHud& Save = Frame.SavePoint;
    if (!Save.bShown || Save.Alpha <= 0.0f || !Fonts.LabelFont || !Canvas)
        return;
    const double B = Height() / 1080.0;
    const float M = std::clamp(Save.Alpha, 0.0f, 1.0f);
    const std::string Key = Frame.SavePointKey.empty() ? "?" : Frame.SavePointKey;
    double Kw = 0.0;
    double Kh = 0.0;
    TextSize(Fonts.LabelFont, Key, B, Kw, Kh);
    const double Left = 48.0 * B;
    const double O = 6.0 * B + Kh;
    // The badge is never narrower than it is high, so a short key sits in a square.
    const double T = std::max(14.0 * B + Kw, O);
    const double Top = Height() - 46.0 * B - O / 2.0;
    // The border stays at least one pixel thick on screens lower than 1080.
    const double Border = std::max(B, 1.0);
    const hv::LinearColor Accent = Save.bHolding ? HudText : (Save.Kind == 0 ? HudAccent : (Save.Kind == 1 ? HudAmber : HudWarn));

    DrawRect(Left, Top, T, O, {0.01f, 0.03f, 0.05f, 0.55f * M});
    if (Save.Fill > 0.0f)
    {
        const double Filled = std::clamp(static_cast<double>(Save.Fill), 0.0, 1.0) * O;
        // The fill rises from the bottom edge: a Fill of 0.25 covers the lowest quarter.
        DrawRect(Left, Top + O - Filled, T, Filled, {1.0f, 0.72f, 0.12f, 0.45f * M});
    }
    const hv::LinearColor Edge = ZvkWithAlpha(Accent, 0.9f * M);
    DrawRect(Left, Top, T, Border, Edge);
    DrawRect(Left, Top + O - Border, T, Border, Edge);
    DrawRect(Left, Top, Border, O, Edge);
    DrawRect(Left + T - Border, Top, Border, O, Edge);
    DrawText(Fonts.LabelFont, Key, Left + (T - Kw) / 2.0, Top + 3.0 * B, ZvkWithAlpha(Accent, M), B, false);
    // The text starts 10 units right of the badge and shares its vertical centre, 46 units above
    // the bottom.
    if (Save.bMessage)
        DrawText(Fonts.LabelFont, Save.Message, 58.0 * B + T, Height() - 46.0 * B - TextHeight(Fonts.LabelFont, Save.Message, B) / 2.0,
                 ZvkWithAlpha(Accent, M), B, false);
}

void FZvkHudCanvas::DrawCenterMessage(const std::string& Text, float Alpha)
{
    const double E = Height() / 1080.0;
    double W = 0.0;
    double H = 0.0;
    TextSize(Fonts.LabelFont, Text, 1.25 * E, W, H);
    const double PlateWidth = 36.0 * E + W;
    const double PlateHeight = 14.0 * E + H;
    // The lower edge is fixed, at y 408 on a screen 1080 high, so taller text grows the plate
    // upwards.
    const double Bottom = Height() / 2.0 - 132.0 * E;
    const double Left = (Width() - PlateWidth) / 2.0;
    DrawRect(Left, Bottom - PlateHeight, PlateWidth, PlateHeight, {0.015f, 0.015f, 0.05f, 0.55f * Alpha});
    DrawRect(Left, Bottom - 2.0 * E, PlateWidth, 2.0 * E, {1.0f, 0.72f, 0.12f, 0.9f * Alpha});
    DrawAlignedText(Fonts.LabelFont, Text, Width() / 2.0, Bottom - PlateHeight + 7.0 * E, ZvkWithAlpha(HudText, Alpha), 1.25 * E, 0, false);
}
