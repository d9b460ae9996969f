#pragma once

#include <memory>

class FZvkSettingsWindow;
namespace hv
{
class Widget;
}

// The Character page's model viewer: the pending character in its suit and
// light colour, its name, and buttons that turn it by 15 degrees.
std::shared_ptr<hv::Widget> ZvkBuildCharacterPreview(FZvkSettingsWindow& Window);
