#pragma once

#include <functional>
#include <memory>
#include <string>

namespace hv
{
class Widget;

using ToolTipMakerFunction = std::function<std::shared_ptr<Widget>(const std::string& Text)>;

// Widgets whose tips have a look of their own: their maker makes the tip
// in place of the application's. A widget keeps its maker while it lives.
// Game thread only.
void SetWidgetToolTipMaker(const std::shared_ptr<Widget>& Of, ToolTipMakerFunction Maker);
// Null when the widget has no maker of its own.
const ToolTipMakerFunction* FindWidgetToolTipMaker(const Widget& Of);
}
