#pragma once

#include <functional>
#include <string>

class AZvkPawn;
class FZvkHudCanvas;

// The course download panel over the race: "DOWNLOADING", the pawn's
// status line and a progress bar, in a 560 wide box 150 below the top of
// the 1600 x 900 design canvas, which is scaled to fit the screen and
// centred on it.
struct FZvkDownloadPanelBox
{
    double Scale = 1.0;
    double Left = 0.0;
    double Top = 0.0;
    double Width = 0.0;
    double Height = 0.0;
    // The line of text and the bar under it, inside the padding.
    double RowTop = 0.0;
    double RowHeight = 0.0;
    double BarTop = 0.0;
    double BarLeft = 0.0;
    double BarWidth = 0.0;
    double BarHeight = 0.0;
};

// The box on a canvas of Width x Height whose text row is RowHeight design
// units high.
FZvkDownloadPanelBox ZvkDownloadPanelBoxOf(double Width, double Height, double RowHeight);

// Text cut at the end, "..." after it, until Measure finds it no wider
// than Room; text that fits stays whole.
std::string ZvkFitTextWithEllipsis(const std::string& Text, double Room, const std::function<double(const std::string&)>& Measure);

// Draws the panel while the pawn's download shows a status (progress 0 or
// more); nothing otherwise.
void ZvkDrawDownloadPanel(FZvkHudCanvas& Canvas, const AZvkPawn& Pawn);
