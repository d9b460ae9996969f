#pragma once

#include <memory>

class FZvkSettingsWindow;
namespace hv
{
class Widget;
}

// The suit light colour control: "Auto", the twelve presets, and "Custom…"
// with a grid of colours and a three-digit field, over the pending copy.
// Building it starts the palette's own state afresh from the setting.
std::shared_ptr<hv::Widget> ZvkBuildSuitPalette(FZvkSettingsWindow& Window);
