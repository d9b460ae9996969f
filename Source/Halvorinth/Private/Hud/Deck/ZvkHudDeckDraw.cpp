/*
 * Draws the deck, a metal strip at the lower left with one LCD tile for each row built from the
 * status. The rows are first measured in unscaled units; their total length and the window's size
 * then give the unit U, and the strip and its tiles are drawn with it from back to front.
 * Measuring and drawing must use the same fonts and label scale, or the contents would not fit
 * their tiles.
 */
#include "Game/Hud/Drawing/ZvkHudColor.h"
#include "Game/Hud/Public/ZvkHudCanvas.h"
#include "Game/Hud/Public/ZvkHudStyleSlot.h"

#include <algorithm>
#include <cmath>

namespace
{
const hv::LinearColor DeckLabelDim{0.34670407f, 0.4507858f, 0.50888133f, 1.0f};
constexpr const char* Bolt = "\xE2\x9A\xA1";
// The bolt's label is drawn at 22 px in the 12 px label font.
constexpr double BoltLabelScale = 22.0 / 12.0;
double LabelScale(const FZvkDeckRow& Row)
{
    return Row.Label == Bolt ? BoltLabelScale : 1.0;
}
}

// Stops at 0, 0.6, 0.4 and 1 give a band from 0 to 0.6, an empty one at 0.6 and one from 0.6 to 1,
// so the colour jumps there. Nothing is painted above the first stop or below the last.
void FZvkHudCanvas::DrawGradientRect(std::string_view Gradient, double X, double Y, double W, double H)
{
    const FZvkNamedGradient* Found = Canvas ? ZvkHudStyle()->FindGradient(Gradient) : nullptr;
    if (!Found || Found->Stops.size() < 2)
        return;
    // One band between each pair of neighbouring stops, its top in the
    // upper stop's colour and its bottom in the lower's; a stop placed
    // above an earlier one counts at the earlier one's place.
    FZvkHudTriangleBatch Bands;
    float Upper = std::clamp(Found->Stops[0].Position, 0.0f, 1.0f);
    for (size_t Stop = 0; Stop + 1 < Found->Stops.size(); ++Stop)
    {
        const float Lower = std::max(Upper, std::clamp(Found->Stops[Stop + 1].Position, 0.0f, 1.0f));
        const hv::LinearColor& Top = Found->Stops[Stop].Color;
        const hv::LinearColor& Bottom = Found->Stops[Stop + 1].Color;
        const double Y0 = Y + H * Upper;
        const double Y1 = Y + H * Lower;
        Bands.AddTriangle({X, Y0}, {X + W, Y0}, {X + W, Y1}, Top, Top, Bottom);
        Bands.AddTriangle({X, Y0}, {X + W, Y1}, {X, Y1}, Top, Bottom, Bottom);
        Upper = Lower;
    }
    DrawTriangleBatch(Bands);
}

void FZvkHudCanvas::DrawHudDeck(const FZvkDeckStatus& Status)
{
    if (!Canvas || !Fonts.DeckLabelFont || !Fonts.DeckValueFont)
        return;
    std::vector<FZvkDeckRow> Rows = ZvkBuildDeckRows(Status);
    if (Rows.empty())
        return;
    const double DigitsWidth = TextWidth(Fonts.DeckValueFont, "000", 1.0);
    double Length = 4.0;
    for (FZvkDeckRow& Row : Rows)
    {
        // The 110 is 12 left of the label, 10 between label and value, 10 before the segments and
        // 78 from their start to the tile's right end. A value narrower than "000" still gets that
        // width, so the tile keeps its size as digits come and go.
        Row.Width = static_cast<float>(TextWidth(Fonts.DeckLabelFont, Row.Label, LabelScale(Row)) + 110.0 +
                                       std::max(TextWidth(Fonts.DeckValueFont, Row.Value, 1.0), DigitsWidth));
        Length += Row.Width + 4.0;
    }
    const double W = Width();
    const double H = Height();
    const double K = std::min(H / 1080.0, W / 480.0);
    const double Available = std::clamp(W / 2.0 - 220.0 * K, 0.3 * W, 0.47 * W) - 48.0 * K;
    // At 1280 x 720, K is 2/3 and the room 493.3 - 32 = 461.3, so a deck 196 long keeps U = K. A
    // deck too long for the room gets a smaller U.
    const double U = std::min(std::max(Available, 1.0) / Length, K);
    const double X0 = 48.0 * K;
    // The strip's bottom edge stays 66 K above the window's bottom however small U gets, as Y0 +
    // 52 U = H - 66 K.
    const double Y0 = H - 66.0 * K - 52.0 * U;

    DrawRect(X0 - 2.0 * U, Y0 + 4.0 * U, (Length + 4.0) * U, 56.0 * U, {0.0f, 0.0f, 0.0f, 0.32f});
    DrawRect(X0 - U, Y0 - U, Length * U + 2.0 * U, 54.0 * U, {0.0f, 0.0f, 0.0f, 1.0f});
    DrawGradientRect("Metal", X0, Y0, Length * U, 52.0 * U);
    if (const std::shared_ptr<hv::Texture2D> Grain = ZvkHudStyle()->FindSkinTexture("T_Grain"))
        Canvas->DrawTile(Grain, X0, Y0, Length * U, 52.0 * U, {0.0, 0.0, Length * U / 300.0, 52.0 * U / 300.0},
                       ZvkHudToDisplay({1.0f, 1.0f, 1.0f, 0.08f}));
    DrawRect(X0, Y0, Length * U, U, {1.0f, 1.0f, 1.0f, 0.22f});
    DrawRect(X0, H - 66.0 * K - U, Length * U, U, {0.0f, 0.0f, 0.0f, 0.65f});

    double X = X0 + 4.0 * U;
    for (const FZvkDeckRow& Row : Rows)
    {
        DrawDeckTile(Row, X, Y0, U);
        X += (Row.Width + 4.0) * U;
    }
}

void FZvkHudCanvas::DrawDeckTile(const FZvkDeckRow& Row, double X, double DeckTop, double Unit)
{
    const double Top = DeckTop + 4.0 * Unit;
    const double TileWidth = Row.Width * Unit;
    DrawGradientRect("Lcd", X, Top, TileWidth, 44.0 * Unit);
    DrawRect(X, Top, TileWidth, Unit, {0.0f, 0.0f, 0.0f, 1.0f});
    DrawRect(X, Top, Unit, 44.0 * Unit, {0.0f, 0.0f, 0.0f, 1.0f});
    DrawRect(X, DeckTop + 47.0 * Unit, TileWidth, Unit, {1.0f, 1.0f, 1.0f, 0.13f});

    const double LabelSize = LabelScale(Row) * Unit;
    double LabelWidth = 0.0;
    double LabelHeight = 0.0;
    TextSize(Fonts.DeckLabelFont, Row.Label, LabelSize, LabelWidth, LabelHeight);
    DrawText(Fonts.DeckLabelFont, Row.Label, X + 12.0 * Unit, Top + (44.0 * Unit - LabelHeight) / 2.0, Row.Label == Bolt ? Row.Color : DeckLabelDim,
             LabelSize, false);
    const double ValueHeight = TextHeight(Fonts.DeckValueFont, Row.Value, Unit);
    DrawText(Fonts.DeckValueFont, Row.Value, X + 22.0 * Unit + LabelWidth, Top + (44.0 * Unit - ValueHeight) / 2.0, Row.Color, Unit, false);

    const int32_t Lit = ZvkDeckLitSegments(Row.Fill);
    // The fifth segment ends 78 - 54.4 - 11.6 = 12 units before the tile's right end, the same
    // margin as the label has on the left.
    for (int32_t I = 0; I < 5; ++I)
        DrawRect(X + TileWidth - (78.0 - 13.6 * I) * Unit, DeckTop + 21.0 * Unit, 11.6 * Unit, 10.0 * Unit, ZvkWithAlpha(Row.Color, I < Lit ? 0.9f : 0.15f));
    // The lines are 1 high and 3 apart in canvas units, not deck units, so a smaller deck has
    // fewer: 14 at Unit 1, 7 at 0.5.
    for (double Y = Top + 2.0; Y < DeckTop + 47.0 * Unit; Y += 3.0)
        DrawRect(X + Unit, Y, TileWidth - 2.0 * Unit, 1.0, {0.0f, 0.0f, 0.0f, 0.22f});
}
