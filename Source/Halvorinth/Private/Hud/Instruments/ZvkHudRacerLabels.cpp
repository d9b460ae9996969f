/*
 * Places racers' name labels and chat bubbles so that they do not cover each other, then draws
 * them. DrawRacerLabels handles the labels in list order: each box is tried against those already
 * placed, and on success it is stored and drawn. Earlier labels therefore keep their place, and a
 * later one moves up or is left out. Y grows downwards, so raising a box means a negative offset.
 * The spectator's status text is drawn separately.
 */
#include "Game/Hud/Drawing/ZvkHudColor.h"
#include "Game/Hud/Instruments/ZvkHudCodedText.h"
#include "Game/Hud/Public/Slots/ZvkHudRacers.h"
#include "Game/Hud/Public/ZvkHudCanvas.h"

#include <algorithm>

namespace
{
bool BoxesOverlap(const FZvkMarkerBox& A, const FZvkMarkerBox& B)
{
    // The comparisons are strict, so boxes that only share an edge do not overlap.
    return A.Left < B.Right && A.Right > B.Left && A.Top < B.Bottom && A.Bottom > B.Top;
}

FZvkMarkerBox Raised(FZvkMarkerBox Box, double Offset)
{
    Box.Top += Offset;
    Box.Bottom += Offset;
    return Box;
}
}

void FZvkPlacedBoxes::Add(const FZvkMarkerBox& Box)
{
    // Boxes fill the fixed array first and go to the vector only once it is full, so a small
    // number of labels needs no heap memory.
    if (InlineCount < Inline.size())
        Inline[InlineCount++] = Box;
    else
        Overflow.push_back(Box);
}

bool FZvkPlacedBoxes::Overlaps(const FZvkMarkerBox& Box) const
{
    // A stored box that is not valid blocks nothing.
    const auto Hits = [&](const FZvkMarkerBox& Other) { return Other.bValid && BoxesOverlap(Box, Other); };
    return std::any_of(Inline.begin(), Inline.begin() + static_cast<std::ptrdiff_t>(InlineCount), Hits) ||
           std::any_of(Overflow.begin(), Overflow.end(), Hits);
}

// Tries the box where it is, then one and two steps higher. With a step of 25 the offsets are 0,
// -25 and -50. It does not store the box: on success the caller must add it, raised by OutOffset,
// or later labels will not see it. On failure OutOffset is 0.
bool ZvkPlaceLabelBox(const FZvkPlacedBoxes& Placed, const FZvkMarkerBox& Box, double Step, double& OutOffset)
{
    for (int32_t Try = 0; Try < 3; ++Try)
    {
        const double Offset = -Step * Try;
        if (!Placed.Overlaps(Raised(Box, Offset)))
        {
            OutOffset = Offset;
            return true;
        }
    }
    OutOffset = 0.0;
    return false;
}

FZvkMarkerBox ZvkUnionBoxes(const FZvkMarkerBox& A, const FZvkMarkerBox& B)
{
    // An invalid box adds nothing to the union; if both are invalid, so is the result.
    if (!A.bValid)
        return B;
    if (!B.bValid)
        return A;
    return {std::min(A.Left, B.Left), std::min(A.Top, B.Top), std::max(A.Right, B.Right), std::max(A.Bottom, B.Bottom), true};
}

void ZvkDrawLabelPlate(FZvkHudCanvas& Hud, double X, double Y, double Width, double Height, double Scale, float Alpha)
{
    if (Alpha <= 0.0f)
        return;
    // The plate reaches 5 units past the text on each side and 1.5 above and below, hence the 10
    // and 3 added to its size.
    Hud.DrawRect(X - 5.0 * Scale, Y - 1.5 * Scale, Width + 10.0 * Scale, Height + 3.0 * Scale, {0.01f, 0.025f, 0.04f, 0.5f * Alpha});
}

void FZvkHudCanvas::DrawRacerLabels(const std::vector<FZvkScreenLabel>& Labels, bool bChatBubbles, double TimeSeconds, const hv::Vector2* OwnBubble)
{
    if (!Canvas || !Fonts.SmallFont || (Labels.empty() && !OwnBubble))
        return;
    const double S = Height() / 1080.0;
    const double TextScale = 1.1 * S;
    const double LabelHeight = TextHeight(Fonts.SmallFont, "Ag", TextScale);
    // One step is a label's height plus 5 units. The plates take 3 of those, so stacked plates
    // keep 2 units between them.
    const double Step = 5.0 * S + LabelHeight;
    FZvkPlacedBoxes Placed;
    std::vector<FZvkShapeTriangle> Bubble;
    const auto DrawBubble = [&](const hv::Vector2& Anchor, double Scale, float Alpha) {
        // The triangle list is shared by all bubbles; clearing it keeps its memory but drops the
        // previous bubble's shapes.
        Bubble.clear();
        ZvkBuildChatBubble(Anchor, Scale, Alpha, TimeSeconds, Bubble);
        DrawShapeTriangles(Bubble);
    };
    const auto DrawLabel = [&](const FZvkScreenLabel& Label, const FZvkMarkerBox& Box) {
        ZvkDrawLabelPlate(*this, Box.Left, Box.Top, Box.Right - Box.Left, Box.Bottom - Box.Top, S, Label.Alpha);
        ZvkDrawCodedText(*this, Fonts.SmallFont, Label.Name, Box.Left, Box.Top, TextScale, Label.Alpha);
    };
    // The player's own bubble first: the labels make way for it.
    if (OwnBubble)
    {
        const hv::Vector2 Anchor{OwnBubble->X, OwnBubble->Y - 4.0 * S};
        Placed.Add(ZvkRacerMarkerBox(Anchor, S));
        DrawBubble(Anchor, S, 0.95f);
    }
    for (const FZvkScreenLabel& Label : Labels)
    {
        const double W = ZvkMeasureCodedText(*this, Fonts.SmallFont, Label.Name, TextScale);
        const double Bottom = Label.Point.Y - 4.0 * S;
        const FZvkMarkerBox Box{Label.Point.X - W / 2.0, Bottom - LabelHeight, Label.Point.X + W / 2.0, Bottom, true};
        double Offset = 0.0;
        // bChatBubbles affects only the racers' bubbles; the player's own one above is drawn
        // whenever it is passed in.
        if (!Label.bTyping || !bChatBubbles)
        {
            if (ZvkPlaceLabelBox(Placed, Box, Step, Offset))
            {
                Placed.Add(Raised(Box, Offset));
                DrawLabel(Label, Raised(Box, Offset));
            }
            continue;
        }
        // The bubble rides above the label; where that does not fit, a small
        // one left of it.
        const hv::Vector2 Above{Label.Point.X, Box.Top - 3.5 * S};
        // Label and bubble are tested and stored as one box, so both move by the same offset and
        // neither lands on an earlier label.
        const FZvkMarkerBox WithBubble = ZvkUnionBoxes(Box, ZvkRacerMarkerBox(Above, S));
        if (ZvkPlaceLabelBox(Placed, WithBubble, Step, Offset))
        {
            Placed.Add(Raised(WithBubble, Offset));
            DrawLabel(Label, Raised(Box, Offset));
            DrawBubble({Above.X, Above.Y + Offset}, S, Label.Alpha);
            continue;
        }
        const hv::Vector2 Beside = ZvkRacerMarkerAnchor({Box.Left - 4.0 * S - 9.3 * S, Box.Top + LabelHeight / 2.0}, 0.62 * S);
        const FZvkMarkerBox WithSmall = ZvkUnionBoxes(Box, ZvkRacerMarkerBox(Beside, 0.62 * S));
        // If the small bubble does not fit at any of the three heights either, the racer gets
        // neither label nor bubble this frame.
        if (ZvkPlaceLabelBox(Placed, WithSmall, Step, Offset))
        {
            Placed.Add(Raised(WithSmall, Offset));
            DrawLabel(Label, Raised(Box, Offset));
            DrawBubble({Beside.X, Beside.Y + Offset}, 0.62 * S, Label.Alpha);
        }
    }
}

void FZvkHudCanvas::DrawSpectatorHud(bool bRacerChosen)
{
    if (!Fonts.SmallFont || !Fonts.RaceFont)
        return;
    const double C = Height() / 1080.0;
    // Anchored to the lower left, 48 units in and 84 up, whichever of the two texts is shown.
    DrawText(Fonts.SmallFont, bRacerChosen ? "WAITING FOR RACER" : "FREE CAMERA", 48.0 * C, Height() - 84.0 * C, HudAccent, 1.3 * C, false);
}
