/*
 * Draws the speed readout with its caption and bars, the start speed and the row of recent jump
 * speeds. DrawSpeedometer sizes and places the number first, because the box around it is what
 * DrawJumpSpeeds and DrawStartSpeed arrange themselves by. The Focus layout stops after those and
 * has no caption or bars. Lengths are multiples of a unit taken from the canvas size, and most
 * also follow the player's speedometer size.
 */
#include "Game/Hud/Drawing/ZvkHudColor.h"
#include "Game/Hud/Instruments/ZvkHudLayout.h"
#include "Game/Hud/Public/ZvkHudCanvas.h"

#include <algorithm>
#include <string>

namespace
{
// The tighter side decides: 1 at 1080 high and at least 480 wide, but 0.5 when the width is only
// 240.
double Unit(double Width, double Height)
{
    return std::min(Width / 480.0, Height / 1080.0);
}

hv::LinearColor ReadoutColour(bool bWhite, double Speed)
{
    return bWhite ? hv::LinearColor{1.0f, 1.0f, 1.0f, 1.0f} : ZvkSpeedColor(Speed);
}
}

void FZvkHudCanvas::DrawSpeedometer(const FZvkHudFrame& Frame)
{
    const double W = Width();
    const double H = Height();
    const double U = Unit(W, H);
    // DrawJumpSpeeds repeats this clamp and must keep the same limits, or the row would no longer
    // match the number in size.
    const double S = std::clamp(static_cast<double>(Prefs.speedometerSize), 50.0, 180.0);
    const int32_t Layout = Prefs.speedometerLayout;
    const std::shared_ptr<hv::Font>& Font = Fonts.Readout(Prefs.speedometerFont);
    const hv::LinearColor Colour = ReadoutColour(Prefs.speedometerColour == 1, Frame.Speed);

    const std::string Text = ZvkFormatSpeedReadout(Frame.Speed);
    // D is a scale, not a height: the wanted digit height divided by the font's own, so that fonts
    // of different design come out equally tall.
    double D = ZvkSpeedFontSize(Layout, U, S) / DigitHeight(Font);
    // At least 1, so the scale stays positive on a canvas narrower than its margins. At 480 by
    // 1080 the limit is 432, and a text 540 wide is shrunk to 0.8 of its scale.
    const double Fit = std::max(W - 48.0 * U, 1.0);
    const double Wide = MeasureTabularText(Font, Text, D);
    if (Wide > Fit)
        D *= Fit / Wide;
    // Height and width are measured again because D may have shrunk.
    const double Th = TextHeight(Font, Text, D);
    const double Wt = MeasureTabularText(Font, Text, D);
    const double R = W - 24.0 * U;
    const double B = H - 62.0 * U;

    double X = Layout == ZvkSpeedometerCorner ? R - Wt : (W - Wt) / 2.0;
    double Y = Layout == ZvkSpeedometerFocus ? ZvkHudSizeOffset(H / 1080.0, Prefs.crosshairSize) + 22.0 * U + H / 2.0 : B - 0.36 * S * U - Th;
    // The lower limit is applied last, so on a canvas too small for the text the top margin wins
    // over the bottom one.
    Y = std::max(std::min(Y, H - 24.0 * U - Th), 24.0 * U);
    X = std::max(std::min(X, std::max(24.0 * U, W - 24.0 * U - Wt)), 24.0 * U);
    DrawTabularText(Font, Text, X, Y, Colour, D, false);

    FZvkHudBox NumberBox;
    // The box is at least four digits wide, so what stands beside it need not shift between 999
    // and 1000. In the Corner layout it ends where the text ends, otherwise it is centred: 200
    // wide on a canvas of 1920, it runs from 860 to 1060.
    const double BoxWidth = std::max(Wt, MeasureTabularText(Font, "0000", D));
    NumberBox.Right = Layout == ZvkSpeedometerCorner ? X + Wt : (BoxWidth + W) / 2.0;
    NumberBox.Left = NumberBox.Right - BoxWidth;
    NumberBox.Top = Y;
    NumberBox.Bottom = Y + Th;
    DrawJumpSpeeds(Frame, Layout, NumberBox, Font);
    if (Layout == ZvkSpeedometerFocus)
        return;

    // Small dim text vanishes over a bright sky or wall without its outline.
    DrawAlignedText(Fonts.SmallFont, "U P S", Layout == ZvkSpeedometerCorner ? R : W / 2.0, B - 0.34 * S * U, HudDim, 0.012 * S * U,
                    Layout == ZvkSpeedometerCorner ? 1 : 0, true);
    // Outside the Signal layout the bar's right end falls on R. At size 100 and unit 1 it is 108
    // wide.
    const double Cx = Layout == ZvkSpeedometerSignal ? W / 2.0 : R - 0.54 * S * U;
    const double BarLeft = Cx - 0.54 * S * U;
    const double BarWidth = 1.08 * S * U;
    // The Corner layout keeps this bar for any loadout; the others drop it when the loadout
    // contains "FJ".
    if (Layout == ZvkSpeedometerCorner || !ZvkContainsNoCase(Frame.LoadoutName, "FJ"))
        DrawRect(BarLeft, B, BarWidth, 0.03 * S * U, Colour);
    if (!Frame.bHasForceJump)
        return;
    DrawRect(BarLeft, B + 0.12 * S * U, BarWidth, 0.02 * S * U, ZvkWithAlpha(HudDim, 0.22f));
    // Ready fills the bar whatever the charge says. Otherwise 0.4 fills 43.2 of 108, and a full
    // bar changes colour.
    const double F = Frame.bForceJumpReady ? 1.0 : std::clamp(static_cast<double>(Frame.ForceJumpCharge), 0.0, 1.0);
    DrawRect(BarLeft, B + 0.12 * S * U, BarWidth * F, 0.02 * S * U, F >= 1.0 ? HudText : HudAccent);
}

// Puts the start speed left of the number in the Corner layout and right of it in the others,
// changing sides when it would cross the margin. DrawJumpSpeeds calls this only for a start speed
// of 0 or more.
void FZvkHudCanvas::DrawStartSpeed(const FZvkHudFrame& Frame, int32_t Layout, const FZvkHudBox& NumberBox, const std::shared_ptr<hv::Font>& Font,
                                   double U, double E)
{
    const double W = Width();
    const double H = std::max(NumberBox.Bottom - NumberBox.Top, 1.0);
    // L lies 77 percent down the number box, and both the number and its caption are placed from
    // it.
    const double L = NumberBox.Top + 0.77 * H;
    const bool bFocus = Layout == ZvkSpeedometerFocus;
    const double NumberHeight = bFocus ? 0.9 * H : 34.0 * E;
    const double NumberY = bFocus ? L - 0.693 * H : L - 26.18 * E;
    const double CaptionY = bFocus ? L - 13.09 * E : NumberY + 0.24 * 34.0 * E - 3.0 * E - 15.4 * E;
    const double CaptionHeight = bFocus ? 17.0 * E : 20.0 * E;
    const double Anchor = Layout == ZvkSpeedometerCorner ? NumberBox.Left - 18.0 * E : NumberBox.Right + (bFocus ? 10.0 : 18.0) * E;

    const std::string Number = std::to_string(ZvkRoundSpeed(Frame.StartSpeed));
    const hv::LinearColor Colour = ReadoutColour(Prefs.speedometerColour == 1, Frame.StartSpeed);
    const double NumberScale = NumberHeight / DigitHeight(Font);
    const double NumberWidth = std::max(MeasureTabularText(Font, Number, NumberScale), MeasureTabularText(Font, "0000", NumberScale));
    const std::shared_ptr<hv::Font>& CaptionFont = Fonts.SmallFont ? Fonts.SmallFont : Font;
    const double CaptionScale = CaptionHeight / DigitHeight(CaptionFont);
    const double CaptionWidth = TextWidth(CaptionFont, "START", CaptionScale);

    const double Edge = W - 24.0 * U;
    // Focus sets caption and number side by side, so their widths add up; the other layouts stack
    // them and the wider one counts.
    double Block = bFocus ? CaptionWidth + 6.0 * E + NumberWidth : std::max(NumberWidth, CaptionWidth);
    double X = Anchor;
    if (Layout == ZvkSpeedometerCorner)
    {
        X = Anchor - Block;
        // The same gap is kept on the other side: Left minus Anchor is 18 E, added to the box's
        // right edge.
        if (X < 24.0 * U)
            X = std::min(std::max(W - 24.0 * U - Block, 24.0 * U), NumberBox.Left - Anchor + NumberBox.Right);
    }
    else if (X + Block > Edge)
        X = NumberBox.Left - (Anchor - NumberBox.Right) - Block;
    X = std::max(std::min(X, W - 24.0 * U - Block), 24.0 * U);

    if (bFocus)
    {
        DrawText(CaptionFont, "START", X, CaptionY, HudDim, CaptionScale, true);
        DrawTabularText(Font, Number, X + CaptionWidth + 6.0 * E, NumberY, Colour, NumberScale, true);
        return;
    }
    // The side where the block ended up decides the alignment, not the layout, since the block may
    // have been moved above.
    const bool bLeftOfBox = X + Block <= NumberBox.Left;
    const double At = bLeftOfBox ? X + Block : X;
    DrawAlignedText(CaptionFont, "START", At, CaptionY, HudDim, CaptionScale, bLeftOfBox ? 1 : -1, true);
    // Uses the number's real width rather than the padded NumberWidth, so its last digit ends
    // flush with the caption.
    const double NumberLeft = bLeftOfBox ? At - MeasureTabularText(Font, Number, NumberScale) : At;
    DrawTabularText(Font, Number, NumberLeft, NumberY, Colour, NumberScale, true);
}

void FZvkHudCanvas::DrawJumpSpeeds(const FZvkHudFrame& Frame, int32_t Layout, const FZvkHudBox& NumberBox, const std::shared_ptr<hv::Font>& Font)
{
    // A negative start speed means there is none to show.
    if (!Drawable(Font) || (Frame.StartSpeed < 0.0f && Frame.JumpSpeeds.empty()))
        return;
    const double W = Width();
    const double H = Height();
    const double U = Unit(W, H);
    const double S = std::clamp(static_cast<double>(Prefs.speedometerSize), 50.0, 180.0);
    const double E = ZvkHudSizeScale(U, S);
    if (Frame.StartSpeed >= 0.0f)
        DrawStartSpeed(Frame, Layout, NumberBox, Font, U, E);
    if (Frame.JumpSpeeds.empty())
        return;

    const double Scale = 28.0 * E / DigitHeight(Font);
    // Each speed gets a cell four digits wide and is centred in it, so the columns stay even.
    const double Cell = std::max(MeasureTabularText(Font, "0000", Scale), 1.0);
    const FZvkJumpSpeedRow Row = ZvkLayoutJumpSpeedRow(Layout, W, H, S, NumberBox, Cell, static_cast<int32_t>(Frame.JumpSpeeds.size()));
    // The latest speeds are kept: with 12 recorded and 8 shown, the first index is 4. Shown must
    // not exceed the count, or this unsigned subtraction wraps round.
    const size_t First = Frame.JumpSpeeds.size() - static_cast<size_t>(Row.Shown);
    for (int32_t I = 0; I < Row.Shown; ++I)
    {
        const size_t Index = First + static_cast<size_t>(I);
        const float Speed = Frame.JumpSpeeds[Index];
        hv::LinearColor Colour = HudText;
        // Compared with the previous recorded speed even if that one is not shown, so the first
        // visible speed can have a gain or loss colour. The very first has nothing to compare
        // with.
        if (Index > 0 && Prefs.jumpSpeedsColour != 1)
        {
            const float Before = Frame.JumpSpeeds[Index - 1];
            Colour = Speed > Before ? HudGain : (Speed < Before ? HudLoss : HudText);
        }
        // Older speeds are fainter: four shown get 0.55, 0.7, 0.85 and 1. A single one is handled
        // apart to avoid dividing by zero.
        Colour.A = Row.Shown == 1 ? 1.0f : static_cast<float>(0.55 + 0.45 * I / (Row.Shown - 1));
        const std::string Text = std::to_string(std::max(ZvkRoundSpeed(Speed), 0));
        const double X = Row.X + I * (Cell + Row.Gap) + (Cell - MeasureTabularText(Font, Text, Scale)) / 2.0;
        DrawTabularText(Font, Text, X, Row.Y, Colour, Scale, true);
    }
}
