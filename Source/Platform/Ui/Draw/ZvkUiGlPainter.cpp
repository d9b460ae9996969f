/*
 * Turns a frame's draw elements into textured quads and triangles for one shared batcher. Paint
 * walks the elements in layer order, sets the clip and passes an element to the routine for its
 * kind, which moves local corners through the element's transform and adds them to the batch.
 * Batched geometry may not reach the screen until the batch ends, so the scissor is moved only
 * after End, and a framebuffer binding disturbed on the way is put back before more is added. The
 * glyph atlas, the buffer of shaped glyphs and the current clip are state these routines share.
 */
#include "Platform/Ui/Draw/ZvkUiGlPainter.h"

#include <cmath>
#include <functional>
#include <numbers>

namespace hv
{
namespace
{
CanvasVertex Vertex(UiVec Screen, float U, float V, const LinearColor& Color) { return {Screen.X, Screen.Y, U, V, Color}; }

// The outline of a rounded rectangle, corners in eight steps each, clockwise.
std::vector<UiVec> RoundedOutline(const UiRect& Rect, float Radius)
{
    // The radius is held to half the shorter side, so opposite arcs at most touch: 30 asked of a
    // 100 by 20 rectangle becomes 10.
    Radius = std::clamp(Radius, 0.0f, 0.5f * std::min(Rect.W, Rect.H));
    // Top right, bottom right, bottom left, top left: the order the angles below run through.
    // Another order would pair an arc with the wrong corner.
    const UiVec Centres[4] = {{Rect.Right() - Radius, Rect.Y + Radius},
                              {Rect.Right() - Radius, Rect.Bottom() - Radius},
                              {Rect.X + Radius, Rect.Bottom() - Radius},
                              {Rect.X + Radius, Rect.Y + Radius}};
    std::vector<UiVec> Points;
    constexpr int32_t Steps = 8;
    // Both ends of an arc are included, so the outline has 4 times 9 = 36 points even at radius 0,
    // where a corner's points coincide. PaintRounded relies on this fixed count to match two
    // outlines by index.
    for (int32_t Corner = 0; Corner < 4; ++Corner)
        for (int32_t Step = 0; Step <= Steps; ++Step)
        {
            // Y grows downwards, so -pi/2 points up. Corner 0 sweeps from -pi/2 to 0, from the top
            // edge round to the right edge, and corner 1 goes on from 0 to pi/2.
            const float Angle = static_cast<float>(std::numbers::pi) * (-0.5f + 0.5f * static_cast<float>(Corner) + 0.5f * static_cast<float>(Step) / Steps);
            Points.push_back({Centres[Corner].X + Radius * std::cos(Angle), Centres[Corner].Y + Radius * std::sin(Angle)});
        }
    return Points;
}
}

// Textures is kept by reference and must outlive the painter. Shaper must not be null, as
// PlaceGlyphs and GetProblems dereference it.
std::unique_ptr<UiGlPainter> UiGlPainter::Create(GlTextureCache& Textures, std::shared_ptr<const HarfBuzzShaper> Shaper, std::string& OutError)
{
    // The constructor is private, so std::make_unique could not reach it.
    std::unique_ptr<UiGlPainter> Made(new UiGlPainter(Textures, std::move(Shaper)));
    Made->Batcher = GlCanvasBatcher::Create(OutError);
    if (!Made->Batcher)
        return nullptr;
    return Made;
}

void UiGlPainter::Paint(const DrawList& Drawn, int32_t Width, int32_t Height)
{
    ScreenWidth = Width;
    ScreenHeight = Height;
    // Forgets the last frame's clip. The scissor test was switched off when that frame ended, so a
    // first element with the same clip would otherwise match in SetClip and be drawn uncut.
    CurrentClip = {-1.0f, -1.0f, -1.0f, -1.0f};
    Atlas.BeginFrame();
    Batcher->Begin(Width, Height);
    for (const DrawElement* Element : Drawn.InLayerOrder())
    {
        // Skipped before SetClip, so an element that cannot show does not split a batch.
        if (Element->Clip.IsEmpty())
            continue;
        SetClip(Element->Clip);
        switch (Element->Kind)
        {
        case DrawKind::Box:
        case DrawKind::Image:
            PaintBox(*Element);
            break;
        case DrawKind::RoundedBox:
            PaintRounded(*Element);
            break;
        case DrawKind::Text:
            PaintText(*Element);
            break;
        case DrawKind::Lines:
            PaintLines(*Element);
            break;
        case DrawKind::Vertices:
            PaintVertices(*Element);
            break;
        }
    }
    // The last batch may still be waiting and belongs under the last clip, so the scissor test
    // goes off only after End. Left on, it would cut whatever is drawn next.
    Batcher->End();
    glDisable(GL_SCISSOR_TEST);
}

void UiGlPainter::SetClip(const UiRect& Clip)
{
    if (Clip == CurrentClip)
        return;
    // What was batched under the old clip is drawn before the scissor moves.
    Batcher->End();
    Batcher->Begin(ScreenWidth, ScreenHeight);
    CurrentClip = Clip;
    // The edges are snapped rather than the size, so two clips sharing an edge meet at the same
    // pixel with no gap or overlap.
    const int32_t Left = SnapToPixel(Clip.X);
    const int32_t Top = SnapToPixel(Clip.Y);
    const int32_t Right = SnapToPixel(Clip.Right());
    const int32_t Bottom = SnapToPixel(Clip.Bottom());
    glEnable(GL_SCISSOR_TEST);
    // OpenGL counts scissor rows from the bottom: on a screen 1080 high, a clip from 100 to 300
    // starts at 1080 - 300 = 780 and is 200 high. A negative size would be a GL error that leaves
    // the old scissor in place, hence the floor of 0.
    glScissor(Left, ScreenHeight - Bottom, std::max(0, Right - Left), std::max(0, Bottom - Top));
}

// The corners are transformed one by one, so a turned or slanted element keeps its shape. They go
// top left, top right, bottom right, bottom left, with the matching corners of Uv.
void UiGlPainter::AddQuad(const DrawElement& Element, GLuint Texture, CanvasSampling Sampling, const UiRect& Local, const UiRect& Uv,
                          const LinearColor& Color)
{
    const UiAffine& To = Element.Transform;
    Batcher->AddQuad(Texture, Sampling,
                     {Vertex(To.Apply({Local.X, Local.Y}), Uv.X, Uv.Y, Color), Vertex(To.Apply({Local.Right(), Local.Y}), Uv.Right(), Uv.Y, Color),
                      Vertex(To.Apply({Local.Right(), Local.Bottom()}), Uv.Right(), Uv.Bottom(), Color),
                      Vertex(To.Apply({Local.X, Local.Bottom()}), Uv.X, Uv.Bottom(), Color)});
}

// For rectangles already in screen pixels: the element's transform must not be applied to them
// again.
void UiGlPainter::AddScreenQuad(GLuint Texture, CanvasSampling Sampling, const UiRect& Screen, const UiRect& Uv, const LinearColor& Color)
{
    Batcher->AddQuad(Texture, Sampling,
                     {Vertex({Screen.X, Screen.Y}, Uv.X, Uv.Y, Color), Vertex({Screen.Right(), Screen.Y}, Uv.Right(), Uv.Y, Color),
                      Vertex({Screen.Right(), Screen.Bottom()}, Uv.Right(), Uv.Bottom(), Color),
                      Vertex({Screen.X, Screen.Bottom()}, Uv.X, Uv.Bottom(), Color)});
}

void UiGlPainter::PaintBox(const DrawElement& Element)
{
    const UiBrush& Brush = Element.Brush;
    // Tested first because the routes below dereference Image. Without one the brush is a plain
    // fill, whatever its tiling or slicing says.
    if (!Brush.Image)
    {
        AddQuad(Element, 0, CanvasSampling::Color, Element.Rect, {0, 0, 1, 1}, Element.Color);
        return;
    }
    // Slicing is decided before tiling, so a Box or Border brush ignores Tiling.
    if (Brush.DrawAs == BrushDrawAs::Box || Brush.DrawAs == BrushDrawAs::Border)
        return PaintNineSlice(Element);
    if (Brush.Tiling == BrushTiling::None)
        return PaintImage(Element, Element.Rect, Brush.UvRegion);
    // Tiles at the image's size from the top left, the last ones cut.
    const bool bAcross = Brush.Tiling != BrushTiling::Vertical;
    const bool bDown = Brush.Tiling != BrushTiling::Horizontal;
    // An axis that does not tile gets a single tile as long as the rectangle. The floor of 1 pixel
    // keeps the loops advancing when the image size is 0.
    const float TileW = bAcross ? std::max(1.0f, Brush.ImageSize.X) : Element.Rect.W;
    const float TileH = bDown ? std::max(1.0f, Brush.ImageSize.Y) : Element.Rect.H;
    for (float Y = 0.0f; Y < Element.Rect.H; Y += TileH)
        for (float X = 0.0f; X < Element.Rect.W; X += TileW)
        {
            // A cut tile shows a cut part of the image instead of squeezing it: 100 pixels of
            // 32-pixel tiles end in a tile 4 wide, which takes 4 / 32 of the region's width.
            const float W = std::min(TileW, Element.Rect.W - X);
            const float H = std::min(TileH, Element.Rect.H - Y);
            const UiRect& Uv = Brush.UvRegion;
            PaintImage(Element, {Element.Rect.X + X, Element.Rect.Y + Y, W, H}, {Uv.X, Uv.Y, Uv.W * W / TileW, Uv.H * H / TileH});
        }
}

void UiGlPainter::PaintImage(const DrawElement& Element, const UiRect& Local, const UiRect& Uv)
{
    // A render target's rows are stored from the bottom, and one seen for
    // the first time is cleared through its own framebuffer.
    if (dynamic_cast<const TextureRenderTarget2D*>(Element.Brush.Image.get()))
    {
        // TextureFor may leave another framebuffer bound, so the one being painted into is
        // remembered and bound again before the quad is added.
        GLint Drawing = 0;
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &Drawing);
        const GLuint Texture = Textures.TextureFor(*Element.Brush.Image);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(Drawing));
        // V is turned over: a region from 0 to 0.25 is read from 1 down to 0.75, so the negative
        // height puts the target's top row at the top.
        AddQuad(Element, Texture, CanvasSampling::Color, Local, {Uv.X, 1.0f - Uv.Y, Uv.W, -Uv.H}, Element.Color);
        return;
    }
    AddQuad(Element, Textures.TextureFor(*Element.Brush.Image), CanvasSampling::Color, Local, Uv, Element.Color);
}

// Cuts the rectangle into a 3 by 3 grid and paints the cells as separate images. With an image 32
// wide, a left margin of 0.25 makes a column 8 pixels wide at any rectangle width; the middle
// column takes up the rest.
void UiGlPainter::PaintNineSlice(const DrawElement& Element)
{
    const UiBrush& Brush = Element.Brush;
    const UiRect& R = Element.Rect;
    const UiRect& Uv = Brush.UvRegion;
    // Edges in pixels from the image's size, in texture space from the margin.
    const float Xs[4] = {R.X, R.X + Brush.Margin.Left * Brush.ImageSize.X, R.Right() - Brush.Margin.Right * Brush.ImageSize.X, R.Right()};
    const float Ys[4] = {R.Y, R.Y + Brush.Margin.Top * Brush.ImageSize.Y, R.Bottom() - Brush.Margin.Bottom * Brush.ImageSize.Y, R.Bottom()};
    // The same margins as fractions of the used region, so grid line n here belongs to grid line n
    // in pixels.
    const float Us[4] = {Uv.X, Uv.X + Brush.Margin.Left * Uv.W, Uv.Right() - Brush.Margin.Right * Uv.W, Uv.Right()};
    const float Vs[4] = {Uv.Y, Uv.Y + Brush.Margin.Top * Uv.H, Uv.Bottom() - Brush.Margin.Bottom * Uv.H, Uv.Bottom()};
    for (int32_t Row = 0; Row < 3; ++Row)
        for (int32_t Column = 0; Column < 3; ++Column)
        {
            if (Row == 1 && Column == 1 && Brush.DrawAs == BrushDrawAs::Border)
                continue;
            PaintImage(Element, {Xs[Column], Ys[Row], Xs[Column + 1] - Xs[Column], Ys[Row + 1] - Ys[Row]},
                       {Us[Column], Vs[Row], Us[Column + 1] - Us[Column], Vs[Row + 1] - Vs[Row]});
        }
}

void UiGlPainter::PaintRounded(const DrawElement& Element)
{
    const UiBrush& Brush = Element.Brush;
    const UiAffine& To = Element.Transform;
    const float Outline = std::max(0.0f, Brush.OutlineWidth);
    const UiRect Inner{Element.Rect.X + Outline, Element.Rect.Y + Outline, Element.Rect.W - 2 * Outline, Element.Rect.H - 2 * Outline};
    // Taking the outline off the radius keeps both arcs on one centre and the ring evenly wide:
    // radius 8 with outline 2 gives 6, and 2 + 6 is again 8 from the edge.
    const std::vector<UiVec> Fill = RoundedOutline(Inner, Brush.CornerRadius - Outline);
    const UiVec Centre = To.Apply({Inner.X + 0.5f * Inner.W, Inner.Y + 0.5f * Inner.H});
    // A fan around the centre, which works because the outline is convex. The remainder joins the
    // last point back to the first.
    for (size_t Each = 0; Each < Fill.size(); ++Each)
        Batcher->AddTriangle(0, CanvasSampling::Color, Vertex(Centre, 0, 0, Element.Color), Vertex(To.Apply(Fill[Each]), 0, 0, Element.Color),
                             Vertex(To.Apply(Fill[(Each + 1) % Fill.size()]), 0, 0, Element.Color));
    // A clear outline draws no ring, yet the fill stays inset by its width.
    if (Outline <= 0.0f || Brush.OutlineColor.A <= 0.0f)
        return;
    const std::vector<UiVec> Outer = RoundedOutline(Element.Rect, Brush.CornerRadius);
    const LinearColor& Ring = Brush.OutlineColor;
    // The ring is a strip of quads between points of equal index on the outer and inner outlines.
    for (size_t Each = 0; Each < Outer.size(); ++Each)
    {
        const size_t Next = (Each + 1) % Outer.size();
        Batcher->AddQuad(0, CanvasSampling::Color,
                         {Vertex(To.Apply(Outer[Each]), 0, 0, Ring), Vertex(To.Apply(Outer[Next]), 0, 0, Ring), Vertex(To.Apply(Fill[Next]), 0, 0, Ring),
                          Vertex(To.Apply(Fill[Each]), 0, 0, Ring)});
    }
}

void UiGlPainter::PaintText(const DrawElement& Element)
{
    const UiAffine& To = Element.Transform;
    // A glyph's texels are read unfiltered: they must land on whole screen
    // pixels, one to one, or rows of ink drop out where a text sits half a
    // pixel off. So the text is drawn at the size it has on screen, from a
    // snapped screen origin; only a turned or mirrored text keeps its own
    // space.
    // A colour glyph keeps its own colours; the text's opacity still fades it.
    const LinearColor Untinted{1.0f, 1.0f, 1.0f, Element.Color.A};
    if (!To.IsAxisAligned() || To.A <= 0.0f || To.A != To.D)
    {
        PlaceGlyphs(Element.Text, Element.Font, {Element.Rect.X, Element.Rect.Y}, [&](const UiRect& Local, const UiRect& Uv, bool bColor) {
            if (bColor)
                AddQuad(Element, Atlas.GetColorTexture(), CanvasSampling::Color, Local, Uv, Untinted);
            else
                AddQuad(Element, Atlas.GetTexture(), CanvasSampling::Coverage, Local, Uv, Element.Color);
        });
        return;
    }
    UiFontSpec Shown = Element.Font;
    // Size and spacing take on the transform's scale before shaping, so a 16-pixel font shown at
    // 1.5 is shaped at 24. The quads then go out as screen quads, or the scale would count twice.
    Shown.Size *= To.A;
    Shown.LetterSpacing *= To.A;
    PlaceGlyphs(Element.Text, Shown, To.Apply({Element.Rect.X, Element.Rect.Y}), [&](const UiRect& Screen, const UiRect& Uv, bool bColor) {
        if (bColor)
            AddScreenQuad(Atlas.GetColorTexture(), CanvasSampling::Color, Screen, Uv, Untinted);
        else
            AddScreenQuad(Atlas.GetTexture(), CanvasSampling::Coverage, Screen, Uv, Element.Color);
    });
}

void UiGlPainter::PlaceGlyphs(const std::string& Text, const UiFontSpec& Font, UiVec Origin,
                              const std::function<void(const UiRect&, const UiRect&, bool)>& Place)
{
    // Glyphs is a member filled anew for a line and read during the loop, so Place must not start
    // another PlaceGlyphs.
    Shaper->ShapeLine(Text, Font, Glyphs);
    const float Left = static_cast<float>(SnapToPixel(Origin.X));
    const float Baseline = static_cast<float>(SnapToPixel(Origin.Y)) + Shaper->Ascender(Font);
    for (const ShapedGlyph& Each : Glyphs)
    {
        const FT_Face Loaded = Each.Face->Get();
        // A colour picture is preferred. A scalable face without one for this glyph falls back to
        // its outline's coverage.
        const AtlasGlyph* Glyph = FT_HAS_COLOR(Loaded) ? Atlas.FindColor(*Each.Face, Each.Index) : nullptr;
        // A bitmap face's coverage would come at its strike's size, many
        // times the text's: what has no colour picture there is left out.
        if (!Glyph && FT_IS_SCALABLE(Loaded))
            Glyph = Atlas.Find(*Each.Face, Each.Index, 0);
        // Glyphs without ink, such as a space, need no quad; the pen positions already hold their
        // advance.
        if (!Glyph || Glyph->Width == 0)
            continue;
        // To the nearest pixel: a kerned pair's fraction must not pull every later glyph a whole pixel back.
        Place({Left + std::round(Each.PenX) + static_cast<float>(Glyph->Left), Baseline - static_cast<float>(Glyph->Top), static_cast<float>(Glyph->Width),
               static_cast<float>(Glyph->Height)},
              {Glyph->U0, Glyph->V0, Glyph->U1 - Glyph->U0, Glyph->V1 - Glyph->V0}, Glyph->bColor);
    }
}

void UiGlPainter::PaintLines(const DrawElement& Element)
{
    if (!Element.Shape)
        return;
    const DrawShape& Shape = *Element.Shape;
    const UiAffine& To = Element.Transform;
    // Adding 1 to the index, not taking 1 from the size, keeps an empty list from wrapping round
    // to a huge count.
    for (size_t Each = 0; Each + 1 < Shape.Points.size(); ++Each)
    {
        const UiVec A = To.Apply(Shape.Points[Each]);
        const UiVec B = To.Apply(Shape.Points[Each + 1]);
        const float Length = std::hypot(B.X - A.X, B.Y - A.Y);
        // Repeated points have no direction, and the division by Length below needs one above 0.
        if (Length <= 0.0f)
            continue;
        // Half the thickness (on screen) to each side of the segment.
        const float Half = 0.5f * Shape.Thickness * To.ScaleX() / Length;
        // The segment turned a quarter and scaled to half the thickness. From (0, 0) to (10, 0) at
        // thickness 2 and scale 1, Half is 0.1 and Side is (0, 1), so the quad is 2 high.
        const UiVec Side{-(B.Y - A.Y) * Half, (B.X - A.X) * Half};
        Batcher->AddQuad(0, CanvasSampling::Color,
                         {Vertex(A + Side, 0, 0, Element.Color), Vertex(B + Side, 0, 0, Element.Color), Vertex(B - Side, 0, 0, Element.Color),
                          Vertex(A - Side, 0, 0, Element.Color)});
    }
}

void UiGlPainter::PaintVertices(const DrawElement& Element)
{
    if (!Element.Shape)
        return;
    const DrawShape& Shape = *Element.Shape;
    const GLuint Texture = Element.Brush.Image ? Textures.TextureFor(*Element.Brush.Image) : 0;
    // The element's colour multiplies the vertex colour, so it can tint or fade a whole mesh.
    const auto Placed = [&](uint32_t Index) {
        const UiVertex& Each = Shape.Vertices[Index];
        return Vertex(Element.Transform.Apply(Each.Position), Each.Uv.X, Each.Uv.Y, MultiplyColor(Each.Color, Element.Color));
    };
    // Indices left over after the last full three are ignored: 7 indices give 2 triangles.
    for (size_t Each = 0; Each + 2 < Shape.Indices.size(); Each += 3)
    {
        const uint32_t A = Shape.Indices[Each];
        const uint32_t B = Shape.Indices[Each + 1];
        const uint32_t C = Shape.Indices[Each + 2];
        // Placed indexes the vertices unchecked, so a triangle with an index out of range is
        // dropped whole here.
        if (A >= Shape.Vertices.size() || B >= Shape.Vertices.size() || C >= Shape.Vertices.size())
            continue;
        Batcher->AddTriangle(Texture, CanvasSampling::Color, Placed(A), Placed(B), Placed(C));
    }
}

std::vector<std::string> UiGlPainter::GetProblems() const
{
    std::vector<std::string> All = Shaper->GetProblems();
    All.insert(All.end(), Atlas.GetProblems().begin(), Atlas.GetProblems().end());
    All.insert(All.end(), Textures.GetProblems().begin(), Textures.GetProblems().end());
    return All;
}
}
