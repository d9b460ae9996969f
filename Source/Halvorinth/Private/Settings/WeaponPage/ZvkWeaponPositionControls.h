#pragma once

#include <memory>

class FZvkSettingsWindow;
namespace hv
{
class Widget;
}

// The "Weapon position" block: how the held weapon shows, and where it sits
// for every weapon or for one weapon of its own.
std::shared_ptr<hv::Widget> ZvkBuildWeaponPositionControls(FZvkSettingsWindow& Window);
