/*
 * Paints icons and skin images and assembles them into two ready-made controls, a state lamp and a
 * framed strip of modifier chips. Icons are measured and painted by the art object behind one
 * process-wide slot, while skin images take their brush from FZvkUiStyle and are placed on whole
 * pixels here. The controls are built once and follow their state through bound attributes, so a
 * change of state needs no rebuilding.
 */
#include "Game/Kit/Public/Slots/ZvkUiImages.h"

#include "Game/Kit/Public/ZvkBevelBox.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <algorithm>
#include <cmath>

namespace
{
std::shared_ptr<hv::SizeBox> SquareBox(std::shared_ptr<hv::Widget> Content, float Edge)
{
    auto Box = hv::MakeWidget<hv::SizeBox>(std::move(Content));
    Box->WidthOverride = Edge;
    Box->HeightOverride = Edge;
    return Box;
}

bool Holds(const std::vector<std::string>& Keys, const std::string& Key)
{
    return std::find(Keys.begin(), Keys.end(), Key) != Keys.end();
}
}

TZvkSubsystemSlot<IZvkIconArt, FZvkNoIconArt>& ZvkIconArt()
{
    static TZvkSubsystemSlot<IZvkIconArt, FZvkNoIconArt> Slot;
    return Slot;
}

std::shared_ptr<SZvkIcon> SZvkIcon::Make(std::string Icon, float Size)
{
    FArguments Arguments;
    Arguments.Icon = std::move(Icon);
    Arguments.Size = Size;
    return hv::MakeWidget<SZvkIcon>(std::move(Arguments));
}

// The art object decides the edge from the icon and the requested size, so the result may differ
// from Arguments.Size, but it is square in each case.
hv::UiVec SZvkIcon::ComputeDesiredSize(const hv::LayoutContext&) const
{
    const float Edge = ZvkIconArt()->DesiredEdge(Arguments.Icon.Get(), Arguments.Size);
    return {Edge, Edge};
}

int32_t SZvkIcon::OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer)
{
    hv::LinearColor Tint = Context.Tint;
    // Opacity scales the inherited alpha, and clamping keeps it from brightening the icon: 1.5
    // counts as 1.
    Tint.A *= std::clamp(Arguments.Opacity.Get(), 0.0f, 1.0f);
    ZvkIconArt()->Paint(Arguments.Icon.Get(), Arguments.Size, FZvkPaintTarget{Geometry, Context.Out, Clip}, Layer, Tint);
    return Layer + 1;
}

int32_t SZvkSkinImage::OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer)
{
    const FZvkUiBrush* Brush = FZvkUiStyle::SkinImageBrush(Arguments.Texture.Get(), false);
    // An unknown texture paints nothing and uses up no layer.
    if (!Brush)
        return Layer;
    const FZvkPixelRect Box = ZvkSnapGeometryRect(Geometry);
    // The horizontal scale serves both sides, which keeps the image's proportions.
    const float Scale = Geometry.ToScreen.ScaleX();
    const int32_t Width = hv::SnapToPixel(Arguments.Size.X * Scale);
    const int32_t Height = hv::SnapToPixel(Arguments.Size.Y * Scale);
    // Centres the image in the box, also when it is the larger one. floor keeps the rounding in
    // one direction for negative margins: 12 in a box of 11 gives -0.5 and so -1, where a plain
    // cast would give 0.
    const int32_t Left = Box.Left + static_cast<int32_t>(std::floor((Box.Width() - Width) / 2.0f));
    const int32_t Top = Box.Top + static_cast<int32_t>(std::floor((Box.Height() - Height) / 2.0f));
    const FZvkPixelRect Rect{Left, Top, Left + Width, Top + Height};
    hv::LinearColor Tint = Context.Tint;
    Tint.A *= std::clamp(Arguments.Opacity.Get(), 0.0f, 1.0f);
    ZvkPaintRect(FZvkPaintTarget{Geometry, Context.Out, Clip}, Layer, Rect, Tint, Brush);
    return Layer + 1;
}

std::shared_ptr<hv::Widget> ZvkMakeSkinImage(hv::Attribute<std::string> State)
{
    SZvkSkinImage::FArguments Lamp;
    Lamp.Texture = hv::Attribute<std::string>::Bind([State = std::move(State)] { return "T_Led_" + State.Get(); });
    Lamp.Size = {12.0f, 12.0f};
    // The 12 pixel image sits in a 10 pixel box, so layout counts 10 and at scale 1 the picture
    // extends one pixel past each side.
    return SquareBox(hv::MakeWidget<SZvkSkinImage>(std::move(Lamp)), 10.0f);
}

const std::vector<std::string>& ZvkModifierKeys()
{
    // The order here is the order of the chips on screen. A key that is not listed gets no chip.
    static const std::vector<std::string> Keys{"rl", "pg", "fj", "hs", "gl", "hook"};
    return Keys;
}

// Makes a chip for each known key up front and shows those found in Active, so the order of Active
// does not matter and a duplicate in it adds no second chip.
std::shared_ptr<hv::Widget> ZvkMakeModifierChips(hv::Attribute<std::vector<std::string>> Active, float Width)
{
    auto Row = hv::MakeWidget<hv::HorizontalBox>();
    for (const std::string& Key : ZvkModifierKeys())
    {
        auto Chip = SquareBox(SZvkIcon::Make("m:" + Key, 16.0f), 16.0f);
        // Collapsed rather than Hidden, so the visible chips close up without gaps.
        Chip->VisibilityAttr = hv::Attribute<hv::Visibility>::Bind(
            [Active, Key] { return Holds(Active.Get(), Key) ? hv::Visibility::HitTestInvisible : hv::Visibility::Collapsed; });
        Row->AddSlot(Chip).Align(hv::HAlign::Left, hv::VAlign::Center).Pad({1.0f, 0.0f, 0.0f, 0.0f});
    }
    SZvkBevelBox::FArguments Frame;
    Frame.Bevel = uint8_t{31};
    Frame.Fill = FZvkFill::Palette("Field");
    Frame.Padding = hv::UiMargin{1.0f, 2.0f, 2.0f, 2.0f};
    Frame.Content = Row;
    auto Framed = SZvkBevelBox::Make(std::move(Frame));
    // An empty list hides the frame as well. The outer box keeps its Width by 20 either way, so
    // neighbours do not move.
    Framed->VisibilityAttr = hv::Attribute<hv::Visibility>::Bind(
        [Active] { return Active.Get().empty() ? hv::Visibility::Hidden : hv::Visibility::HitTestInvisible; });
    auto Outer = hv::MakeWidget<hv::SizeBox>(Framed);
    Outer->WidthOverride = Width;
    Outer->HeightOverride = 20.0f;
    Outer->HorizontalAlignment = hv::HAlign::Left;
    Outer->VerticalAlignment = hv::VAlign::Center;
    return Outer;
}
