#pragma once

#include "Game/Profile/Public/ZvkPreferences.h"
#include "Platform/App/ZvkAppLoop.h"
#include "Platform/Public/Services/ZvkJson.h"

namespace halvorinth
{
// The window the profile asks for: each of resolutionWidth,
// resolutionHeight, fullscreen (or borderless), vsync and frameLimit that
// the saved preferences file sets takes the loaded preferences' value; the
// rest keep a 1280x720 window with vsync and no frame cap.
hv::AppOptions WindowOptionsFromPreferences(const FZvkPreferences& Loaded, const hv::FZvkJson& SavedFile);

// The same for the local profile, loading it first.
hv::AppOptions WindowOptionsFromProfile();

// Once the game has started (and loaded the profile): the preferences in
// use describe the window that opened, so that saving any setting keeps
// the window's size and mode rather than the built-in 1920x1080 full
// screen; a preferences file that a load rewrote with that display is
// saved again with the window's.
void KeepOpenedWindowInProfile(const hv::AppOptions& Window);
}
