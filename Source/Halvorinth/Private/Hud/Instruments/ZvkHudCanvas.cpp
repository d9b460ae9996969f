/*
 * Wraps the engine canvas with the text, rectangle, line and triangle drawing that the HUD's parts
 * share. Text calls first ask Drawable for a usable canvas and font, and without one they measure
 * as zero and draw nothing. Tabular text gives each digit a cell as wide as the widest digit, so
 * changing numbers don't shift. Those digit widths are cached per thread, outside the object,
 * because the object itself is short-lived. Colours go through ZvkHudToDisplay as rectangles and
 * text are drawn.
 */
#include "Game/Hud/Public/ZvkHudCanvas.h"

#include "Game/Hud/Drawing/ZvkHudColor.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
// Bytes of the UTF-8 sequence that starts with Lead.
size_t SequenceLength(unsigned char Lead)
{
    // Tested from the highest lead byte down, so 0xE2 gives 3. ASCII and stray continuation bytes
    // both give 1.
    if (Lead >= 0xF0)
        return 4;
    if (Lead >= 0xE0)
        return 3;
    if (Lead >= 0xC0)
        return 2;
    return 1;
}

bool IsDigit(const std::string& Character)
{
    return Character.size() == 1 && Character[0] >= '0' && Character[0] <= '9';
}

// Visits each character of Text as a string of its own; the one string is
// reused from character to character.
template <class FVisit>
void ForEachCharacter(const std::string& Text, FVisit&& Visit)
{
    std::string Character;
    for (size_t At = 0; At < Text.size();)
    {
        // A sequence cut off by the end of the text is shortened to what is left. The length is at
        // least 1, so the loop moves on even through malformed text.
        const size_t Length = std::min(SequenceLength(static_cast<unsigned char>(Text[At])), Text.size() - At);
        Character.assign(Text, At, Length);
        Visit(static_cast<const std::string&>(Character));
        At += Length;
    }
}

hv::LinearColor OutlineOf(const hv::LinearColor& Colour)
{
    // The outline fades with its text: at alpha 0.5 it is 0.4.
    return {0.0f, 0.0f, 0.0f, 0.8f * Colour.A};
}
}

FZvkHudCanvas::FZvkHudCanvas(hv::Canvas* InCanvas, const FZvkHudFonts& InFonts, const FZvkPreferences& InPrefs)
    : Canvas(InCanvas), Fonts(InFonts), Prefs(InPrefs)
{
}

hv::Vector2 FZvkHudCanvas::GetCrosshairCenter() const
{
    // A negative coordinate on either axis means no centre was set, and the middle of the canvas
    // is used.
    if (CrosshairCentre.X >= 0.0 && CrosshairCentre.Y >= 0.0)
        return CrosshairCentre;
    return {Width() / 2.0, Height() / 2.0};
}

void FZvkHudCanvas::TextSize(const std::shared_ptr<hv::Font>& Font, const std::string& Text, double Scale, double& OutWidth, double& OutHeight) const
{
    // Zeroed first, so callers get a size of 0 when nothing can be measured.
    OutWidth = 0.0;
    OutHeight = 0.0;
    if (const hv::Canvas* Target = Drawable(Font))
        Target->TextSize(Text, OutWidth, OutHeight, Scale, Font);
}

double FZvkHudCanvas::TextWidth(const std::shared_ptr<hv::Font>& Font, const std::string& Text, double Scale) const
{
    double W = 0.0;
    double H = 0.0;
    TextSize(Font, Text, Scale, W, H);
    return W;
}

double FZvkHudCanvas::TextHeight(const std::shared_ptr<hv::Font>& Font, const std::string& Text, double Scale) const
{
    double W = 0.0;
    double H = 0.0;
    TextSize(Font, Text, Scale, W, H);
    return H;
}

void FZvkHudCanvas::DrawText(const std::shared_ptr<hv::Font>& Font, const std::string& Text, double X, double Y, const hv::LinearColor& Colour,
                             double Scale, bool bOutlined)
{
    hv::Canvas* Target = Drawable(Font);
    if (!Target || Text.empty())
        return;
    if (bOutlined)
        Target->DrawOutlinedText(Text, X, Y, ZvkHudToDisplay(Colour), 1.0, OutlineOf(Colour), Scale, Font);
    else
        Target->DrawText(Text, X, Y, ZvkHudToDisplay(Colour), Scale, Font);
}

// The reference points into a per-thread cache, or at a shared empty cell when the font can't be
// drawn. Use it at once: later misses can overwrite its slot.
const FZvkHudCanvas::FDigitCell& FZvkHudCanvas::DigitCellOf(const std::shared_ptr<hv::Font>& Font, double Scale) const
{
    static const FDigitCell Unmeasured;
    if (!Drawable(Font))
        return Unmeasured;
    // Kept across frames, as the HUD's canvas is made anew each frame and
    // measuring ten digits for every number font and scale every frame was
    // most of the HUD's text measuring. A cell holds for one measurer and
    // one font of one path and size; per thread, as measurers are.
    struct FKeptCell
    {
        double Scale = 0.0;
        float FontSize = 0.0f;
        std::weak_ptr<const hv::CanvasTextMeasurer> Measurer;
        std::weak_ptr<hv::Font> Font;
        std::string FontPath;
        FDigitCell Cell;
    };
    thread_local std::array<FKeptCell, 16> Kept;
    thread_local size_t NextKept = 0;
    const std::shared_ptr<const hv::CanvasTextMeasurer>& Measurer = Canvas->GetTextMeasurer();
    // Compares the control blocks, not the addresses. The weak pointer keeps its block alive, so a
    // new font at a freed font's address does not match by mistake.
    const auto SameOwner = [](const auto& Weak, const auto& Shared) { return !Weak.owner_before(Shared) && !Shared.owner_before(Weak); };
    // Size and path are compared as well, because a font object may change while its pointer stays
    // the same.
    for (const FKeptCell& Known : Kept)
        if (Known.Scale == Scale && Known.FontSize == Font->Size && SameOwner(Known.Font, Font) && SameOwner(Known.Measurer, Measurer) &&
            Known.FontPath == Font->GetPath())
            return Known.Cell;
    FKeptCell& Made = Kept[NextKept];
    // Slots are reused in turn, so the 17th new entry overwrites the first.
    NextKept = (NextKept + 1) % Kept.size();
    Made.Scale = Scale;
    Made.FontSize = Font->Size;
    Made.Measurer = Measurer;
    Made.Font = Font;
    Made.FontPath = Font->GetPath();
    // Width grows by max in the loop below, so a wider cell left in the slot would otherwise
    // survive.
    Made.Cell = {};
    for (char Digit = '0'; Digit <= '9'; ++Digit)
    {
        const double Own = TextWidth(Font, std::string(1, Digit), Scale);
        Made.Cell.Digits[static_cast<size_t>(Digit - '0')] = Own;
        Made.Cell.Width = std::max(Made.Cell.Width, Own);
    }
    Made.Cell.Height = TextHeight(Font, "0123456789", Scale);
    return Made.Cell;
}

void FZvkHudCanvas::DrawCharacterRun(const std::shared_ptr<hv::Font>& Font, const std::string& Text, double X, double Y, const hv::LinearColor& Colour,
                                     double Scale, bool bOutlined)
{
    // The canvas is used below without a check, so callers must have tested Drawable first.
    const FDigitCell& Cell = DigitCellOf(Font, Scale);
    // Every character of the run has the run's colours.
    const hv::LinearColor Display = ZvkHudToDisplay(Colour);
    const hv::LinearColor Outline = OutlineOf(Colour);
    double Pen = 0.0;
    ForEachCharacter(Text, [&](const std::string& Character) {
        const bool bDigit = IsDigit(Character);
        const double Own = bDigit ? Cell.Digits[static_cast<size_t>(Character[0] - '0')] : TextWidth(Font, Character, Scale);
        // A digit sits in the middle of its cell: with a cell of 10 and a digit 6 wide it starts 2
        // further right, and the pen still moves 10. Other characters keep their own width.
        const double Left = X + Pen + (bDigit ? (Cell.Width - Own) / 2.0 : 0.0);
        if (bOutlined)
            Canvas->DrawOutlinedText(Character, Left, Y, Display, 1.0, Outline, Scale, Font);
        else
            Canvas->DrawText(Character, Left, Y, Display, Scale, Font);
        Pen += bDigit ? Cell.Width : Own;
    });
}

void FZvkHudCanvas::DrawTabularText(const std::shared_ptr<hv::Font>& Font, const std::string& Text, double X, double Y, const hv::LinearColor& Colour,
                                    double Scale, bool bOutlined)
{
    if (Drawable(Font))
        DrawCharacterRun(Font, Text, X, Y, Colour, Scale, bOutlined);
}

double FZvkHudCanvas::MeasureTabularText(const std::shared_ptr<hv::Font>& Font, const std::string& Text, double Scale) const
{
    if (!Drawable(Font))
        return 0.0;
    const double Cell = DigitCell(Font, Scale);
    double Pen = 0.0;
    // Advances by the same rule as DrawCharacterRun, so the two must change together or aligned
    // numbers will drift.
    ForEachCharacter(Text, [&](const std::string& Character) { Pen += IsDigit(Character) ? Cell : TextWidth(Font, Character, Scale); });
    return Pen;
}

void FZvkHudCanvas::DrawAlignedText(const std::shared_ptr<hv::Font>& Font, const std::string& Text, double X, double Y, const hv::LinearColor& Colour,
                                    double Scale, int32_t Align, bool bOutlined)
{
    const double W = TextWidth(Font, Text, Scale);
    // Align 0 centres on X, above 0 ends at X, and below 0 starts at X. With X 100 and W 40, Left
    // is 80, 60 or 100.
    const double Left = Align == 0 ? X - W / 2.0 : (Align > 0 ? X - W : X);
    DrawText(Font, Text, Left, Y, Colour, Scale, bOutlined);
}

void FZvkHudCanvas::DrawGlowText(const std::shared_ptr<hv::Font>& Font, const std::string& Text, double X, double Y, const hv::LinearColor& Colour,
                                 const hv::LinearColor& GlowColour, double Scale, int32_t Align)
{
    const double W = TextWidth(Font, Text, Scale);
    const double Left = Align == 0 ? X - W / 2.0 : (Align > 0 ? X - W : X);
    // Fakes a glow with eight faint copies of the text, 45 degrees apart on a circle.
    const auto Ring = [&](double Radius, double FirstDegrees, float Alpha) {
        for (int I = 0; I < 8; ++I)
        {
            const double Turn = (FirstDegrees + 45.0 * I) * std::numbers::pi / 180.0;
            DrawText(Font, Text, Left + Radius * std::cos(Turn), Y + Radius * std::sin(Turn), ZvkWithAlpha(GlowColour, Alpha), Scale, false);
        }
    };
    Ring(2.2, 0.0, 0.16f);
    // Starting at 22.5 degrees puts the wider ring's copies between those of the inner ring.
    Ring(4.5, 22.5, 0.07f);
    // Drawn last so the sharp text lies over its glow.
    DrawText(Font, Text, Left, Y, Colour, Scale, false);
}

double FZvkHudCanvas::DigitHeight(const std::shared_ptr<hv::Font>& Font) const
{
    // Never below 1, even for a font that can't be drawn, so the result can be used as a divisor.
    return std::max(DigitCellOf(Font, 1.0).Height, 1.0);
}

void FZvkHudCanvas::DrawRect(double X, double Y, double W, double H, const hv::LinearColor& Colour)
{
    if (Canvas)
        Canvas->DrawRect(X, Y, W, H, ZvkHudToDisplay(Colour));
}

void FZvkHudCanvas::DrawTriangleBatch(FZvkHudTriangleBatch& Batch)
{
    // With no canvas the batch is emptied instead, so a caller that reuses it doesn't pile up
    // triangles.
    if (Canvas)
        Batch.DrawOn(*Canvas);
    else
        Batch.Clear();
}

void FZvkHudCanvas::DrawShapeTriangles(const std::vector<FZvkShapeTriangle>& Triangles)
{
    FZvkHudTriangleBatch Batch;
    for (const FZvkShapeTriangle& Triangle : Triangles)
        Batch.AddTriangle(Triangle.P[0], Triangle.P[1], Triangle.P[2], Triangle.Colour, Triangle.Colour, Triangle.Colour);
    DrawTriangleBatch(Batch);
}

void FZvkHudCanvas::DrawHudLine(double X0, double Y0, double X1, double Y1, const hv::LinearColor& Colour, double Thickness)
{
    // Fully transparent lines are skipped before a batch is built.
    if (!Canvas || Colour.A <= 0.0f)
        return;
    FZvkHudTriangleBatch Line;
    Line.AddLine({X0, Y0}, {X1, Y1}, Colour, Thickness);
    DrawTriangleBatch(Line);
}
