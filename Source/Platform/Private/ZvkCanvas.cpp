/*
 * Records 2D drawing calls as a flat list of items for one frame and recycles the storage of the
 * frame before. Clear() moves the finished list into Cleared. Add() then pairs each new item with
 * the next old one through Replaced, and the draw methods that need strings or arrays take over
 * its buffers. Text measuring and the projection of world points stand apart from that list.
 */
#include "Platform/Public/World/ZvkCanvas.h"

#include "Platform/Public/World/ZvkAssets.h"
#include "Platform/Public/World/ZvkRenderer.h"

#include <cmath>
#include <numbers>

namespace hv
{
namespace
{
// Gives To the storage of From's string, which is left empty.
void TakeStorage(std::string& To, std::string& From)
{
    To = std::move(From);
    // The old characters come along with the buffer; clearing drops them and leaves the capacity
    // for the assign that follows.
    To.clear();
}

// The path of no font or texture, named once so that no path is copied.
const std::string& NoPath()
{
    static const std::string Empty;
    return Empty;
}
}

void Canvas::Clear()
{
    // A cleared frame keeps no texture alive.
    for (const size_t Index : ItemsWithImages)
        Items[Index].Image.reset();
    ItemsWithImages.clear();
    Cleared.clear();
    // Items gets the emptied vector with its capacity, and Cleared now holds the frame just ended
    // for Add() to draw from.
    Items.swap(Cleared);
    NextCleared = 0;
    // Replaced may still point at an element that was destroyed above.
    Replaced = nullptr;
}

// Replaced becomes the item that stood at the same position in the previous frame, or null once
// this frame has outgrown it. The returned reference holds only until the next Add(), which may
// reallocate Items.
CanvasItem& Canvas::Add(CanvasItem::Kind Type, double X, double Y, const LinearColor& Color)
{
    CanvasItem& Item = Items.emplace_back();
    Replaced = NextCleared < Cleared.size() ? &Cleared[NextCleared++] : nullptr;
    Item.Type = Type;
    Item.X = X;
    Item.Y = Y;
    Item.Color = Color;
    Item.Layer = CurrentLayer;
    return Item;
}

void Canvas::DrawText(const std::string& Text, double X, double Y, const LinearColor& Color, double Scale, const std::shared_ptr<Font>& WithFont)
{
    CanvasItem& Item = Add(CanvasItem::Kind::Text, X, Y, Color);
    if (Replaced)
    {
        TakeStorage(Item.Text, Replaced->Text);
        TakeStorage(Item.FontPath, Replaced->FontPath);
    }
    Item.Text.assign(Text);
    Item.FontPath.assign(WithFont ? WithFont->GetPath() : NoPath());
    // Without a font the size is 16, as in TextSize(), so recorded and measured text agree.
    Item.FontSize = WithFont ? WithFont->Size : 16.0;
    Item.Scale = Scale;
}

void Canvas::DrawOutlinedText(const std::string& Text, double X, double Y, const LinearColor& Color, double OutlineSize, const LinearColor& OutlineColor,
                              double Scale, const std::shared_ptr<Font>& WithFont)
{
    DrawText(Text, X, Y, Color, Scale, WithFont);
    Items.back().OutlineSize = OutlineSize;
    Items.back().OutlineColor = OutlineColor;
}

void Canvas::DrawRect(double X, double Y, double W, double H, const LinearColor& Color)
{
    CanvasItem& Item = Add(CanvasItem::Kind::Rect, X, Y, Color);
    Item.W = W;
    Item.H = H;
}

void Canvas::DrawLine(double X1, double Y1, double X2, double Y2, const LinearColor& Color, double Thickness)
{
    // For a line, W and H hold the end point and not an extent: a line from (10, 10) to (50, 30)
    // is stored with W 50 and H 30.
    CanvasItem& Item = Add(CanvasItem::Kind::Line, X1, Y1, Color);
    Item.W = X2;
    Item.H = Y2;
    Item.Thickness = Thickness;
}

void Canvas::DrawTexture(const std::shared_ptr<Texture>& Image, double X, double Y, double W, double H, const LinearColor& Tint)
{
    DrawTile(Image, X, Y, W, H, {}, Tint);
}

void Canvas::DrawTile(const std::shared_ptr<Texture>& Image, double X, double Y, double W, double H, const CanvasUvRect& Uv, const LinearColor& Tint,
                      double RotationDegrees)
{
    CanvasItem& Item = Add(CanvasItem::Kind::Texture, X, Y, Tint);
    if (Replaced)
        TakeStorage(Item.TexturePath, Replaced->TexturePath);
    Item.TexturePath.assign(Image ? Image->GetPath() : NoPath());
    Item.Image = Image;
    // Clear() releases just the textures noted here. A null image still adds an item, but has
    // nothing to release.
    if (Image)
        ItemsWithImages.push_back(Items.size() - 1);
    Item.W = W;
    Item.H = H;
    Item.Uv = Uv;
    Item.Rotation = RotationDegrees;
}

void Canvas::DrawTriangle(const Vector2& A, const Vector2& B, const Vector2& C, const LinearColor& Color)
{
    CanvasItem& Item = Add(CanvasItem::Kind::Triangle, A.X, A.Y, Color);
    Item.Points[0] = A;
    Item.Points[1] = B;
    Item.Points[2] = C;
}

void Canvas::DrawTriangleBatch(std::vector<CanvasCorner> Corners, std::vector<CanvasSweptLine> SweptLines)
{
    TakeTriangleBatch(Corners, SweptLines);
}

// Swaps the caller's arrays into a new item and hands back the emptied buffers of the item it
// replaces, so storage circulates between caller and canvas. Both arrays are empty on return, even
// when nothing was added.
void Canvas::TakeTriangleBatch(std::vector<CanvasCorner>& Corners, std::vector<CanvasSweptLine>& SweptLines)
{
    // Corners of an incomplete last triangle are dropped: 8 corners become 6, and 2 become none.
    Corners.resize(Corners.size() - Corners.size() % 3);
    if (Corners.empty())
    {
        SweptLines.clear();
        return;
    }
    const size_t Count = Corners.size();
    // Drops lines whose corner range leaves the array. Testing FirstCorner first keeps the
    // subtraction from going below zero. With 6 corners, a line that starts at 4 may span 2
    // corners but not 3.
    std::erase_if(SweptLines, [Count](const CanvasSweptLine& Line) { return Line.FirstCorner > Count || Line.CornerCount > Count - Line.FirstCorner; });
    const CanvasCorner& First = Corners.front();
    CanvasItem& Item = Add(CanvasItem::Kind::TriangleBatch, First.Position.X, First.Position.Y, First.Color);
    Item.Corners.swap(Corners);
    Item.SweptLines.swap(SweptLines);
    if (Replaced)
    {
        Corners.swap(Replaced->Corners);
        SweptLines.swap(Replaced->SweptLines);
    }
    Corners.clear();
    SweptLines.clear();
}

void Canvas::TextSize(const std::string& Text, double& OutWidth, double& OutHeight, double Scale, const std::shared_ptr<Font>& WithFont) const
{
    const double Size = WithFont ? WithFont->Size : 16.0;
    if (TextMeasurer && TextMeasurer->Measure(Text, WithFont ? WithFont->GetPath() : NoPath(), Size * Scale, OutWidth, OutHeight))
        return;
    // The estimate takes half the font size per byte: "abcd" at size 16 and scale 1 is 4 * 16 *
    // 0.5 = 32 wide and 16 high.
    OutWidth = static_cast<double>(Text.size()) * Size * 0.5 * Scale;
    OutHeight = Text.empty() ? 0.0 : Size * Scale;
}

// Splits the offset from the camera into parts along the view's turned axes. A point level with
// the camera or behind it returns false and leaves OutScreen alone; a point outside the canvas
// still succeeds.
bool Canvas::Project(const SceneView& View, const Vector3& World, Vector2& OutScreen) const
{
    const Quat Turn = Quat::FromRotator(View.Rotation);
    const Vector3 Offset = World - View.Location;
    const auto Along = [&Offset](const Vector3& Axis) { return Offset.X * Axis.X + Offset.Y * Axis.Y + Offset.Z * Axis.Z; };
    const double Ahead = Along(Turn.Rotate({1, 0, 0}));
    if (Ahead <= 0.0)
        return false;
    // Pixels per unit of sideways offset at one unit ahead.
    const double Focal = 0.5 * SizeX / std::tan(View.FieldOfView * std::numbers::pi / 360.0);
    // With SizeX 1000 and a field of view of 90 degrees, Focal is 500 / tan(45 degrees) = 500, so
    // a point 200 ahead and 100 to the side lands at 500 + 500 * 100 / 200 = 750.
    OutScreen.X = 0.5 * SizeX + Focal * Along(Turn.Rotate({0, 1, 0})) / Ahead;
    // Focal comes from the width alone, so the field of view is horizontal. Screen Y grows
    // downward, hence the minus.
    OutScreen.Y = 0.5 * SizeY - Focal * Along(Turn.Rotate({0, 0, 1})) / Ahead;
    return true;
}
}
