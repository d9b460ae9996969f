#pragma once

#include <cstdint>
#include <memory>
#include <string>

class FZvkSettingsWindow;
namespace hv
{
class Widget;
}

// The boot animation, the startup chime and automatic sign-in; each
// written to ui.json at once, never through Apply.
std::shared_ptr<hv::Widget> ZvkBuildStartupPage(FZvkSettingsWindow& Window);

// The text a boot segment stores: "full", "fast" or "off", the index
// clamped to 0..2.
const char* ZvkBootAnimationOfSegment(int32_t Index);
// Writes bootAnimation alone into ui.json, every other key kept.
bool ZvkWriteBootAnimation(const std::string& ProfileFolder, int32_t Segment, std::string& OutError);
// The boot screen "Replay the startup" shows for what ui.json stores:
// "fast" for a fast boot, "full" for the rest (off included, so there is
// something to see).
const char* ZvkReplayBootVariant(const std::string& BootAnimation, bool bBootSeen);
