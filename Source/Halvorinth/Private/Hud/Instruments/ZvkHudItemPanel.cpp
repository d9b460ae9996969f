/*
 * Draws the map gameplay readouts: vitals and haste along the bottom, flight, hook and frags
 * stacked up the right side, and map messages above the centre. Two local helpers lay out the
 * entries, and each moves its own counter on as it draws, so a hidden item leaves no gap and call
 * order decides position. An active deck hides the vitals, haste and hook but not flight, frags or
 * messages. Nothing is drawn, messages included, while the gameplay state is inactive or a needed
 * font is missing.
 */
#include "Game/Hud/Drawing/ZvkHudColor.h"
#include "Game/Hud/Public/ZvkHudCanvas.h"
#include "Game/Profile/Public/ZvkNameCodes.h"

#include <algorithm>

namespace
{
const hv::LinearColor ItemPink{1.0f, 0.36f, 0.86f, 1.0f};
constexpr const char* Bolt = "\xE2\x9A\xA1";

hv::LinearColor HealthColour(int32_t Health)
{
    // The bands are up to 25, 26 to 50, 51 to 100 and above 100. The tests run upward, so their
    // order matters.
    if (Health < 26)
        return HudWarn;
    if (Health < 51)
        return HudAmber;
    return Health > 100 ? HudAccent : HudText;
}
}

void FZvkHudCanvas::DrawItemPanel(const FZvkMapGameplayHud& Gameplay, bool bDeckOn)
{
    if (!Canvas || !Fonts.RaceFont || !Fonts.SmallFont || !Fonts.LabelFont || !Gameplay.bActive)
        return;
    const double S = Height() / 1080.0;
    const double H = Height();
    const double SmallScale = 0.62 * S;
    const double LabelScale = 1.1 * S;

    // Bottom row: each entry starts on its slot or after the one before it,
    // whichever is further right, so long values never overlap.
    int32_t Entry = 0;
    double MinimumX = 0.0;
    const auto BottomEntry = [&](const std::string& Value, const std::string& Label, double Fill, const hv::LinearColor& Colour,
                                 const hv::LinearColor& LabelColour) {
        // Entry counts what was drawn, so haste takes the first slot when the vitals are hidden.
        const double X = std::max(MinimumX, (248.0 + 108.0 * Entry) * S);
        ++Entry;
        double LabelX = X;
        // With no value, the label moves to the entry's left edge.
        if (!Value.empty())
        {
            DrawTabularText(Fonts.RaceFont, Value, X, H - 106.0 * S, Colour, SmallScale, false);
            LabelX = X + MeasureTabularText(Fonts.RaceFont, Value, SmallScale) + 8.0 * S;
        }
        DrawText(Fonts.SmallFont, Label, LabelX, H - 97.0 * S, LabelColour, LabelScale, false);
        DrawRect(X, H - 68.0 * S, 96.0 * S, 2.0 * S, ZvkWithAlpha(HudDim, 0.22f));
        DrawRect(X, H - 68.0 * S, std::clamp(Fill, 0.0, 1.0) * 96.0 * S, 2.0 * S, ZvkWithAlpha(Colour, 0.55f));
        // Reserves the wider of the text and the 96-unit bar, plus an 18-unit gap. At scale 1 a
        // short first entry at 248 ends its claim at 248 + 96 + 18 = 362, which is past the second
        // slot at 356.
        MinimumX = std::max(LabelX + TextWidth(Fonts.SmallFont, Label, LabelScale), X + 96.0 * S) + 18.0 * S;
    };
    if (Gameplay.bShowVitals && !bDeckOn)
    {
        // A factor of 0.005 makes 200 a full bar and 100 half of one. Negative health shows as 0,
        // and its bar is clamped to empty.
        BottomEntry(std::to_string(std::max(Gameplay.Health, 0)), "HEALTH", Gameplay.Health * 0.005, HealthColour(Gameplay.Health), HudDim);
        BottomEntry(std::to_string(std::max(Gameplay.Armor, 0)), "ARMOR", Gameplay.Armor * 0.005, Gameplay.Armor > 0 ? HudAmber : HudDim, HudDim);
    }
    const int32_t HasteMs = Gameplay.PowerupMs[0];
    // An empty time text means there is nothing to show, and the same test decides on flight
    // below.
    if (!bDeckOn && !ZvkFormatPowerupTime(HasteMs).empty())
    {
        const hv::LinearColor Haste = ZvkPowerupItemClass(0);
        const bool bWholeRun = HasteMs >= ZvkPowerupWholeRun;
        // A powerup lasting the whole run has no countdown, so its value is left empty and the
        // label says so instead.
        BottomEntry(bWholeRun ? "" : ZvkFormatPowerupTime(HasteMs), bWholeRun ? std::string(Bolt) + " ALL RUN" : Bolt, ZvkPowerupFraction(0, HasteMs),
                    Haste, Haste);
    }

    // Right column, stacked upward from the bottom right.
    const double Right = Width() - 48.0 * S;
    int32_t Row = 0;
    const auto RightRow = [&](const std::string& Label, const std::string& Value, bool bNumeric, const hv::LinearColor& Colour, double Fill) {
        // At 1080 rows the first row sits at 750 and the next at 708, each 42 higher.
        const double Y = H - 330.0 * S - 42.0 * S * Row;
        ++Row;
        double ValueWidth = 0.0;
        double ValueHeight = 0.0;
        if (bNumeric)
        {
            ValueWidth = MeasureTabularText(Fonts.RaceFont, Value, SmallScale);
            ValueHeight = TextHeight(Fonts.RaceFont, Value, SmallScale);
            DrawTabularText(Fonts.RaceFont, Value, Right - ValueWidth, Y, Colour, SmallScale, false);
        }
        else
        {
            TextSize(Fonts.LabelFont, Value, S, ValueWidth, ValueHeight);
            // The text is drawn 6 units lower than a number, so its height grows by the same 6 to
            // keep the bar clear below it.
            ValueHeight += 6.0 * S;
            DrawText(Fonts.LabelFont, Value, Right - ValueWidth, Y + 6.0 * S, Colour, S, false);
        }
        const double LabelWidth = TextWidth(Fonts.SmallFont, Label, LabelScale);
        DrawText(Fonts.SmallFont, Label, Right - ValueWidth - 10.0 * S - LabelWidth, Y + 9.0 * S, HudDim, LabelScale, false);
        const double BarY = Y + ValueHeight + 3.0 * S;
        const double Filled = std::clamp(Fill, 0.0, 1.0) * 118.0 * S;
        DrawRect(Right - 118.0 * S, BarY, 118.0 * S, 2.0 * S, ZvkWithAlpha(HudDim, 0.22f));
        // Anchored at the right edge, so the bar fills toward the left.
        DrawRect(Right - Filled, BarY, Filled, 2.0 * S, ZvkWithAlpha(Colour, 0.6f));
    };
    const int32_t FlightMs = Gameplay.PowerupMs[1];
    if (!ZvkFormatPowerupTime(FlightMs).empty())
    {
        const bool bWholeRun = FlightMs >= ZvkPowerupWholeRun;
        RightRow(ZvkPowerupLabel(1), bWholeRun ? "ALL RUN" : ZvkFormatPowerupTime(FlightMs), !bWholeRun, ZvkPowerupItemClass(1),
                 ZvkPowerupFraction(1, FlightMs));
    }
    if (Gameplay.bHasHook && !bDeckOn)
        RightRow("HOOK", Gameplay.HookKey, false, ItemPink, Gameplay.bHookOut ? 1.0 : 0.0);
    if (Gameplay.bShowFrags)
        RightRow("FRAGS", std::to_string(Gameplay.Frags), true, ItemPink, 0.0);

    DrawMapMessages(Gameplay, S);
}

void FZvkHudCanvas::DrawMapMessages(const FZvkMapGameplayHud& Gameplay, double Unit)
{
    if (Gameplay.MessageLines.empty() || Gameplay.MessageAlpha <= 0.0f)
        return;
    const float Alpha = Gameplay.MessageAlpha;
    double Top = Height() / 2.0 - 280.0 * Unit;
    for (const std::string& Message : Gameplay.MessageLines)
    {
        const std::vector<FZvkColorRun> Runs = ZvkSplitTextRuns(Message, HudText);
        double Total = 0.0;
        double LineHeight = 0.0;
        // The whole line is measured before anything is drawn, because centring and the backing
        // both need the total width.
        for (const FZvkColorRun& Run : Runs)
        {
            double RunWidth = 0.0;
            double RunHeight = 0.0;
            TextSize(Fonts.LabelFont, Run.Text, Unit, RunWidth, RunHeight);
            Total += RunWidth;
            LineHeight = std::max(LineHeight, RunHeight);
        }
        // A line with no visible text still gets the height of an "A", so a blank line keeps its
        // place between the others.
        if (LineHeight <= 0.0)
            LineHeight = TextHeight(Fonts.LabelFont, "A", Unit);
        double X = (Width() - Total) / 2.0;
        DrawRect(X - 12.0 * Unit, Top - 3.0 * Unit, Total + 24.0 * Unit, LineHeight + 6.0 * Unit, {0.015f, 0.015f, 0.05f, Alpha * 0.45f});
        for (const FZvkColorRun& Run : Runs)
        {
            // The run's own alpha is multiplied in, so a message fades as a whole without losing
            // its colours.
            DrawText(Fonts.LabelFont, Run.Text, X, Top, ZvkWithAlpha(Run.Color, Alpha * Run.Color.A), Unit, false);
            X += TextWidth(Fonts.LabelFont, Run.Text, Unit);
        }
        // The 6 units match the backing's 3 above and 3 below, so neighbouring backings meet
        // exactly and do not overlap into a darker stripe.
        Top += 6.0 * Unit + LineHeight;
    }
}
