#pragma once

#include "Platform/Ui/Core/ZvkWidget.h"

#include <functional>
#include <memory>

// Finding untagged parts of a menu widget in tests, painted or not.

// The first widget at or under Root, depth first, that Wanted accepts.
inline std::shared_ptr<hv::Widget> ZvkFirstWidget(const std::shared_ptr<hv::Widget>& Root, const std::function<bool(const hv::Widget&)>& Wanted)
{
    if (!Root || Wanted(*Root))
        return Root;
    std::shared_ptr<hv::Widget> Found;
    Root->ForEachChild([&](const std::shared_ptr<hv::Widget>& Child) {
        if (!Found)
            Found = ZvkFirstWidget(Child, Wanted);
    });
    return Found;
}

template <class T>
std::shared_ptr<T> ZvkFirstWidgetOf(const std::shared_ptr<hv::Widget>& Root)
{
    return std::static_pointer_cast<T>(ZvkFirstWidget(Root, [](const hv::Widget& Each) { return dynamic_cast<const T*>(&Each) != nullptr; }));
}

inline void ZvkVisitWidgets(const std::shared_ptr<hv::Widget>& Root, const std::function<void(const hv::Widget&)>& Visit)
{
    if (!Root)
        return;
    Visit(*Root);
    Root->ForEachChild([&](const std::shared_ptr<hv::Widget>& Child) { ZvkVisitWidgets(Child, Visit); });
}
