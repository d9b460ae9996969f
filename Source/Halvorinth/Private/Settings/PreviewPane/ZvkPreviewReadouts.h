#pragma once

#include "Platform/Public/World/ZvkMath.h"

#include <cstdint>
#include <memory>
#include <string>

class FZvkSettingsWindow;
namespace hv
{
class Widget;
}

// The veil over the Graphics page's picture: x = (gamma - 1) x 0.35, 0.12
// more with fullbright, held to -0.6..0.6; white at x, or black at -x.
hv::LinearColor ZvkGraphicsPreviewShade(float Gamma, bool bFullbright);
// What the boot screen will do: "auto" (any case) its own sentence, else by mode.
std::string ZvkStartupPreviewText(const std::string& BootAnimation, bool bBootSeen);
// "Full", "Fast" or "Off" for modes 0, 1 and 2.
std::string ZvkStartupModeWord(uint8_t Mode);

// The Graphics page's picture under the gamma veil, with its readout.
std::shared_ptr<hv::Widget> ZvkBuildGraphicsPreview(FZvkSettingsWindow& Window);
// The Startup page's boot animation mode and what it does, from ui.json.
std::shared_ptr<hv::Widget> ZvkBuildStartupPreview(FZvkSettingsWindow& Window);
