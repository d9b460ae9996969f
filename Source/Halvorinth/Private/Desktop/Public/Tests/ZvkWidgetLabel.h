#pragma once

#include "Platform/Ui/Driver/ZvkUiDriver.h"

#include <string>

// The first text read on the tagged widget or inside it: a button's label.
inline std::string ZvkLabelOf(const hv::Widget& Root)
{
    std::string Found = Root.GetReadableText();
    if (!Found.empty())
        return Found;
    Root.ForEachChild([&](const std::shared_ptr<hv::Widget>& Child) {
        if (Found.empty() && Child)
            Found = ZvkLabelOf(*Child);
    });
    return Found;
}

inline std::string ZvkLabelOf(const hv::UiDriver& Driver, const std::string& Tag)
{
    const std::shared_ptr<hv::Widget> Found = Driver.Find(Tag);
    return Found ? ZvkLabelOf(*Found) : std::string();
}
