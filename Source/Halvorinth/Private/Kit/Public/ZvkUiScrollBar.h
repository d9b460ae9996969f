#pragma once

#include "Platform/Ui/Panels/ZvkScrollBar.h"

#include <memory>

// A scroll bar in the style set's "HV.ScrollBar" look (its thickness, ground
// and thumb); the platform's plain bar when the set lacks it.
std::shared_ptr<hv::ScrollBar> ZvkMakeSkinnedScrollBar();
