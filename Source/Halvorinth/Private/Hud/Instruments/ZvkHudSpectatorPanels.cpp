/*
 * Draws the name labels over spectated racers and the banner under the timer, both with an
 * optional typing bubble. Sizes are written for a canvas 1080 high and scaled by C. The banner
 * also places the split tile, moving it down when a status line is shown.
 */
#include "Game/Hud/Drawing/ZvkHudColor.h"
#include "Game/Hud/Instruments/ZvkHudCodedText.h"
#include "Game/Hud/Public/ZvkHudCanvas.h"

namespace
{
void DrawBubble(FZvkHudCanvas& Hud, const hv::Vector2& Anchor, double Scale, float Alpha, double TimeSeconds)
{
    std::vector<FZvkShapeTriangle> Bubble;
    ZvkBuildChatBubble(Anchor, Scale, Alpha, TimeSeconds, Bubble);
    Hud.DrawShapeTriangles(Bubble);
}
}

void FZvkHudCanvas::DrawSpectatedLabels(const std::vector<FZvkScreenLabel>& Labels, bool bChatBubbles, double TimeSeconds)
{
    if (!Canvas || !Fonts.SmallFont || Labels.empty())
        return;
    const double C = Height() / 1080.0;
    const double TextScale = 1.1 * C;
    // Measured once from letters that reach above and below the line, so plates have the same
    // height whatever the name.
    const double LabelHeight = TextHeight(Fonts.SmallFont, "Ag", TextScale);
    constexpr float Alpha = 0.8f;
    for (const FZvkScreenLabel& Label : Labels)
    {
        const double W = ZvkMeasureCodedText(*this, Fonts.SmallFont, Label.Name, TextScale);
        // The text ends 4 units above the point: at 1080 high, with a label height of 20 and a
        // point at 500, the top is 476.
        const double Top = Label.Point.Y - 4.0 * C - LabelHeight;
        const double Left = Label.Point.X - W / 2.0;
        ZvkDrawLabelPlate(*this, Left, Top, W, LabelHeight, C, Alpha);
        ZvkDrawCodedText(*this, Fonts.SmallFont, Label.Name, Left, Top, TextScale, Alpha);
        if (Label.bTyping && bChatBubbles)
            DrawBubble(*this, {Label.Point.X, Top - 3.5 * C}, C, 0.95f, TimeSeconds);
    }
}

void FZvkHudCanvas::DrawSpectatorBanner(const FZvkHudFrame& Frame, const FZvkSpectatorBanner& Banner, double Top, double TimeSeconds)
{
    if (!Canvas || !Fonts.SmallFont)
        return;
    const double C = Height() / 1080.0;
    const double Centre = Width() / 2.0;
    // Demos use the small font, and so does a live racer when no label font is loaded.
    const std::shared_ptr<hv::Font>& NameFont = Banner.bDemo || !Fonts.LabelFont ? Fonts.SmallFont : Fonts.LabelFont;
    const double NameScale = (Banner.bDemo ? 1.1 : 1.05) * C;
    const double NameTop = Top + 20.0 * C;
    const double E = TextHeight(NameFont, "Ag", NameScale);
    double SplitTop = NameTop + E;
    // Without a line the name, status and bubble are all left out, but SplitTop still reserves the
    // name's room, so the tile does not move up.
    if (!Banner.Line.empty())
    {
        DrawAlignedText(Fonts.SmallFont, Banner.Line, Centre, Top, HudAccent, 0.85 * C, 0, true);
        const double NameWidth = ZvkMeasureCodedText(*this, NameFont, Banner.Name, NameScale);
        const double NameLeft = Centre - NameWidth / 2.0;
        ZvkDrawCodedText(*this, NameFont, Banner.Name, NameLeft, NameTop, NameScale, 1.0f);
        if (!Banner.PresentationStatus.empty())
        {
            DrawAlignedText(Fonts.SmallFont, Banner.PresentationStatus, Centre, Top + 24.0 * C + E,
                            Banner.bStatusHighlighted ? ZvkSrgbHexToLinear(0xFFAE59) : HudDim, 0.7 * C, 0, false);
            // With the 10 added below, the tile starts 52 units plus the name height under Top,
            // instead of 30.
            SplitTop = Top + 42.0 * C + E;
        }
        if (Banner.bTypingBubble)
            DrawBubble(*this, ZvkRacerMarkerAnchor({NameLeft - 4.0 * C - 10.23 * C, NameTop + E / 2.0}, 0.682 * C), 0.682 * C, 1.0f, TimeSeconds);
    }
    if (Frame.RunState != 0)
        DrawSplitTile(Frame, SplitTop + 10.0 * C);
}
