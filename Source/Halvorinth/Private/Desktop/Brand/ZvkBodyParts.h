#pragma once

#include "Platform/Ui/Core/ZvkUiAttribute.h"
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

// An attribute read from a widget that holds it weakly: Empty once it is gone.
template <class Result, class Owner, class Read>
hv::Attribute<Result> ZvkBindWeak(const std::weak_ptr<Owner>& Weak, Result Empty, Read Reader)
{
    return hv::Attribute<Result>::Bind(
        [Weak, Empty, Reader]
        {
            const auto Held = Weak.lock();
            return Held ? Reader(*Held) : Empty;
        });
}
