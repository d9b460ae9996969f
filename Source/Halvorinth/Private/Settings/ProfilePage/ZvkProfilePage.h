#pragma once

#include <functional>
#include <memory>
#include <string>

class FZvkSettingsWindow;
class FZvkPlayerIdentity;
struct FZvkPreferences;
struct FZvkSurfaceColors;
namespace hv
{
class Widget;
}

// The player's name, the character and the Profile Key with its panel.
std::shared_ptr<hv::Widget> ZvkBuildProfilePage(FZvkSettingsWindow& Window);

// The identity the page shows; null puts the player's own back. Tests lend
// throw-away ones.
void ZvkSetProfilePageIdentity(FZvkPlayerIdentity* Identity);
// How the page opens folders; unset, the desktop's file manager.
void ZvkSetProfilePageFolderOpener(std::function<bool(const std::string&, std::string&)> Opener);

// Switches the pending character, parking the colours being edited in the
// old character's palette and taking the new one's.
void ZvkSetPendingCharacter(FZvkPreferences& Pending, const std::string& Id);
// The suit colours being edited, kept in the pending character's palette too.
void ZvkSetPendingSurfaceColors(FZvkPreferences& Pending, const FZvkSurfaceColors& Colors);
// Whether the pending name is still the default one, colour codes, spaces
// and letter case aside.
bool ZvkIsDefaultPlayerName(const std::string& Name);
