/*
 * Draws the run timer at the top centre, with the style line above it, the modifier icons to its
 * right and a row of checkpoint pips below. DrawRunTimer measures the time first and passes its
 * size on to the icons. It stores where the pips begin in TimerBottom and returns the height at
 * which the next panel can start. Sizes are written for a canvas 1080 high.
 */
#include "Game/Hud/Drawing/ZvkHudColor.h"
#include "Game/Hud/Drawing/ZvkHudSkin.h"
#include "Game/Hud/Instruments/ZvkHudLayout.h"
#include "Game/Hud/Public/ZvkHudCanvas.h"
#include "Game/Profile/Public/ZvkText.h"
#include "Platform/Public/Services/ZvkPaths.h"

#include <algorithm>

float FZvkHudCanvas::DrawRunTimer(const FZvkHudFrame& Frame, bool bShowSplitTile)
{
    const double W = Width();
    const double B = Height() / 1080.0;
    const std::string Text = ZvkFormatRunTimer(Frame.RunSeconds);
    const hv::LinearColor Colour = Frame.RunState != 0 ? HudText : HudDim;
    const std::shared_ptr<hv::Font>& Font = Fonts.Readout(Prefs.timerFont);
    const std::shared_ptr<hv::Font>& Reference = Fonts.ReadoutFonts[0] ? Fonts.ReadoutFonts[0] : Fonts.RaceFont;

    // Multiplying by the reference font's digit height and dividing by this font's gives the same
    // digit height whichever timer font is chosen.
    const double Sized = std::clamp(static_cast<double>(Prefs.timerSize), 50.0, 180.0) / 100.0 * B * DigitHeight(Reference) / DigitHeight(Font);
    const double WidthAtOne = TextWidth(Font, Text, 1.0);
    // Shrinks a timer that is too wide for the canvas less 24 units at each side. A text without
    // width skips the division.
    const double Scale = WidthAtOne > 0.0 ? std::min(Sized, std::max(W - 48.0 * B, 1.0) / WidthAtOne) : Sized;
    const double Tw = MeasureTabularText(Font, Text, Scale);
    const double T = TextHeight(Font, Text, Scale);
    DrawTabularText(Font, Text, (W - Tw) / 2.0, 38.0 * B, Colour, Scale, true);
    DrawModifierIcons(Frame, Tw, T);
    DrawStatusChips(Frame);

    // The text starts at 38 units, so this is 12 units below its end.
    TimerBottom = static_cast<float>(T + 50.0 * B);
    const int32_t N = Frame.CheckpointCount;
    if (N > 0)
    {
        // Five checkpoints give a row of 152 units with gaps of 8 and pips of 24. Twenty reach the
        // limit of 320, where the gap narrows to about 5.33 and the pips to about 10.93.
        const double E = std::min(32.0 * B * N - 8.0 * B, 320.0 * B);
        const double Gap = std::min(E / (3.0 * N), 8.0 * B);
        const double Pip = (E - (N - 1) * Gap) / N;
        const double X0 = (W - E) / 2.0;
        for (int32_t I = 0; I < N; ++I)
        {
            // The limit of 64 keeps the shift within a 64-bit mask; pips beyond it stay dim.
            const bool bLit = I < 64 && (Frame.CheckpointMask >> I) & 1u;
            DrawRect(X0 + I * (Pip + Gap), T + 50.0 * B, Pip, 3.0 * B, bLit ? ZvkWithAlpha(HudAccent, 0.9f) : ZvkWithAlpha(HudDim, 0.3f));
        }
    }
    // The same with or without pips, so the panels below do not move when a course has no
    // checkpoints.
    const float Below = static_cast<float>(T + 62.0 * B);
    if (bShowSplitTile && Frame.RunState != 0)
        DrawSplitTile(Frame, Below);
    return Below;
}

void FZvkHudCanvas::DrawStatusChips(const FZvkHudFrame& Frame)
{
    if (!Fonts.SmallFont || Frame.StyleName.empty())
        return;
    const double B = Height() / 1080.0;
    const double Scale = 1.1 * B;
    hv::LinearColor StyleColour = HudDim;
    // The raw style name is compared here; the replacement for display is made afterwards and must
    // not feed these checks.
    if (ZvkEqualsNoCase(Frame.StyleName, "LEGACY"))
        StyleColour = HudText;
    else if (ZvkEqualsNoCase(Frame.StyleName, "FLUX") || ZvkEqualsNoCase(Frame.StyleName, "SLICK"))
        StyleColour = HudAccent;
    const std::string Style = ZvkReplaceStyleNamesForDisplay(Frame.StyleName);
    const std::string Detail = ZvkStatusDetail(Frame);
    double StyleWidth = 0.0;
    double StyleHeight = 0.0;
    TextSize(Fonts.SmallFont, Style, Scale, StyleWidth, StyleHeight);
    const double DetailWidth = TextWidth(Fonts.SmallFont, Detail, Scale);
    // The gap of 14 units counts only when there is a detail, so a style alone is centred by
    // itself.
    const double Group = StyleWidth + (Detail.empty() ? 0.0 : 14.0 * B + DetailWidth);
    // The text ends at 34 units, 4 above the timer, unless it is so tall that the top margin of 6
    // pushes it down. A height of 20 starts at 14.
    const double Y = std::max(6.0 * B, 34.0 * B - StyleHeight);
    const double X = (Width() - Group) / 2.0;
    // Outlined, as small dim text vanishes over a bright background.
    DrawText(Fonts.SmallFont, Style, X, Y, StyleColour, Scale, true);
    DrawText(Fonts.SmallFont, Detail, X + StyleWidth + 14.0 * B, Y, HudWarn, Scale, true);
}

// The two sizes are those of the drawn timer text. Their names hide the measuring functions of the
// same name within this body.
void FZvkHudCanvas::DrawModifierIcons(const FZvkHudFrame& Frame, double TextWidth, double TextHeight)
{
    const std::vector<std::string> Icons = ZvkModifierIconNames(ZvkBuildLoadoutChips(Frame.LoadoutName));
    if (!Canvas || Icons.empty() || Frame.LoadoutName.empty())
        return;
    const double S = Height() / 1080.0;
    const double N = static_cast<double>(Icons.size());
    const double Cx = (Width() + TextWidth) / 2.0;
    const double PlateX = Cx + 14.0 * S;
    // Half the height difference centres the 24-unit plate on the timer, whose text starts at 38
    // units. It is negative for a timer lower than the plate.
    const double H = (TextHeight - 24.0 * S) / 2.0;
    const double PlateY = H + 38.0 * S;
    // Each icon adds 17 units to a base of 17, so three need a plate 68 wide.
    DrawRect(PlateX, PlateY, (17.0 * N + 17.0) * S, 24.0 * S, {0.01f, 0.03f, 0.05f, 0.55f});
    const hv::LinearColor Frame45 = ZvkWithAlpha(HudDim, 0.45f);
    // The frame lines are at least one pixel thick, so they do not thin out on a small canvas.
    const double V = std::max(S, 1.0);
    // The right line lies inside the plate: 31 is the 14 units before the plate plus its base of
    // 17, less the line's own thickness.
    const double Right = Cx + (17.0 * N + 31.0) * S - V;
    DrawRect(PlateX, PlateY, Right + V - PlateX, V, Frame45);
    DrawRect(PlateX, H + 62.0 * S - V, Right + V - PlateX, V, Frame45);
    DrawRect(PlateX, PlateY, V, 24.0 * S, Frame45);
    DrawRect(Right, PlateY, V, 24.0 * S, Frame45);
    const std::string Content = hv::ZvkProjectContentDir();
    // The position comes from the index, so an icon that is not found leaves its place empty and
    // the others stay put.
    for (size_t I = 0; I < Icons.size(); ++I)
        if (std::shared_ptr<hv::Texture> Icon = ZvkFindSkinTextureIn(Content, Icons[I]))
            Canvas->DrawTile(Icon, PlateX + (17.0 * I + 9.0) * S, H + 42.0 * S, 16.0 * S, 16.0 * S, {}, {1.0f, 1.0f, 1.0f, 1.0f});
}
