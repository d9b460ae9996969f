#pragma once

#include "Platform/Ui/Panels/ZvkScrollBar.h"

#include <memory>
#include <string>

namespace hv
{
class ScrollBox;
}

// A scroll bar in the style set's "HV.ScrollBar" look (its thickness, ground
// and thumb); the platform's plain bar when the set lacks it.
std::shared_ptr<hv::ScrollBar> ZvkMakeSkinnedScrollBar();
// The caller's scroll box with a skinned bar 2 px to its right that scrolls
// it; the bar shows only while the box holds more than it shows, and takes
// no room otherwise.
std::shared_ptr<hv::Widget> ZvkMakeScrollBoxWithBar(const std::shared_ptr<hv::ScrollBox>& Scroll, std::string BarTag);
