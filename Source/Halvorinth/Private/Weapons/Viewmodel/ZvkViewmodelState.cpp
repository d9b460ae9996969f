/*
 * Advances the first-person weapon's remembered state and turns it into the motion terms of a
 * frame. A shot sets recoil and flash time, ZvkAdvanceViewmodel runs them down, and
 * ZvkFollowViewTurn eases the sway. ZvkBuiltinViewmodelMotion only reads the result, so it belongs
 * after the others in a frame.
 */
#include "Game/Weapons/Viewmodel/ZvkViewmodelState.h"

#include <algorithm>
#include <cmath>

namespace
{
float Wrapped(double Degrees)
{
    // Gives the short way round, from -180 up to but not including 180. Turning from yaw 179 to
    // -179 is a difference of -358, which becomes 2.
    double Turn = std::fmod(Degrees + 180.0, 360.0);
    if (Turn < 0.0)
        Turn += 360.0;
    return static_cast<float>(Turn - 180.0);
}

float Recovered(float Value, float Share)
{
    // Proportional decay never quite reaches zero, so values below 0.0001 in size are dropped to
    // it.
    return Value * Value < 1e-8f ? 0.0f : Value - Share * Value;
}
}

void ZvkKickViewmodel(FZvkViewmodelState& State, int32_t Kind)
{
    State.LastFiredKind = Kind;
    // While this is set, ZvkAdvanceViewmodel holds the flash time still.
    State.bFired = true;
    switch (Kind)
    {
    case 1:
    case 5:
        State.Kick = 1.0f;
        State.FlashTimeLeft = 0.065f;
        break;
    case 2:
        State.Kick = 0.32f;
        State.FlashTimeLeft = 0.045f;
        break;
    case 3:
        State.Kick = 0.8f;
        State.FlashTimeLeft = 0.065f;
        break;
    default:
        State.Kick = 0.38f;
        State.FlashTimeLeft = 0.065f;
        break;
    }
}

void ZvkAdvanceViewmodel(FZvkViewmodelState& State, float DeltaSeconds, float RecoveryRate)
{
    // A stall counts as at most 0.05 s, so recoil and flash do not vanish in a single long frame.
    const float Dt = std::clamp(DeltaSeconds, 0.0f, 0.05f);
    State.BobPhase += Dt;
    State.RaiseTimer = std::max(State.RaiseTimer - Dt, 0.0f);
    // A rate of zero or less means no recoil at all, not recoil that stays.
    if (RecoveryRate <= 0.0f)
    {
        State.Kick = 0.0f;
        State.SideKick = 0.0f;
    }
    else
    {
        // At rate 11 and 0.02 s the share is 0.22; the cap at 1 keeps a high rate from throwing
        // the kick past zero.
        const float Share = std::clamp(RecoveryRate * Dt, 0.0f, 1.0f);
        State.Kick = Recovered(State.Kick, Share);
        State.SideKick = Recovered(State.SideKick, Share);
    }
    if (!State.bFired)
        State.FlashTimeLeft = std::max(State.FlashTimeLeft - Dt, 0.0f);
}

void ZvkFollowViewTurn(FZvkViewmodelState& State, const hv::Rotator& ViewRotation, float DeltaSeconds)
{
    const float Dt = std::clamp(DeltaSeconds, 0.0f, 0.05f);
    const double YawRate = Dt > 1e-8f ? Wrapped(ViewRotation.Yaw - State.PreviousViewRotation.Yaw) / Dt : 0.0;
    const double PitchRate = Dt > 1e-8f ? Wrapped(ViewRotation.Pitch - State.PreviousViewRotation.Pitch) / Dt : 0.0;
    // The sway saturates at 300 degrees a second of yaw and 250 of pitch.
    const hv::Vector2 Target{std::clamp(YawRate * 0.002, -0.6, 0.6), std::clamp(PitchRate * 0.002, -0.5, 0.5)};
    const double Dx = Target.X - State.ViewMotion.X, Dy = Target.Y - State.ViewMotion.Y;
    if (Dx * Dx + Dy * Dy < 0.0001)
        State.ViewMotion = Target;
    else
    {
        const double Ease = std::clamp(10.0 * Dt, 0.0, 1.0);
        State.ViewMotion = {State.ViewMotion.X + Dx * Ease, State.ViewMotion.Y + Dy * Ease};
    }
    // Stored even when no time has passed, so the next rate covers only the turn since this call.
    State.PreviousViewRotation = ViewRotation;
}

float ZvkViewmodelBobAmplitude(double HorizontalSpeed, bool bOnGround, bool bNoclip)
{
    if (bNoclip)
        return 0.0f;
    // Reaches its full value at a speed of 700; at 350 on the ground the amplitude is 0.06.
    const float Speed = static_cast<float>(std::min(HorizontalSpeed * 0.0014285714, 1.0));
    return bOnGround ? Speed * 0.12f : 0.035f;
}

FZvkReloadTerms ZvkViewmodelReloadTerms(float LeftMs, float TotalMs)
{
    FZvkReloadTerms Terms;
    if (LeftMs <= 0.0f || TotalMs <= 0.0f)
        return Terms;
    // The share of the reload still left, running from 1 down to 0.
    const float F = LeftMs / TotalMs;
    if (F > 1.0f)
        Terms.Weight = 0.0f;
    else if (F > 0.8f)
        Terms.Weight = (75.0f - 250.0f * (1.0f - F)) * (1.0f - F) * (1.0f - F);
    else if (F > 0.19999999f)
        Terms.Weight = 1.0f;
    else
    {
        // The same curve in reverse over the last fifth: the weight leaves 1 at F 0.2, passes 0.5
        // at 0.1 and is back at 0 when F is 0.
        const float H = 0.19999999f - F;
        // Reaches 1 as the reload ends (f towards 0).
        Terms.Weight = 1.0f - (75.000015f - 250.00008f * H) * H * H;
    }
    // A narrow bump that peaks at 1 with 38 percent of the time left and falls to about 0.37 at
    // 0.035 to either side.
    Terms.Insert = std::exp(-816.32654f * (0.38f - F) * (0.38f - F));
    return Terms;
}

FZvkViewmodelMotion ZvkBuiltinViewmodelMotion(const FZvkViewmodelState& State, float ViewKickPitch, float ViewKickBack, const FZvkReloadTerms& Reload, float BobAmplitude)
{
    FZvkViewmodelMotion Motion;
    Motion.Kick = State.Kick;
    Motion.KickPitch = ViewKickPitch;
    Motion.KickBack = ViewKickBack;
    Motion.KickRoll = State.SideKick;
    Motion.Tilt = Reload.Weight;
    Motion.TiltJolt = Reload.Insert;
    // Squaring the timer makes the dip level off gently as it runs out.
    Motion.Dip = State.RaiseTimer * State.RaiseTimer * 123.45678f;
    Motion.Sway = State.ViewMotion;
    // The vertical bob runs at twice the sideways rate, giving two rises for each full swing from
    // side to side.
    Motion.BobSide = std::sin(7.0f * State.BobPhase) * BobAmplitude;
    Motion.BobUp = std::cos(14.0f * State.BobPhase) * BobAmplitude;
    return Motion;
}
