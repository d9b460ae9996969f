#include "Game/Desktop/Public/ZvkUiMotion.h"

#include "Game/Desktop/Chrome/ZvkGtkAnimationSetting.h"
#include "Game/Profile/Public/UiSettings/ZvkUiSettings.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/Services/ZvkCommandLine.h"
#include "Platform/Public/World/ZvkEngineLoop.h"

bool ZvkUiMotionAllowed(const FZvkUiMotionSources& Sources)
{
    return !Sources.bUnattended && !Sources.bNoMotionSwitch && Sources.bAnimateWindows && !Sources.bReduceMotion &&
           !Sources.bSystemReducesMotion;
}

bool ZvkSystemReducesMotion()
{
    // The console, the desktop and the tray clock ask many times a frame, on
    // the game thread. A desktop setting changed by hand needs no answer
    // within the frame: while one engine runs, the files are looked at once
    // a tenth of a second at most; at once for an engine not seen before, or
    // one started again (its frames counted anew), and on every call where
    // no engine runs.
    constexpr double LookEverySeconds = 0.1;
    thread_local FZvkGtkAnimationWatch Watch;
    thread_local const hv::Engine* SeenEngine = nullptr;
    thread_local uint64_t SeenFrame = 0;
    thread_local double SeenAt = 0.0;
    thread_local bool bSeenReduces = false;
    const hv::Engine* Running = hv::Engine::GetRunning();
    if (Running && Running == SeenEngine && Running->GetFrameCount() >= SeenFrame)
    {
        if (Running->GetFrameCount() == SeenFrame)
            return bSeenReduces;
        if (hv::MonotonicSeconds() - SeenAt < LookEverySeconds)
        {
            SeenFrame = Running->GetFrameCount();
            return bSeenReduces;
        }
    }
    bSeenReduces = Watch.DisablesAnimations(ZvkUserConfigHome());
    SeenEngine = Running;
    SeenFrame = Running ? Running->GetFrameCount() : 0;
    SeenAt = hv::MonotonicSeconds();
    return bSeenReduces;
}

namespace
{
struct FMotionSwitches
{
    bool bUnattended = false;
    bool bNoMotion = false;
};

// The switches as the arguments give them: looked up again only when the
// arguments' revision moves, as each lookup searches every argument and the
// desktop asks several times a frame.
FMotionSwitches CurrentMotionSwitches()
{
    thread_local bool bSeen = false;
    thread_local uint64_t SeenRevision = 0;
    thread_local FMotionSwitches Seen;
    const uint64_t Revision = hv::FZvkCommandLine::Revision();
    if (!bSeen || Revision != SeenRevision)
    {
        Seen.bUnattended = hv::FZvkCommandLine::Has("unattended");
        Seen.bNoMotion = hv::FZvkCommandLine::Has("ZvkNoUiMotion");
        SeenRevision = Revision;
        bSeen = true;
    }
    return Seen;
}
}

FZvkUiMotionSources ZvkCurrentUiMotionSources()
{
    const FZvkUiMotionChoices Choices = FZvkUiSettings::Get().MotionChoices();
    const FMotionSwitches Switches = CurrentMotionSwitches();
    FZvkUiMotionSources Sources;
    Sources.bUnattended = Switches.bUnattended;
    Sources.bNoMotionSwitch = Switches.bNoMotion;
    Sources.bAnimateWindows = Choices.bAnimateWindows;
    Sources.bReduceMotion = Choices.bReduceMotion;
    // Files looked at every frame the console draws: only when nothing
    // before them has already stopped the motion.
    Sources.bSystemReducesMotion = ZvkUiMotionAllowed(Sources) && ZvkSystemReducesMotion();
    return Sources;
}

bool ZvkIsUiMotionEnabled()
{
    return ZvkUiMotionAllowed(ZvkCurrentUiMotionSources());
}
