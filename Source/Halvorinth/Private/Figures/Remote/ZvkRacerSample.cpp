/*
 * Maps a racer's state to a figure sample, scaling distances and mirroring the Y axis, and works
 * out which weapon the racer holds. ZvkMakeRacerSample takes its weapon visibility from
 * ZvkRacerHeldWeapon, so the two agree. Flags are optional: without them Has answers false for any
 * bit, and the fields read from flags keep their defaults.
 */
#include "Game/Figures/Public/ZvkRacerSample.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr uint32_t Grounded = 0x0001u;
constexpr uint32_t Crouched = 0x0002u;
constexpr uint32_t Surfing = 0x0004u;
constexpr uint32_t Idle = 0x0008u;
constexpr uint32_t Flying = 0x0010u;
constexpr uint32_t RampOnOtherSide = 0x0020u;
constexpr uint32_t InMenus = 0x0080u;
constexpr uint32_t JumpedSince = 0x10000u;

bool Has(const FZvkRacerState& State, uint32_t Bits) { return State.bHasFlags && (State.Flags & Bits) != 0; }

// The readout's movement weapon: 5 kept, anything else within -1..3.
int32_t HudWeaponKind(const FZvkHudState& Hud) { return Hud.MovementWeapon == 5 ? 5 : std::clamp(Hud.MovementWeapon, -1, 3); }

void FillForceJump(const FZvkRacerForceJump& ForceJump, FZvkFigureSample& Sample)
{
    const bool bDetailed = ForceJump.Kind == ZVK_FJ_KIND_V5;
    Sample.FjMove = ForceJump.Move;
    Sample.FjMoveElapsedMs = ForceJump.MoveElapsedMs;
    // The detailed word holds pose bits above bit 0, so testing the whole word for non-zero would
    // read as active while only a pose runs.
    Sample.bFjActive = bDetailed ? (ForceJump.JumpWord & 1u) != 0 : ForceJump.JumpWord != 0;
    if (!bDetailed)
        return;
    const zvk_forcejump_state Record = ZvkForceJumpStateOf(ForceJump);
    zvk_forcejump_view_from_state(&Record, &Sample.FjView);
    Sample.bHasFjView = true;
    Sample.FjCharge = ForceJump.Charge;
    Sample.bFjFlag = (ForceJump.MoveFlags & ZVK_FJF_FLIPPED) != 0;
}
}

FZvkFigureSample ZvkMakeRacerSample(const FZvkRacerState& State, double WorldScale)
{
    FZvkFigureSample Sample;
    Sample.Location[0] = State.Position[0] * WorldScale;
    // Y and yaw change sign together here, as does the Y velocity below; flipping only one would
    // turn the figure away from its path.
    Sample.Location[1] = -State.Position[1] * WorldScale;
    Sample.Location[2] = State.Position[2] * WorldScale;
    Sample.Yaw = -State.Yaw;
    Sample.Pitch = State.Pitch;
    FillForceJump(State.ForceJump, Sample);
    const bool bStill = Has(State, Idle | Flying);
    if (!bStill)
    {
        Sample.Velocity[0] = State.Velocity[0] * WorldScale;
        Sample.Velocity[1] = -State.Velocity[1] * WorldScale;
        Sample.Velocity[2] = State.Velocity[2] * WorldScale;
    }
    Sample.bShowWeapon = ZvkRacerHeldWeapon(State).bShown;
    if (!State.bHasFlags)
        return Sample;
    Sample.bHasFlags = true;
    Sample.bGrounded = (State.Flags & Grounded) != 0;
    Sample.bCrouched = (State.Flags & Crouched) != 0;
    Sample.bJumped = (State.Flags & JumpedSince) != 0;
    Sample.bSurfTilt = (State.Flags & Surfing) != 0;
    const double Vx = State.Velocity[0];
    const double Vy = State.Velocity[1];
    // The normal is level with neither axis of travel nor the ground: its flat part is square to
    // the mirrored velocity and as long as its height, giving a unit vector at 45 degrees.
    // Velocity (300, 400) gives about (0.57, 0.42, 0.71), and the other-side flag negates the
    // first two. The speed test keeps Length away from zero.
    if (Sample.bSurfTilt && !bStill && Vx * Vx + Vy * Vy > 1.0)
    {
        const double Length = std::sqrt(Vx * Vx + Vy * Vy);
        const double K = 0.70710677;
        const double Side = (State.Flags & RampOnOtherSide) != 0 ? -1.0 : 1.0;
        Sample.TiltNormal[0] = Side * (Vy / Length) * K;
        Sample.TiltNormal[1] = Side * (Vx / Length) * K;
        Sample.TiltNormal[2] = K;
    }
    return Sample;
}

FZvkRacerHeldWeapon ZvkRacerHeldWeapon(const FZvkRacerState& State)
{
    FZvkRacerHeldWeapon Held;
    if (Has(State, Idle))
        return {};
    if (State.bHasWeapon)
    {
        // A weapon entry of its own is final: a negative kind there means none, with no fall back
        // to the readout.
        if (State.Weapon.Kind < 0)
            return {};
        Held = {State.Weapon.Kind, State.Weapon.GunIndex, State.Weapon.bActive};
    }
    else
    {
        if (!State.Hud.bValid)
            return {};
        const int32_t Kind = HudWeaponKind(State.Hud);
        if (Kind < 0)
            return {};
        Held = {Kind, std::max(State.Hud.GunIndex, 0), Kind >= 1 && State.Hud.WeaponTimerMs > 0};
    }
    if (Has(State, InMenus))
        Held.bShown = false;
    return Held;
}
