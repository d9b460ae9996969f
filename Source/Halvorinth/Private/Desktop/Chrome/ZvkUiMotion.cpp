#include "Game/Desktop/Public/ZvkUiMotion.h"

#include "Game/Desktop/Chrome/ZvkGtkAnimationSetting.h"
#include "Game/Profile/Public/UiSettings/ZvkUiSettings.h"
#include "Platform/Public/Services/ZvkCommandLine.h"
#include "Platform/Public/World/ZvkEngineLoop.h"

bool ZvkUiMotionAllowed(const FZvkUiMotionSources& Sources)
{
    return !Sources.bUnattended && !Sources.bNoMotionSwitch && Sources.bAnimateWindows && !Sources.bReduceMotion &&
           !Sources.bSystemReducesMotion;
}

bool ZvkSystemReducesMotion()
{
    // The console, the desktop and the tray clock ask every frame, on the
    // game thread: the files are looked at once a frame of the running game.
    thread_local FZvkGtkAnimationWatch Watch;
    thread_local const hv::Engine* SeenEngine = nullptr;
    thread_local uint64_t SeenFrame = 0;
    thread_local bool bSeenReduces = false;
    const hv::Engine* Running = hv::Engine::GetRunning();
    if (Running && Running == SeenEngine && Running->GetFrameCount() == SeenFrame)
        return bSeenReduces;
    bSeenReduces = Watch.DisablesAnimations(ZvkUserConfigHome());
    SeenEngine = Running;
    SeenFrame = Running ? Running->GetFrameCount() : 0;
    return bSeenReduces;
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
