/*
 * Builds the small widget trees the UI tests lay out: a coloured box of fixed width and height, a
 * text block, and a root overlay that pins its content to the top left, so that positions in the
 * content read as viewport pixels. Tags let a test find or click a widget by name.
 */
#pragma once

#include "Platform/Ui/Controls/ZvkTextBlock.h"
#include "Platform/Ui/Panels/ZvkBorder.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <memory>
#include <string>

namespace hv::test
{
// A tagged, coloured block of a fixed size.
inline std::shared_ptr<SizeBox> Block(const std::string& Tag, float W, float H, LinearColor Color = {1.0f, 0.0f, 0.0f, 1.0f})
{
    auto Fill = MakeWidget<Border>();
    Fill->Background = UiBrush::Color(Color);
    auto Sized = MakeWidget<SizeBox>(Fill);
    // The tag goes on the size box, not on the border inside.
    Sized->Tag = Tag;
    Sized->WidthOverride = W;
    Sized->HeightOverride = H;
    return Sized;
}

// Content placed at the viewport's top left at its desired size.
inline std::shared_ptr<Overlay> AtTopLeft(std::shared_ptr<Widget> Content)
{
    auto Root = MakeWidget<Overlay>();
    Root->AddSlot(std::move(Content)).Align(HAlign::Left, VAlign::Top);
    return Root;
}

inline std::shared_ptr<TextBlock> Label(const std::string& Tag, const std::string& Text, float Size = 20.0f)
{
    auto Made = MakeWidget<TextBlock>(Text);
    Made->Tag = Tag;
    UiFontSpec Font;
    Font.Size = Size;
    Made->Font = Font;
    return Made;
}
}
