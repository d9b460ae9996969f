/*
 * Lays out and paints a panel with a title, a status line and a progress bar from two values in
 * the pawn's race view. The layout is plain arithmetic: it takes a canvas size and a text row
 * height in design units and returns positions already scaled to the screen. The drawing code
 * therefore measures its fonts at scale 1 first, builds the box, and from then on measures and
 * draws at the box's own scale. Fitting the status line takes its width measure as a callback, so
 * it needs no canvas of its own.
 */
#include "Game/Hud/Instruments/ZvkDownloadPanel.h"

#include "Game/Hud/Public/ZvkHudCanvas.h"
#include "Game/Hud/Public/ZvkHudFonts.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Profile/Public/ZvkNameCodes.h"

#include <algorithm>

namespace
{
constexpr double DesignWidth = 1600.0;
constexpr double DesignHeight = 900.0;
constexpr double PanelWidth = 560.0;
constexpr double PanelTop = 150.0;
constexpr double PadX = 16.0;
constexpr double PadY = 9.0;
constexpr double TitleGap = 12.0;
constexpr double BarGap = 7.0;
constexpr double BarHeight = 4.0;
constexpr const char* Title = "DOWNLOADING";
constexpr const char* Ellipsis = "...";

struct FPanelFonts
{
    std::shared_ptr<hv::Font> Title = ZvkMakeRuntimeFont("/Game/UI/FF_XoloniumBold.FF_XoloniumBold", 12.0f);
    std::shared_ptr<hv::Font> Line = ZvkMakeRuntimeFont("/Game/UI/FF_XoloniumBold.FF_XoloniumBold", 15.0f);
};

const FPanelFonts& PanelFonts()
{
    // Made on the first call and kept, so the runtime fonts are not rebuilt each frame.
    static const FPanelFonts Fonts;
    return Fonts;
}

// Drops the last UTF-8 character.
void PopCharacter(std::string& Text)
{
    // Removes continuation bytes (10xxxxxx) from the back and stops after the first byte that is
    // not one. For C3 A9, A9 masks to 80 and the loop goes on, then C3 masks to C0 and it returns.
    while (!Text.empty())
    {
        const unsigned char Last = static_cast<unsigned char>(Text.back());
        Text.pop_back();
        if ((Last & 0xC0u) != 0x80u)
            return;
    }
}
}

FZvkDownloadPanelBox ZvkDownloadPanelBoxOf(double Width, double Height, double RowHeight)
{
    FZvkDownloadPanelBox Box;
    // The smaller ratio keeps the whole design area on screen. At 1920 x 1200 the scale is
    // min(1.2, 1.33) = 1.2, OriginY is (1200 - 1080) / 2 = 60, and the panel starts at 60 + 150 *
    // 1.2 = 240.
    Box.Scale = std::max(std::min(Width / DesignWidth, Height / DesignHeight), 0.0);
    const double S = Box.Scale;
    const double OriginX = (Width - DesignWidth * S) / 2.0;
    const double OriginY = (Height - DesignHeight * S) / 2.0;
    Box.Left = OriginX + (DesignWidth - PanelWidth) / 2.0 * S;
    Box.Top = OriginY + PanelTop * S;
    Box.Width = PanelWidth * S;
    Box.Height = (PadY + RowHeight + BarGap + BarHeight + PadY) * S;
    Box.RowTop = Box.Top + PadY * S;
    Box.RowHeight = RowHeight * S;
    Box.BarLeft = Box.Left + PadX * S;
    Box.BarTop = Box.RowTop + (RowHeight + BarGap) * S;
    Box.BarWidth = (PanelWidth - 2.0 * PadX) * S;
    Box.BarHeight = BarHeight * S;
    return Box;
}

std::string ZvkFitTextWithEllipsis(const std::string& Text, double Room, const std::function<double(const std::string&)>& Measure)
{
    if (Measure(Text) <= Room)
        return Text;
    std::string Cut = Text;
    // The ellipsis is part of each measurement. If not even one character fits beside it, the
    // result is empty rather than a bare "...".
    while (!Cut.empty() && Measure(Cut + Ellipsis) > Room)
        PopCharacter(Cut);
    return Cut.empty() ? std::string() : Cut + Ellipsis;
}

void ZvkDrawDownloadPanel(FZvkHudCanvas& Canvas, const AZvkPawn& Pawn)
{
    const double Progress = Pawn.RaceView().DownloadProgress;
    if (Progress < 0.0 || !Canvas.Canvas)
        return;
    const FPanelFonts& Fonts = PanelFonts();
    const std::string& Line = Pawn.RaceView().DownloadStatus;
    // Measured on a fixed sample, so the panel keeps its height whatever the status says.
    const double RowHeight = std::max(Canvas.TextHeight(Fonts.Title, "Ag", 1.0), Canvas.TextHeight(Fonts.Line, "Ag", 1.0));
    const FZvkDownloadPanelBox Box = ZvkDownloadPanelBoxOf(Canvas.Width(), Canvas.Height(), RowHeight);
    const double S = Box.Scale;
    const hv::LinearColor Panel = ZvkSrgbToLinear(0x07, 0x12, 0x1b);
    const hv::LinearColor Accent = ZvkSrgbToLinear(0x8c, 0xe9, 0xee);
    const hv::LinearColor Text = ZvkSrgbToLinear(0xea, 0xf4, 0xf9);
    const hv::LinearColor Track = ZvkSrgbToLinear(0x1c, 0x34, 0x40);
    Canvas.DrawRect(Box.Left, Box.Top, Box.Width, Box.Height, {Panel.R, Panel.G, Panel.B, 0.9f});

    const double TitleWidth = Canvas.TextWidth(Fonts.Title, Title, S);
    const double TitleHeight = Canvas.TextHeight(Fonts.Title, "Ag", S);
    Canvas.DrawText(Fonts.Title, Title, Box.BarLeft, Box.RowTop + (Box.RowHeight - TitleHeight) / 2.0, Accent, S, false);
    const double LineLeft = Box.BarLeft + TitleWidth + TitleGap * S;
    const double Room = Box.BarLeft + Box.BarWidth - LineLeft;
    const std::string Shown = ZvkFitTextWithEllipsis(Line, Room, [&](const std::string& Each) { return Canvas.TextWidth(Fonts.Line, Each, S); });
    const double LineHeight = Canvas.TextHeight(Fonts.Line, "Ag", S);
    Canvas.DrawText(Fonts.Line, Shown, LineLeft, Box.RowTop + (Box.RowHeight - LineHeight) / 2.0, Text, S, false);

    Canvas.DrawRect(Box.BarLeft, Box.BarTop, Box.BarWidth, Box.BarHeight, Track);
    // Progress above 1 fills the bar and no more; 0.25 fills 132 of its 528 design units.
    const double Filled = std::clamp(Progress, 0.0, 1.0) * Box.BarWidth;
    if (Filled > 0.0)
        Canvas.DrawRect(Box.BarLeft, Box.BarTop, Filled, Box.BarHeight, Accent);
}
