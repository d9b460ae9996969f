/*
 * Gathers the settings and switches that can stop interface motion into one struct and reduces it
 * to a yes or no. The deciding function reads nothing but that struct, so the gathering code can
 * already call it on a partly filled one.
 */
#include "Desktop/ZvkUiMotion.h"

#include "Desktop/ZvkGtkAnimationSetting.h"
#include "Kit/ZvkUiSettings.h"
#include "ZvkCommandLine.h"

bool ZvkUiMotionAllowed(const FZvkUiMotionSources& Sources)
{
    return !Sources.bUnattended && !Sources.bNoMotionSwitch && Sources.bAnimateWindows && !Sources.bReduceMotion &&
           !Sources.bSystemReducesMotion;
}

bool ZvkSystemReducesMotion()
{
    return ZvkGtkDisablesAnimations(ZvkUserConfigHome());
}

// A false bSystemReducesMotion can also mean the system was not asked, because another source had
// already ruled motion out.
FZvkUiMotionSources ZvkCurrentUiMotionSources()
{
    const FZvkUiSettingsData Settings = FZvkUiSettings::Get().Current();
    FZvkUiMotionSources Sources;
    Sources.bUnattended = FZvkCommandLine::Has("unattended");
    Sources.bNoMotionSwitch = FZvkCommandLine::Has("ZvkNoUiMotion");
    Sources.bAnimateWindows = Settings.bAnimateWindows;
    Sources.bReduceMotion = Settings.bReduceMotion;
    // A file read, asked for every frame the console draws: only when
    // nothing before it has already stopped the motion.
    Sources.bSystemReducesMotion = ZvkUiMotionAllowed(Sources) && ZvkSystemReducesMotion();
    return Sources;
}

bool ZvkIsUiMotionEnabled()
{
    return ZvkUiMotionAllowed(ZvkCurrentUiMotionSources());
}
