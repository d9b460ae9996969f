#pragma once

#include "Platform/Ui/Panels/ZvkSizeBox.h"

#include <memory>
#include <string>

// Content at a fixed size; a negative side keeps the content's own.
inline std::shared_ptr<hv::SizeBox> ZvkSizedBox(std::shared_ptr<hv::Widget> Content, float Width, float Height, std::string Tag = {})
{
    auto Box = hv::MakeWidget<hv::SizeBox>(std::move(Content));
    Box->WidthOverride = Width;
    Box->HeightOverride = Height;
    Box->Tag = std::move(Tag);
    return Box;
}
