#pragma once

#include "Platform/Ui/Core/ZvkUiApp.h"
#include "Platform/Ui/Text/ZvkHarfBuzzShaper.h"

#include <memory>

// The game's interface kit on one page: bevel looks, every button kind,
// tabs, segments, form controls, a menu, a combo box and the chips row.
// Registers the kit's fonts with the shaper and its tooltips with the app.
std::shared_ptr<hv::Widget> BuildKitPage(hv::UiApp& App, hv::HarfBuzzShaper& Shaper);
