#include "ZvkCanvas.h"

#include "ZvkAssets.h"

namespace hv
{
CanvasItem& Canvas::Add(CanvasItem::Kind Type, double X, double Y, const LinearColor& Color)
{
    CanvasItem& Item = Items.emplace_back();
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
    Item.Text = Text;
    Item.FontPath = WithFont ? WithFont->GetPath() : std::string();
    Item.Scale = Scale;
}

void Canvas::DrawRect(double X, double Y, double W, double H, const LinearColor& Color)
{
    CanvasItem& Item = Add(CanvasItem::Kind::Rect, X, Y, Color);
    Item.W = W;
    Item.H = H;
}

void Canvas::DrawLine(double X1, double Y1, double X2, double Y2, const LinearColor& Color, double Thickness)
{
    CanvasItem& Item = Add(CanvasItem::Kind::Line, X1, Y1, Color);
    Item.W = X2;
    Item.H = Y2;
    Item.Thickness = Thickness;
}

void Canvas::DrawTexture(const std::shared_ptr<Texture>& Image, double X, double Y, double W, double H, const LinearColor& Tint)
{
    CanvasItem& Item = Add(CanvasItem::Kind::Texture, X, Y, Tint);
    Item.TexturePath = Image ? Image->GetPath() : std::string();
    Item.W = W;
    Item.H = H;
}

void Canvas::DrawTriangle(const Vector2& A, const Vector2& B, const Vector2& C, const LinearColor& Color)
{
    CanvasItem& Item = Add(CanvasItem::Kind::Triangle, A.X, A.Y, Color);
    Item.Points[0] = A;
    Item.Points[1] = B;
    Item.Points[2] = C;
}

void Canvas::TextSize(const std::string& Text, double& OutWidth, double& OutHeight, double Scale, const std::shared_ptr<Font>& WithFont) const
{
    const double Size = WithFont ? WithFont->Size : 16.0;
    OutWidth = static_cast<double>(Text.size()) * Size * 0.5 * Scale;
    OutHeight = Text.empty() ? 0.0 : Size * Scale;
}
}
