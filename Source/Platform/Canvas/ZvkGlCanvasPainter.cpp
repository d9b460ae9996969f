/*
 * Turns the canvas items, in their order, into textured quads and triangles for the batcher, which
 * draws them all when Paint ends. Rectangles on whole pixels and text are not added at once: they
 * gather in an open run, which CloseRun composes into one image of fills and perhaps one of
 * outlines, or else draws item by item. Whatever goes to the batcher by another way must close the
 * run first, or it would end up under items recorded before it. Plain shapes read the glyph atlas
 * too, so they can share a draw call with text.
 */
#include "Platform/Canvas/ZvkGlCanvasPainter.h"

#include <cmath>
#include <numbers>

namespace hv
{
namespace
{
// Places are worked out in double and narrowed only here. The line fields and Mode keep their
// zeros.
CanvasVertex Corner(double X, double Y, double U, double V, const LinearColor& Color)
{
    return {static_cast<float>(X), static_cast<float>(Y), static_cast<float>(U), static_cast<float>(V), Color};
}
}

// The painter keeps a reference to Textures, so the cache must outlive it.
std::unique_ptr<GlCanvasPainter> GlCanvasPainter::Create(GlTextureCache& Textures, std::shared_ptr<FontFaceCache> Fonts, std::string& OutError)
{
    std::unique_ptr<GlCanvasPainter> Made(new GlCanvasPainter(Textures, std::move(Fonts)));
    Made->Batcher = GlCanvasBatcher::Create(OutError);
    if (!Made->Batcher)
        return nullptr;
    return Made;
}

void GlCanvasPainter::Paint(const Canvas& Drawn, int32_t Width, int32_t Height)
{
    // The order follows what each call is given: the atlas begins first because the others take
    // it, its texture or its generation, and Composed comes after Band, whose generation it takes.
    Atlas.BeginFrame();
    TextImages.BeginFrame(Atlas);
    TextBlocks.BeginFrame(Atlas, TextImages);
    Band.BeginPaint(Atlas.GetTexture());
    Composed.BeginPaint(Band.GetGeneration(), Atlas.GetGeneration());
    Batcher->Begin(Width, Height);
    for (const CanvasItem& Item : Drawn.GetItems())
    {
        // Only rectangles and text can join a run. In rectangle, text, line, the first two are
        // still held back when the line comes, and must reach the batcher before it.
        if (Item.Type != CanvasItem::Kind::Rect && Item.Type != CanvasItem::Kind::Text)
            CloseRun();
        switch (Item.Type)
        {
        case CanvasItem::Kind::Rect:
            PaintRect(Item);
            break;
        case CanvasItem::Kind::Line:
            PaintLine(Item);
            break;
        case CanvasItem::Kind::Texture:
            PaintTexture(Item);
            break;
        case CanvasItem::Kind::Triangle:
            PaintTriangle(Item);
            break;
        case CanvasItem::Kind::TriangleBatch:
            PaintTriangleBatch(Item);
            break;
        case CanvasItem::Kind::Text:
            PaintText(Item);
            break;
        }
    }
    // The last items have no later one to close their run. It also empties RunItems, whose
    // pointers into Drawn must not outlive this call.
    CloseRun();
    // The batcher draws at End: the composed runs are in time.
    Band.Upload();
    // The batcher draws under whatever scissor is set, and one left on would cut the canvas.
    glDisable(GL_SCISSOR_TEST);
    Batcher->End();
}

CanvasVertex GlCanvasPainter::Solid(double X, double Y, const LinearColor& Color) const
{
    return Corner(X, Y, Atlas.SolidU(), Atlas.SolidV(), Color);
}

void GlCanvasPainter::PaintRect(const CanvasItem& Item)
{
    CoveragePiece Pixels;
    // A rectangle that does not pass as plain pixels becomes an ordinary quad, after the run that
    // lies under it.
    if (!PlainRectPixels(Item.X, Item.Y, Item.W, Item.H, Pixels))
    {
        CloseRun();
        PaintRectQuad(Item);
        return;
    }
    // OutlinePieces and FillPieces are scratch space shared with PaintText. JoinRun reads them, so
    // both must be set for this item before it is called.
    OutlinePieces.clear();
    FillPieces.assign(1, Pixels);
    CoverageInk Ink;
    Ink.Fill = Item.Color;
    // Without blocks, PaintRunItem knows the item as a rectangle.
    JoinRun({&Item, nullptr, nullptr, 0, 0}, Ink);
}

void GlCanvasPainter::PaintRectQuad(const CanvasItem& Item)
{
    const double Right = Item.X + Item.W;
    const double Bottom = Item.Y + Item.H;
    Batcher->AddQuad(Atlas.GetTexture(), CanvasSampling::Coverage,
                     {Solid(Item.X, Item.Y, Item.Color), Solid(Right, Item.Y, Item.Color), Solid(Right, Bottom, Item.Color), Solid(Item.X, Bottom, Item.Color)});
}

void GlCanvasPainter::PaintLine(const CanvasItem& Item)
{
    // For a line, W and H hold the end point, not a size.
    const double DX = Item.W - Item.X;
    const double DY = Item.H - Item.Y;
    const double Length = std::hypot(DX, DY);
    // A line without length has no direction, and the division below would be by zero.
    if (Length <= 0.0)
        return;
    // Half the thickness to each side of the line, square ends at the points.
    const double Half = 0.5 * Item.Thickness / Length;
    // The line's direction turned a quarter and scaled to half the thickness. From (0, 0) to (10,
    // 0) with thickness 2, Half is 0.1 and the offset (0, 1), so the quad spans Y from -1 to 1.
    const double NX = -DY * Half;
    const double NY = DX * Half;
    Batcher->AddQuad(Atlas.GetTexture(), CanvasSampling::Coverage,
                     {Solid(Item.X + NX, Item.Y + NY, Item.Color), Solid(Item.W + NX, Item.H + NY, Item.Color), Solid(Item.W - NX, Item.H - NY, Item.Color),
                      Solid(Item.X - NX, Item.Y - NY, Item.Color)});
}

void GlCanvasPainter::PaintTexture(const CanvasItem& Item)
{
    // A render target's rows are stored from the bottom, and one seen for
    // the first time is cleared through its own framebuffer.
    const bool bBottomUp = dynamic_cast<const TextureRenderTarget2D*>(Item.Image.get()) != nullptr;
    GLint Drawing = 0;
    if (bBottomUp)
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &Drawing);
    // An item without an image gets texture 0, the batcher's white texel, and so is filled with
    // its plain colour.
    const GLuint Texture = Item.Image ? Textures.TextureFor(*Item.Image) : 0;
    if (bBottomUp)
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(Drawing));
    // For a render target V is mirrored: V 0.25 with VL 0.5 reads from 0.75 down to 0.25, which
    // puts the picture upright.
    const double V0 = bBottomUp ? 1.0 - Item.Uv.V : Item.Uv.V;
    const double V1 = bBottomUp ? 1.0 - (Item.Uv.V + Item.Uv.VL) : Item.Uv.V + Item.Uv.VL;
    const double U1 = Item.Uv.U + Item.Uv.UL;
    const double Turn = Item.Rotation * std::numbers::pi / 180.0;
    const double Cos = std::cos(Turn);
    const double Sin = std::sin(Turn);
    const double CentreX = Item.X + 0.5 * Item.W;
    const double CentreY = Item.Y + 0.5 * Item.H;
    // Clockwise on screen, whose Y points down.
    const auto At = [&](double SideX, double SideY, double U, double V) {
        // SideX and SideY are -1 or 1 and pick a corner as seen from the centre. At 90 degrees the
        // top left corner of a 20 by 10 item, offset (-10, -5), moves to (5, -10), the top right
        // of the turned shape.
        const double OffsetX = SideX * 0.5 * Item.W;
        const double OffsetY = SideY * 0.5 * Item.H;
        return Corner(CentreX + OffsetX * Cos - OffsetY * Sin, CentreY + OffsetX * Sin + OffsetY * Cos, U, V, Item.Color);
    };
    const CanvasVertex Corners[4] = {At(-1, -1, Item.Uv.U, V0), At(1, -1, U1, V0), At(1, 1, U1, V1), At(-1, 1, Item.Uv.U, V1)};
    CanvasImageLayer Layer;
    // Corners serve both ways unchanged, as a layer has the size of its image and the texture
    // coordinates still hold.
    if (Layers.Find(Item.Image, Texture, Layer))
        Batcher->AddLayerQuad(Layer.Array, Layer.Layer, Corners);
    else
        Batcher->AddQuad(Texture, CanvasSampling::Color, Corners);
}

void GlCanvasPainter::PaintTriangle(const CanvasItem& Item)
{
    const Vector2* P = Item.Points;
    Batcher->AddTriangle(Atlas.GetTexture(), CanvasSampling::Coverage, Solid(P[0].X, P[0].Y, Item.Color), Solid(P[1].X, P[1].Y, Item.Color),
                         Solid(P[2].X, P[2].Y, Item.Color));
}

void GlCanvasPainter::PaintTriangleBatch(const CanvasItem& Item)
{
    const std::vector<CanvasCorner>& Corners = Item.Corners;
    // Walks the corners and the swept lines side by side, which relies on the lines being sorted
    // by FirstCorner. With 9 corners and a line at corner 3 of 6 corners, the first triangle is
    // added, then one quad for the line, and First ends at 9.
    auto NextLine = Item.SweptLines.begin();
    // One or two corners left over at the end make no triangle and are dropped.
    for (size_t First = 0; First + 2 < Corners.size();)
    {
        // Passes lines that start among corners already drawn; they could never match First again.
        while (NextLine != Item.SweptLines.end() && NextLine->FirstCorner < First)
            ++NextLine;
        // A line of no corners must not be taken here: First would not move and the loop would
        // never end.
        if (NextLine != Item.SweptLines.end() && NextLine->FirstCorner == First && NextLine->CornerCount > 0)
        {
            PaintSweptLine(*NextLine);
            First += NextLine->CornerCount;
            continue;
        }
        const CanvasCorner* C = &Corners[First];
        Batcher->AddTriangle(Atlas.GetTexture(), CanvasSampling::Coverage, Solid(C[0].Position.X, C[0].Position.Y, C[0].Color),
                             Solid(C[1].Position.X, C[1].Position.Y, C[1].Color), Solid(C[2].Position.X, C[2].Position.Y, C[2].Color));
        First += 3;
    }
}

void GlCanvasPainter::PaintSweptLine(const CanvasSweptLine& Line)
{
    // The rectangle along the segment that holds its swept square: the
    // square reaches H (|cos| + |sin|) from the segment across and past
    // each end. A little more keeps rounding from losing an edge pixel;
    // the fragments decide which pixels the line holds.
    const double Dx = Line.To.X - Line.From.X;
    const double Dy = Line.To.Y - Line.From.Y;
    const double Length = std::hypot(Dx, Dy);
    // A line without length still draws its square, so it is given a direction along X.
    const double Ux = Length > 0.0 ? Dx / Length : 1.0;
    const double Uy = Length > 0.0 ? Dy / Length : 0.0;
    // From (10, 10) to (20, 10) with a half size of 1 the reach is 1.05, and the quad runs from
    // (8.95, 8.95) to (21.05, 11.05). On a diagonal the square reaches about 1.41 times its half
    // size.
    const double Reach = Line.HalfSize * (std::abs(Ux) + std::abs(Uy)) + 0.05;
    const double Ax = Ux * Reach;
    const double Ay = Uy * Reach;
    const auto At = [&](const Vector2& End, double Forward, double Across) {
        // Forward and Across are -1 or 1: along the segment, and a quarter turn from it. All four
        // corners carry the same line, so interpolation hands each fragment the line unchanged.
        CanvasVertex Corner{static_cast<float>(End.X + Forward * Ax - Across * Ay), static_cast<float>(End.Y + Forward * Ay + Across * Ax),
                            static_cast<float>(Line.From.X), static_cast<float>(Line.From.Y), Line.Color};
        Corner.LineToX = static_cast<float>(Line.To.X);
        Corner.LineToY = static_cast<float>(Line.To.Y);
        Corner.LineHalfSize = static_cast<float>(Line.HalfSize);
        return Corner;
    };
    Batcher->AddQuad(Atlas.GetTexture(), CanvasSampling::SweptLine,
                     {At(Line.From, -1.0, -1.0), At(Line.To, 1.0, -1.0), At(Line.To, 1.0, 1.0), At(Line.From, -1.0, 1.0)});
}

void GlCanvasPainter::PaintText(const CanvasItem& Item)
{
    if (Item.Text.empty())
        return;
    // Scale goes into the size of the face, so glyphs are made at their final size and not
    // stretched when drawn.
    FontFace* Face = Fonts->FaceFor(Item.FontPath, Item.FontSize * Item.Scale);
    if (!Face)
        return;
    // Whole pixels keep atlas texels one to one with the screen, and let the place be an integer
    // in a run.
    const double Left = std::round(Item.X);
    const double Top = std::round(Item.Y);
    // Every outline goes under every fill, so that a glyph's ring never
    // covers its neighbour.
    const int32_t OutlinePixels = Item.OutlineSize > 0.0 ? std::max(1, static_cast<int32_t>(std::lround(Item.OutlineSize))) : 0;
    const CachedTextBlock* Outline = OutlinePixels > 0 ? &TextBlocks.Find(*Face, Item.Text, OutlinePixels, Atlas, TextImages) : nullptr;
    // A text the blocks could not keep, or far off screen, is drawn at once.
    constexpr double Farthest = 1 << 24;
    // Keeps the integer casts below in range, and within 2^24 a float still holds every whole
    // pixel. A place that is not a number fails the comparison too, and so never reaches the
    // casts.
    const bool bRunnable = std::abs(Left) < Farthest && std::abs(Top) < Farthest;
    if (Outline && (!bRunnable || !TextBlocks.Holds(*Outline)))
    {
        // Drawn before the fill is looked up, the outline still lies under it. Clearing the
        // pointer keeps it from being drawn a second time below.
        CloseRun();
        PaintBlock(*Outline, Left, Top, Item.OutlineColor);
        Outline = nullptr;
    }
    const CachedTextBlock& Fill = TextBlocks.Find(*Face, Item.Text, 0, Atlas, TextImages);
    if (!bRunnable || !TextBlocks.Holds(Fill))
    {
        CloseRun();
        // The outline may have been kept though the fill was not; then it is still to be drawn,
        // and first.
        if (Outline)
            PaintBlock(*Outline, Left, Top, Item.OutlineColor);
        PaintBlock(Fill, Left, Top, Item.Color);
        return;
    }
    const RunItem Joining{&Item, Outline, &Fill, static_cast<int32_t>(Left), static_cast<int32_t>(Top)};
    OutlinePieces.clear();
    FillPieces.clear();
    if (Outline)
        AddBlockPieces(*Outline, Joining.Left, Joining.Top, OutlinePieces);
    AddBlockPieces(Fill, Joining.Left, Joining.Top, FillPieces);
    // No ink draws nothing, and so leaves the open run be.
    if (OutlinePieces.empty() && FillPieces.empty())
        return;
    JoinRun(Joining, {Item.Color, Item.OutlineColor, OutlinePixels});
}

void GlCanvasPainter::AddBlockPieces(const CachedTextBlock& Block, int32_t Left, int32_t Top, std::vector<CoveragePiece>& Out) const
{
    for (const TextBlockQuad& Glyph : Block.Quads)
    {
        // Whole texels give a place in the atlas; nearest, as they are all
        // positive.
        const int32_t FromX = static_cast<int32_t>(Glyph.U0 * GlyphAtlas::Size + 0.5f);
        const int32_t FromY = static_cast<int32_t>(Glyph.V0 * GlyphAtlas::TextureHeight + 0.5f);
        // The piece points at its first texel inside the atlas rather than copying it, so the
        // atlas's texels must stay in place while the run is open.
        Out.push_back({Left + Glyph.X0, Top + Glyph.Y0, Left + Glyph.X1, Top + Glyph.Y1,
                       Atlas.GetTexels() + static_cast<ptrdiff_t>(FromY) * GlyphAtlas::Size + FromX});
    }
}

void GlCanvasPainter::JoinRun(const RunItem& Joining, const CoverageInk& Ink)
{
    // A refusal may be due to what the run already holds, so the item is tried once more on an
    // empty run.
    if (!Run.Add(Ink, OutlinePieces, FillPieces))
    {
        CloseRun();
        if (!Run.Add(Ink, OutlinePieces, FillPieces))
        {
            // Refused by an empty run as well. That run was closed just before, so drawing the
            // item now keeps the order.
            PaintRunItem(Joining);
            return;
        }
    }
    // Listed only once Run has accepted it: RunItems and Run must describe the same items, as
    // CloseRun draws from either.
    RunItems.push_back(Joining);
}

bool GlCanvasPainter::ComposeRun(ComposedRun& Out)
{
    // RunShape is the key under which a composed run is found again, so a run of the same shape is
    // not composed anew.
    Run.WriteShape(RunShape);
    if (const GlComposedRuns::Known* Before = Composed.Find(RunShape))
    {
        Out = Before->Images;
        // A run known not to compose is found here too, and goes straight to being drawn item by
        // item.
        return Before->bComposed;
    }
    const RunComposing Result = Run.Compose(Band, Out);
    // A band too full for it now may have room next time.
    if (Result != RunComposing::NoRoom)
        Composed.Remember(RunShape, {Result == RunComposing::Composed, Out});
    return Result == RunComposing::Composed;
}

void GlCanvasPainter::CloseRun()
{
    ComposedRun Images;
    // A single item gains nothing from composing. With no items the other branch loops over
    // nothing, so closing an empty run is harmless.
    if (RunItems.size() >= 2 && ComposeRun(Images))
    {
        const CoverageInk& Ink = Run.GetInk();
        // The ink is shared by the whole run, so one quad can colour all its fills, and one before
        // it all its outlines.
        if (Images.bOutlines)
            PaintInk(Images.Outlines, Run.GetLeft(), Run.GetTop(), Ink.Outline);
        PaintInk(Images.Fills, Run.GetLeft(), Run.GetTop(), Ink.Fill);
    }
    else
    {
        for (const RunItem& Each : RunItems)
            PaintRunItem(Each);
    }
    // Cleared together, and only after the drawing above, which still reads the run's ink and
    // place.
    RunItems.clear();
    Run.Clear();
}

void GlCanvasPainter::PaintRunItem(const RunItem& Each)
{
    if (!Each.Fill)
    {
        PaintRectQuad(*Each.Item);
        return;
    }
    if (Each.Outline)
        PaintBlock(*Each.Outline, Each.Left, Each.Top, Each.Item->OutlineColor);
    // The fill goes after the item's own outline, which would otherwise cover it.
    PaintBlock(*Each.Fill, Each.Left, Each.Top, Each.Item->Color);
}

void GlCanvasPainter::PaintBlock(const CachedTextBlock& Block, double Left, double Top, const LinearColor& Color)
{
    // A block with an image of its own costs one quad; the others cost one for each glyph.
    if (Block.bImaged)
    {
        PaintInk(Block.Image, Left, Top, Color);
        return;
    }
    for (const TextBlockQuad& Glyph : Block.Quads)
        PaintInk(Glyph, Left, Top, Color);
}

void GlCanvasPainter::PaintInk(const TextBlockQuad& Q, double Left, double Top, const LinearColor& Color)
{
    // Corners on whole pixels, texels one to one.
    Batcher->AddQuad(Atlas.GetTexture(), CanvasSampling::Coverage,
                     {Corner(Left + Q.X0, Top + Q.Y0, Q.U0, Q.V0, Color), Corner(Left + Q.X1, Top + Q.Y0, Q.U1, Q.V0, Color),
                      Corner(Left + Q.X1, Top + Q.Y1, Q.U1, Q.V1, Color), Corner(Left + Q.X0, Top + Q.Y1, Q.U0, Q.V1, Color)});
}

std::vector<std::string> GlCanvasPainter::GetProblems() const
{
    std::vector<std::string> All = Fonts->GetProblems();
    All.insert(All.end(), Atlas.GetProblems().begin(), Atlas.GetProblems().end());
    return All;
}
}
