/*
 * Measures and draws text run by run. Both functions split it the same way and add up the same run
 * widths, so the measured width is the distance the pen travels.
 */
#include "Hud/ZvkHudCodedText.h"

#include "Hud/ZvkHudColor.h"
#include "Records/ZvkNameCodes.h"

double ZvkMeasureCodedText(const FZvkHudCanvas& Hud, const std::shared_ptr<hv::Font>& Font, const std::string& Text, double Scale)
{
    double Width = 0.0;
    for (const FZvkColorRun& Run : ZvkSplitTextRuns(Text, HudText))
        Width += Hud.TextWidth(Font, Run.Text, Scale);
    return Width;
}

void ZvkDrawCodedText(FZvkHudCanvas& Hud, const std::shared_ptr<hv::Font>& Font, const std::string& Text, double X, double Y, double Scale, float Alpha)
{
    if (!Font || !Hud.Canvas)
        return;
    double Pen = X;
    for (const FZvkColorRun& Run : ZvkSplitTextRuns(Text, HudText))
    {
        const hv::LinearColor& C = Run.Color;
        // Weighted on the linear channels: pure blue gives 0.0722 and just keeps the black
        // outline.
        const double Luminance = 0.2126 * C.R + 0.7152 * C.G + 0.0722 * C.B;
        // Dark names would vanish in a black outline.
        const hv::LinearColor Outline = Luminance >= 0.07 ? hv::LinearColor{0.0f, 0.0f, 0.0f, 0.8f * Alpha} : hv::LinearColor{0.32f, 0.38f, 0.42f, 0.9f * Alpha};
        // Alpha fades fill and outline together, on top of the run's own alpha.
        Hud.Canvas->DrawOutlinedText(Run.Text, Pen, Y, ZvkHudToDisplay(ZvkWithAlpha(C, C.A * Alpha)), 1.0, ZvkHudToDisplay(Outline), Scale, Font);
        Pen += Hud.TextWidth(Font, Run.Text, Scale);
    }
}
