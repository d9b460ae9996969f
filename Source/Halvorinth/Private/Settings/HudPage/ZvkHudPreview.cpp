/*
 * Draws a sample of the race HUD inside a settings widget. Each paint fetches the preferences, has
 * the sample drawn into a private canvas, then turns the canvas's recorded items into draw-list
 * elements clipped to the widget. The text measurer and the text painter use the same interface
 * font, so a text takes the space it was laid out for. The functions at the end put the same
 * preferences into words for the line under the preview.
 */
#include "Game/Settings/HudPage/ZvkHudPreview.h"

#include "Game/Hud/Public/ZvkHudSample.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Platform/Ui/Text/ZvkTextShaper.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace
{
// Multiplies channel by channel, alpha included: a colour with alpha 0.5 under a tint with alpha
// 0.5 comes out at 0.25.
hv::LinearColor Times(const hv::LinearColor& A, const hv::LinearColor& B)
{
    return {A.R * B.R, A.G * B.G, A.B * B.B, A.A * B.A};
}

hv::UiVec At(double X, double Y)
{
    return {static_cast<float>(X), static_cast<float>(Y)};
}

void PaintText(const hv::CanvasItem& Item, hv::DrawList& Out, const hv::UiGeometry& Where, const hv::UiRect& Clip, int32_t Layer,
               const hv::LinearColor& Tint)
{
    const float Pixels = static_cast<float>(Item.FontSize * Item.Scale);
    if (Item.Text.empty() || Pixels <= 0.0f)
        return;
    const hv::UiFontSpec Font = ZvkUiWidgetFont(Pixels, false);
    // The text's own box is generous: the canvas lays the line out from
    // its top left and never wraps.
    const float Wide = Pixels * static_cast<float>(Item.Text.size() + 1);
    // Adds one copy of the text, shifted from the item's position. The outline and the fill share
    // it, so they can differ only in shift and colour.
    const auto Place = [&](double Dx, double Dy, const hv::LinearColor& Colour) {
        Out.AddText(Layer, Where, Clip, {static_cast<float>(Item.X + Dx), static_cast<float>(Item.Y + Dy), Wide, Pixels * 1.5f}, Item.Text, Font,
                    Times(Colour, Tint));
    };
    if (Item.OutlineSize > 0.0)
    {
        // The outline is four copies of the text moved diagonally, so a size of 1 gives shifts of
        // (-1,-1), (1,-1), (-1,1) and (1,1). They are added before the fill, which shares their
        // layer and has to end up on top.
        const double O = Item.OutlineSize;
        for (const auto& [Dx, Dy] : {std::pair{-O, -O}, std::pair{O, -O}, std::pair{-O, O}, std::pair{O, O}})
            Place(Dx, Dy, Item.OutlineColor);
    }
    Place(0.0, 0.0, Item.Color);
}

void PaintTile(const hv::CanvasItem& Item, hv::DrawList& Out, const hv::UiGeometry& Where, const hv::UiRect& Clip, int32_t Layer,
               const hv::LinearColor& Tint)
{
    // Turned about the tile's centre, clockwise on screen.
    const double Turn = Item.Rotation * 3.14159265358979323846 / 180.0;
    const double C = std::cos(Turn);
    const double S = std::sin(Turn);
    const double Cx = Item.X + Item.W / 2.0;
    const double Cy = Item.Y + Item.H / 2.0;
    // Fx and Fy are fractions of the tile, measured from its centre before turning. A 40 by 20
    // tile at the origin turned by 90 degrees has its centre at (20,10); its top-left corner
    // starts 20 left and 10 up from there and lands at (30,-10), the top right of the turned
    // shape.
    const auto Corner = [&](double Fx, double Fy, double U, double V) {
        const double Dx = (Fx - 0.5) * Item.W;
        const double Dy = (Fy - 0.5) * Item.H;
        return hv::UiVertex{At(Cx + Dx * C - Dy * S, Cy + Dx * S + Dy * C), At(U, V), Times(Item.Color, Tint)};
    };
    const hv::CanvasUvRect& Uv = Item.Uv;
    // The corners run top left, top right, bottom right, bottom left, and the indices below cut
    // the tile into two triangles along the first diagonal. UL and VL are extents, so they are
    // added to U and V to reach the far edge.
    std::vector<hv::UiVertex> Corners = {Corner(0, 0, Uv.U, Uv.V), Corner(1, 0, Uv.U + Uv.UL, Uv.V), Corner(1, 1, Uv.U + Uv.UL, Uv.V + Uv.VL),
                                         Corner(0, 1, Uv.U, Uv.V + Uv.VL)};
    hv::UiBrush Brush;
    Brush.Image = Item.Image;
    Brush.Name = Item.TexturePath;
    // The corner colours already hold the tint, so plain white is passed here to avoid applying it
    // twice.
    Out.AddVertices(Layer, Where, Clip, std::move(Corners), {0, 1, 2, 0, 2, 3}, Brush, {1.0f, 1.0f, 1.0f, 1.0f});
}
}

// The width is that of the widest line and the height is one line height per line, so "ab\ncde"
// measures as wide as its wider line and two lines high. An empty text still counts as one line,
// and so does the empty piece after a trailing newline.
bool FZvkWidgetTextMeasurer::Measure(const std::string& Text, const std::string&, double PixelSize, double& OutWidth, double& OutHeight) const
{
    const hv::UiFontSpec Font = ZvkUiWidgetFont(static_cast<float>(PixelSize), false);
    OutWidth = 0.0;
    OutHeight = 0.0;
    size_t Start = 0;
    while (true)
    {
        const size_t End = Text.find('\n', Start);
        const std::string_view Line(Text.data() + Start, (End == std::string::npos ? Text.size() : End) - Start);
        OutWidth = std::max(OutWidth, static_cast<double>(Shaper->Width(Line, Font)));
        OutHeight += Shaper->LineHeight(Font);
        if (End == std::string::npos)
            return true;
        Start = End + 1;
    }
}

// Items go out in canvas order on a single layer, which keeps the overlaps the canvas was drawn
// with. Boxes hand the tint to the draw list; the other kinds multiply it into their colours
// first.
void ZvkPaintCanvasItems(const hv::Canvas& Source, hv::DrawList& Out, const hv::UiGeometry& Where, const hv::UiRect& Clip, int32_t Layer,
                         const hv::LinearColor& Tint)
{
    const hv::UiBrush Plain;
    for (const hv::CanvasItem& Item : Source.GetItems())
        switch (Item.Type)
        {
        case hv::CanvasItem::Kind::Text:
            PaintText(Item, Out, Where, Clip, Layer, Tint);
            break;
        case hv::CanvasItem::Kind::Rect:
            Out.AddBox(Layer, Where.Child(At(Item.X, Item.Y), At(Item.W, Item.H)), Clip, hv::UiBrush::Color(Item.Color), Tint);
            break;
        case hv::CanvasItem::Kind::Line:
            // For a line, W and H hold the end point, not a size.
            Out.AddLines(Layer, Where, Clip, {At(Item.X, Item.Y), At(Item.W, Item.H)}, Times(Item.Color, Tint), static_cast<float>(Item.Thickness));
            break;
        case hv::CanvasItem::Kind::Texture:
            // A tile without a loaded image is left out.
            if (Item.Image)
                PaintTile(Item, Out, Where, Clip, Layer, Tint);
            break;
        case hv::CanvasItem::Kind::Triangle:
            Out.AddVertices(Layer, Where, Clip,
                            {{At(Item.Points[0].X, Item.Points[0].Y), {}, Times(Item.Color, Tint)},
                             {At(Item.Points[1].X, Item.Points[1].Y), {}, Times(Item.Color, Tint)},
                             {At(Item.Points[2].X, Item.Points[2].Y), {}, Times(Item.Color, Tint)}},
                            {0, 1, 2}, Plain, {1.0f, 1.0f, 1.0f, 1.0f});
            break;
        case hv::CanvasItem::Kind::TriangleBatch:
        {
            // Rounds down to whole triangles, so 7 corners draw 6 and the odd one is dropped.
            // Fewer than 3 draw nothing.
            const size_t Whole = Item.Corners.size() / 3 * 3;
            if (Whole == 0)
                break;
            std::vector<hv::UiVertex> Corners;
            std::vector<uint32_t> Indices;
            Corners.reserve(Whole);
            Indices.reserve(Whole);
            for (size_t I = 0; I < Whole; ++I)
            {
                const hv::CanvasCorner& Corner = Item.Corners[I];
                Corners.push_back({At(Corner.Position.X, Corner.Position.Y), {}, Times(Corner.Color, Tint)});
                Indices.push_back(static_cast<uint32_t>(I));
            }
            Out.AddVertices(Layer, Where, Clip, std::move(Corners), std::move(Indices), Plain, {1.0f, 1.0f, 1.0f, 1.0f});
            break;
        }
        }
}

std::shared_ptr<SZvkHudPreview> SZvkHudPreview::Make(const FZvkPreferences& Initial, FGetter Getter)
{
    // The constructor is protected, so std::make_shared could not call it.
    return std::shared_ptr<SZvkHudPreview>(new SZvkHudPreview(Initial, std::move(Getter)));
}

SZvkHudPreview::SZvkHudPreview(const FZvkPreferences& Initial, FGetter InGetter)
    : Prefs(Initial), Getter(std::move(InGetter)), Fonts(FZvkHudFonts::MakeDefault(FZvkUiStyle::GetXoloniumFamily())), Arrow(ZvkLoadMovementArrow())
{
    VisibilityAttr = hv::Visibility::HitTestInvisible;
}

int32_t SZvkHudPreview::OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer)
{
    // Without a getter the preview keeps drawing the preferences it was made with.
    if (Getter)
        Prefs = Getter();
    // At least one pixel each way, so a widget that has collapsed to nothing still gets a valid
    // canvas.
    const int32_t W = std::max(static_cast<int32_t>(std::lround(Geometry.Size.X)), 1);
    const int32_t H = std::max(static_cast<int32_t>(std::lround(Geometry.Size.Y)), 1);
    // The canvas is replaced only when the size changes; otherwise it is cleared and used again.
    // The measurer set below points at this paint's shaper, so it is renewed on each paint and
    // must be in place before the sample is laid out.
    if (Scratch.SizeX != W || Scratch.SizeY != H)
        Scratch = hv::Canvas(W, H);
    Scratch.Clear();
    // The texts are drawn in the interface font, so they are laid out in it:
    // a number's digits then sit where the race would set them in its own.
    Scratch.SetTextMeasurer(std::make_shared<FZvkWidgetTextMeasurer>(Context.Shaper));
    ZvkDrawHudSample(Scratch, Fonts, Prefs, Arrow);

    const hv::LinearColor Tint = Painted(Context, {1.0f, 1.0f, 1.0f, 1.0f});
    // The backdrop sits one layer under the sample, and the sample's layer is returned as the
    // highest one used.
    Context.Out.AddBox(Layer + 1, Geometry, Clip, hv::UiBrush::Color(ZvkHudPreviewBackdrop), Tint);
    // Nothing of the sample spills over the page around it.
    ZvkPaintCanvasItems(Scratch, Context.Out, Geometry, Clip.Intersect(Geometry.ScreenRect()), Layer + 2, Tint);
    return Layer + 2;
}

std::string ZvkHudPreviewHelperText(const FZvkPreferences& Prefs)
{
    // Only designs 1 and 6 have names here; any other value reads as "Helper off".
    if (Prefs.strafeHelperDesign == 1)
        return "Classic lines";
    return Prefs.strafeHelperDesign == 6 ? "CGaz" : "Helper off";
}

std::string ZvkHudPreviewSpeedometerText(const FZvkPreferences& Prefs)
{
    static constexpr std::array<const char*, 3> Names = {"Signal", "Focus", "Corner"};
    // The clamp keeps an odd stored layout inside the three names. Layout 1 at size 100 reads
    // "Focus 100%".
    const char* Name = Names[static_cast<size_t>(std::clamp(Prefs.speedometerLayout, 0, 2))];
    char Text[64];
    std::snprintf(Text, sizeof(Text), "%s %d%%", Name, static_cast<int>(Prefs.speedometerSize));
    return Text;
}

std::string ZvkHudPreviewCrosshairText(const FZvkPreferences& Prefs)
{
    // Tested first, because a hidden crosshair has no placement worth naming.
    if (!Prefs.showCrosshair)
        return "off";
    return Prefs.crosshairPlacement == 1 ? "Dynamic" : "Centered";
}
