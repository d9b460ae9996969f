#pragma once

#include "Platform/Ui/Core/ZvkWidget.h"

#include <memory>
#include <string>

// What a widget and everything inside it reads as, in paint order, with a
// blank between the parts.
inline std::string ZvkSubtreeText(const std::shared_ptr<hv::Widget>& Widget)
{
    if (!Widget)
        return {};
    std::string Text = Widget->GetReadableText();
    Widget->ForEachChild([&](const std::shared_ptr<hv::Widget>& Child) {
        const std::string Inner = ZvkSubtreeText(Child);
        if (!Inner.empty())
            Text += (Text.empty() ? "" : " ") + Inner;
    });
    return Text;
}
