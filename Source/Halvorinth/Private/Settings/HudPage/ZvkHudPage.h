#pragma once

#include <memory>

class FZvkSettingsWindow;
struct FZvkPreferences;
namespace hv
{
class Widget;
}

// The speedometer, the race timer, the crosshair, the movement keys and
// how the scoreboard key works.
std::shared_ptr<hv::Widget> ZvkBuildHudPage(FZvkSettingsWindow& Window);
// Every pending field the page edits, back to its default; ui.json's
// scoreboard choice is not a pending field and stays.
void ZvkRestoreDefaultHud(FZvkPreferences& Pending);
