#pragma once

#include <memory>

class FZvkSettingsWindow;
struct FZvkPreferences;
namespace hv
{
class Widget;
}

// The view, the fields of view, the third-person distance and the held weapon.
std::shared_ptr<hv::Widget> ZvkBuildCameraPage(FZvkSettingsWindow& Window);
// Every field the camera page edits, back to its default; nothing else.
void ZvkRestoreDefaultCamera(FZvkPreferences& Pending);
