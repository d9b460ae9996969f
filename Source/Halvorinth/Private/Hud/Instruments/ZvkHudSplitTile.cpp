/*
 * Draws the split tile, a stack of centred rows with the checkpoint or finish time and its deltas,
 * and the bracketed loadout chips that follow a finish time. DrawSplitTile passes one running Y
 * through DrawSplitRow, which moves it down, so an absent delta leaves no gap. The tile's opacity
 * is applied to every part. DrawLoadoutChips can also be used just to measure.
 */
#include "Game/Hud/Drawing/ZvkHudColor.h"
#include "Game/Hud/Drawing/ZvkHudSkin.h"
#include "Game/Hud/Instruments/ZvkHudCodedText.h"
#include "Game/Hud/Instruments/ZvkHudLayout.h"
#include "Game/Hud/Public/ZvkHudCanvas.h"
#include "Game/Profile/Public/ZvkText.h"
#include "Platform/Public/Services/ZvkPaths.h"

#include <algorithm>
#include <string>

namespace
{
hv::LinearColor DeltaColour(int64_t DeltaMs)
{
    const uint8_t Order = ZvkCompareMs(DeltaMs);
    return Order == 0 ? HudGain : (Order == 1 ? HudDim : HudLoss);
}
}

// The label ends 7 units left of the canvas centre and the value starts 7 units right of it. Y is
// moved past the row by the value's height plus 2 units, and the value's right end is returned so
// that more can be added on the same row.
double FZvkHudCanvas::DrawSplitRow(const std::string& Label, const hv::LinearColor& LabelColour, const std::string& Value, const hv::LinearColor& ValueColour,
                                   double ValueScale, float Opacity, double& Y)
{
    const double S = Height() / 1080.0;
    const double C = Width() / 2.0;
    const double ValueHeight = TextHeight(Fonts.RaceFont, "0", ValueScale);
    const double LabelHeight = TextHeight(Fonts.SmallFont, Label, 0.95 * S);
    // Opacity is multiplied into the colour's own alpha, so a colour that is already translucent
    // stays so.
    DrawAlignedText(Fonts.SmallFont, Label, C - 7.0 * S, Y + (ValueHeight - LabelHeight) / 2.0, ZvkWithAlpha(LabelColour, LabelColour.A * Opacity), 0.95 * S,
                    1, true);
    DrawTabularText(Fonts.RaceFont, Value, C + 7.0 * S, Y, ZvkWithAlpha(ValueColour, ValueColour.A * Opacity), ValueScale, true);
    const double RightEnd = C + 7.0 * S + MeasureTabularText(Fonts.RaceFont, Value, ValueScale);
    Y += ValueHeight + 2.0 * S;
    return RightEnd;
}

void FZvkHudCanvas::DrawSplitTile(const FZvkHudFrame& Frame, double Top)
{
    const FZvkSplitTile& Tile = Frame.Split;
    const float O = std::clamp(Frame.SplitOpacity, 0.0f, 1.0f);
    if (!Tile.bActive || O <= 0.0f || !Fonts.RaceFont || !Fonts.SmallFont || !Canvas)
        return;
    const double S = Height() / 1080.0;
    // A negative index means the finish. Others count from 0, so index 0 is written "CP 1".
    const bool bFinish = Tile.CheckpointIndex < 0;
    double Y = Top;
    const std::string Label = bFinish ? "FINISH" : "CP " + std::to_string(Tile.CheckpointIndex + 1);
    const double FirstEnd = DrawSplitRow(Label, HudDim, ZvkFormatSeconds(Tile.Seconds), HudText, 0.54 * S, O, Y);

    if (bFinish && !Frame.LoadoutName.empty())
    {
        // Measured from Top, as Y already points at the next row. Half the height difference
        // centres the small text against the time.
        const double ChipY = Top + (TextHeight(Fonts.RaceFont, "0", 0.54 * S) - TextHeight(Fonts.SmallFont, "RL", 0.95 * S)) / 2.0;
        const std::string Style = ZvkReplaceStyleNamesForDisplay(Frame.StyleName);
        const double X = FirstEnd + 12.0 * S;
        DrawText(Fonts.SmallFont, Style, X, ChipY, ZvkWithAlpha(HudDim, O), 0.95 * S, false);
        DrawLoadoutChips(Frame.LoadoutName, X + TextWidth(Fonts.SmallFont, Style, 0.95 * S), ChipY, 0.95 * S, O, true);
    }
    if (Tile.bHasSplitDelta)
        DrawSplitRow("", DeltaColour(Tile.SplitDeltaMs), ZvkFormatSignedMs(Tile.SplitDeltaMs), DeltaColour(Tile.SplitDeltaMs), 0.48 * S, O, Y);
    if (Tile.bHasBestDelta)
        DrawSplitRow("PB", DeltaColour(Tile.BestDeltaMs), ZvkFormatSignedMs(Tile.BestDeltaMs), DeltaColour(Tile.BestDeltaMs), 0.48 * S, O, Y);
    if (Tile.bHasRecordDelta)
    {
        // DrawSplitRow moves Y on, so the row's top is saved for the holder's name drawn beside
        // it.
        const double RowY = Y;
        const double End = DrawSplitRow("WR", DeltaColour(Tile.RecordDeltaMs), ZvkFormatSignedMs(Tile.RecordDeltaMs), DeltaColour(Tile.RecordDeltaMs), 0.48 * S, O, Y);
        ZvkDrawCodedText(*this, Fonts.RaceFont, Tile.RecordHolder, End + 12.0 * S, RowY, 0.48 * S, O);
    }
}

// Returns the width of the chips, or 0 when there is nothing to draw with. With bDraw false it
// only measures, taking the same steps as when drawing.
double FZvkHudCanvas::DrawLoadoutChips(const std::string& LoadoutText, double X, double Y, double TextScale, float Alpha, bool bDraw)
{
    if (LoadoutText.empty() || !Fonts.SmallFont || !Canvas)
        return 0.0;
    const double C = TextHeight(Fonts.SmallFont, "A", TextScale);
    double Pen = 0.0;
    // The pen moves on whether or not the piece is drawn, which keeps the measured and drawn
    // widths equal.
    const auto Piece = [&](const std::string& Text) {
        if (bDraw)
            DrawText(Fonts.SmallFont, Text, X + Pen, Y, ZvkWithAlpha(HudDim, HudDim.A * Alpha), TextScale, false);
        Pen += TextWidth(Fonts.SmallFont, Text, TextScale);
    };
    Piece(" [");
    const uint8_t Chips = ZvkBuildLoadoutChips(LoadoutText);
    // A loadout that yields no chips is shown as plain text in the brackets.
    if (Chips == 0)
        Piece(LoadoutText);
    else
    {
        Pen += 0.1 * C;
        const std::vector<std::string> Icons = ZvkModifierIconNames(Chips);
        const std::string Content = bDraw ? hv::ZvkProjectContentDir() : std::string();
        for (size_t I = 0; I < Icons.size(); ++I)
        {
            // A texture that is not found leaves its space empty, so the width does not depend on
            // which icons load.
            if (bDraw)
                if (std::shared_ptr<hv::Texture> Icon = ZvkFindSkinTextureIn(Content, Icons[I]))
                    Canvas->DrawTile(Icon, X + Pen, Y + (C - 1.15 * C) / 2.0, 1.15 * C, 1.15 * C, {}, {1.0f, 1.0f, 1.0f, Alpha});
            // The gap follows every icon but the last. Two icons at a text height of 20 take 27
            // and 23, or 54 with the padding of 2 at each end.
            Pen += I + 1 < Icons.size() ? 1.35 * C : 1.15 * C;
        }
        Pen += 0.1 * C;
    }
    Piece("]");
    return Pen;
}
