/*
 * Gives widget tests known geometry on the way in and plain boxes on the way out: a widget is
 * pinned to a spot and size, and a painted draw list is flattened into rectangles to compare.
 */
#pragma once

#include "Platform/Ui/Driver/ZvkUiDriver.h"
#include "Platform/Ui/Panels/ZvkBorder.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"

#include <memory>
#include <vector>

// A widget placed at a known screen spot and size, and the boxes a frame
// painted, in screen units.
struct FZvkPaintedBox
{
    hv::DrawKind Kind = hv::DrawKind::Box;
    int32_t Layer = 0;
    float X = 0.0f, Y = 0.0f, W = 0.0f, H = 0.0f;
    hv::LinearColor Color;
};

inline std::shared_ptr<hv::Widget> ZvkPlaceAt(std::shared_ptr<hv::Widget> Content, hv::UiVec At, hv::UiVec Size)
{
    auto Box = hv::MakeWidget<hv::SizeBox>(std::move(Content));
    Box->WidthOverride = Size.X;
    Box->HeightOverride = Size.Y;
    auto Root = hv::MakeWidget<hv::Border>(Box);
    // The spot is made of left and top padding alone; with left and top alignment the box keeps
    // its own size instead of filling the rest.
    Root->Padding = hv::UiMargin(At.X, At.Y, 0.0f, 0.0f);
    Root->HorizontalAlignment = hv::HAlign::Left;
    Root->VerticalAlignment = hv::VAlign::Top;
    return Root;
}

inline std::vector<FZvkPaintedBox> ZvkPaintedBoxes(const hv::DrawList& List)
{
    std::vector<FZvkPaintedBox> Boxes;
    for (const hv::DrawElement& Element : List.GetElements())
    {
        // Both corners go through the transform and the size is their difference, so a transform
        // that doubles distances turns a width of 10 into 20.
        const hv::UiVec From = Element.Transform.Apply({Element.Rect.X, Element.Rect.Y});
        const hv::UiVec To = Element.Transform.Apply({Element.Rect.X + Element.Rect.W, Element.Rect.Y + Element.Rect.H});
        Boxes.push_back({Element.Kind, Element.Layer, From.X, From.Y, To.X - From.X, To.Y - From.Y, Element.Color});
    }
    return Boxes;
}
