#include "Game/Desktop/Public/ZvkUiMotion.h"

#include "Game/Desktop/Chrome/ZvkGtkAnimationSetting.h"
#include "Game/Kit/Public/ZvkUiSettings.h"
#include "Platform/Public/Services/ZvkCommandLine.h"

bool ZvkUiMotionAllowed(const FZvkUiMotionSources& Sources)
{
    return !Sources.bUnattended && !Sources.bNoMotionSwitch && Sources.bAnimateWindows && !Sources.bReduceMotion &&
           !Sources.bSystemReducesMotion;
}

bool ZvkSystemReducesMotion()
{
    // The console asks every frame it draws, on the game thread.
    thread_local FZvkGtkAnimationWatch Watch;
    return Watch.DisablesAnimations(ZvkUserConfigHome());
}

FZvkUiMotionSources ZvkCurrentUiMotionSources()
{
    const FZvkUiSettingsData Settings = FZvkUiSettings::Get().Current();
    FZvkUiMotionSources Sources;
    Sources.bUnattended = hv::FZvkCommandLine::Has("unattended");
    Sources.bNoMotionSwitch = hv::FZvkCommandLine::Has("ZvkNoUiMotion");
    Sources.bAnimateWindows = Settings.bAnimateWindows;
    Sources.bReduceMotion = Settings.bReduceMotion;
    // Files looked at every frame the console draws: only when nothing
    // before them has already stopped the motion.
    Sources.bSystemReducesMotion = ZvkUiMotionAllowed(Sources) && ZvkSystemReducesMotion();
    return Sources;
}

bool ZvkIsUiMotionEnabled()
{
    return ZvkUiMotionAllowed(ZvkCurrentUiMotionSources());
}
