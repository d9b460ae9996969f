// The frozen online state: while a tool-assisted tool is in use on a
// server, the state lines show the moment it was first used, so that the
// other racers never see a slowed, paused or rewound run.
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPractice.h"
#include "Platform/Public/Services/ZvkClock.h"

#include <algorithm>

namespace
{
// The hold outlasts the last tool use by a second.
constexpr double HoldAfterSeconds = 1.0;
constexpr int32_t GroundedBit = 0x01;
constexpr int32_t CrouchedBit = 0x02;
constexpr int32_t SurfingBit = 0x04;
constexpr int32_t AlwaysBit = 0x08;
constexpr int32_t SurfLeftBit = 0x20;
}

int32_t ZvkReadTasHoldKeyBits(FZvkMotionFlags& Motion, bool bCrouched)
{
    int32_t Bits = static_cast<int32_t>(Motion.JumpCount) * 256 + AlwaysBit;
    if (Motion.bGrounded || Motion.bGroundedSinceRead)
        Bits |= GroundedBit;
    if (bCrouched)
        Bits |= CrouchedBit;
    if (Motion.bSurfing || Motion.bSurfedSinceRead)
    {
        Bits |= SurfingBit;
        if (Motion.bSurfing ? Motion.bSurfingLeft : Motion.bLastSurfLeft)
            Bits |= SurfLeftBit;
    }
    Motion.bGroundedSinceRead = false;
    Motion.bSurfedSinceRead = false;
    return Bits;
}

void FZvkPractice::SetHudReadout(std::shared_ptr<IZvkHudReadout> Readout)
{
    HudReadout = Readout ? std::move(Readout) : std::make_shared<FZvkNullHudReadout>();
}

bool FZvkPractice::IsTasToolActive() const
{
    return RunTimescale < 1.0f || Tas.bPaused || Tas.bRewinding || Tas.RewindHold.bHeld;
}

void FZvkPractice::UpdateTasHold()
{
    // Asked every frame: once the hold's end has passed, only a tool's use
    // moves it again, and the clock never goes back, so until then it has
    // passed without a clock read.
    const bool bToolActive = IsTasToolActive();
    if (!bToolActive && Tas.bHoldEndPassed)
    {
        Tas.bHoldActive = false;
        return;
    }
    const double Now = hv::MonotonicSeconds();
    if (bToolActive)
        Tas.HoldUntilSeconds = Now + HoldAfterSeconds;
    Tas.bHoldEndPassed = Now >= Tas.HoldUntilSeconds;
    if (!Pawn.IsOnline() || Tas.bHoldEndPassed)
    {
        Tas.bHoldActive = false;
        return;
    }
    if (Tas.bHoldActive)
        return;
    CaptureTasHold();
    Tas.bHoldActive = true;
}

void FZvkPractice::CaptureTasHold()
{
    FZvkTasHold& Hold = Tas.Hold;
    float ViewHeight = 0.0f;
    zvk_sim_lerp_origin(&Pawn.Run().GetSim(), Hold.Origin, &ViewHeight, nullptr);
    Hold.Pitch = Pawn.View().Pitch();
    Hold.Yaw = Pawn.View().Yaw();
    Hold.RunState = Pawn.Run().GetTimer().state;
    Hold.RunSeconds = Pawn.Run().GetTimer().state == ZVK_TIMER_IDLE ? -1.0 : static_cast<double>(Pawn.GetRunSeconds());
    Hold.Checkpoints = Pawn.GetCheckpointsHit();
    Hold.KeyBits = ZvkReadTasHoldKeyBits(Pawn.Motion().Lobby(), (Pawn.Run().GetSim().current.pm_flags & ZVK_PMF_DUCKED) != 0);
    Hold.Hud = HudReadout->Capture();
}

const FZvkTasHold* FZvkPractice::GetTasHold() const
{
    return Tas.bHoldActive ? &Tas.Hold : nullptr;
}
