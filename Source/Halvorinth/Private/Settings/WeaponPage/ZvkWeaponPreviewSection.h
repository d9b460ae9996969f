#pragma once

#include <memory>

class FZvkSettingsWindow;
class SZvkMainMenu;
namespace hv
{
class Widget;
}

// Width over height of the menu's desktop; 16:9 without a desktop or height.
float ZvkMenuDesktopAspect(const SZvkMainMenu& Menu);

// The Camera page's live weapon picture: the preview, the weapon it shows
// while every weapon is chosen, and a line on how edits reach it.
std::shared_ptr<hv::Widget> ZvkBuildWeaponPreviewSection(FZvkSettingsWindow& Window);
