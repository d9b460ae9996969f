#include "Game/Pawn/Framework/ZvkWrapYaw.h"
#include "Game/Pawn/Public/ZvkPawn.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int32_t FullMove = 127;
constexpr int32_t WalkMove = 64;
// Walking under FLUX with Force Jump keeps the charge's own pace.
constexpr int32_t ForceJumpWalkMove = 46;
constexpr float LongestTurnSeconds = 0.25f;
constexpr float FastestKeyTurn = 3600.0f;

int32_t ScaledMove(float Axis, int32_t Scale)
{
    const int32_t Move = static_cast<int32_t>(std::floor(static_cast<float>(Scale) * Axis + 0.5f));
    return std::clamp(Move, -Scale, Scale);
}

// Keeps the speed a held key started with until every key of its axis is up.
void SettleKeySpeed(bool bHeld, bool& bInOutLatched, float SetSpeed, float& InOutSpeed)
{
    if (!bHeld || !bInOutLatched)
        InOutSpeed = std::clamp(SetSpeed, 0.0f, FastestKeyTurn);
    bInOutLatched = bHeld;
}

bool HasForceJump(const zvk_rules& Rules)
{
    return (Rules.loadout & ZVK_LOADOUT_FJ) != 0;
}

bool IsFluxForceJump(const zvk_rules& Rules)
{
    return Rules.style == ZVK_STYLE_FLUX && HasForceJump(Rules) && Rules.forcejump_version > 4;
}
}

void AZvkPawn::HandleKeyTurning(float Seconds)
{
    SettleKeySpeed(bKeyTurnLeft || bKeyTurnRight, bTurnLatched, KeyTurnSpeed, TurnSpeedInForce);
    SettleKeySpeed(bKeyLookUp || bKeyLookDown, bLookLatched, KeyLookSpeed, LookSpeedInForce);
    if (Mode().Is(EZvkPawnMode::Posed) || IsInputBlocked())
        return;
    const float T = std::clamp(Seconds, 0.0f, LongestTurnSeconds);
    const float Yaw = ((bKeyTurnLeft ? T : 0.0f) - (bKeyTurnRight ? T : 0.0f)) * TurnSpeedInForce;
    if (Yaw != 0.0f)
        ViewYaw = ZvkWrapYaw(ViewYaw + Yaw);
    const float Pitch = ((bKeyLookDown ? T : 0.0f) - (bKeyLookUp ? T : 0.0f)) * LookSpeedInForce;
    if (Pitch != 0.0f)
        ViewPitch = std::clamp(ViewPitch + Pitch, -89.0f, 89.0f);
}

void AZvkPawn::BuildPlayerCommand(int32_t& OutForward, int32_t& OutRight, int32_t& OutUp) const
{
    const bool bFluxForceJump = IsFluxForceJump(Rules);
    const int32_t Scale = !bWalkHeld ? FullMove : bFluxForceJump ? ForceJumpWalkMove : WalkMove;
    OutForward = ScaledMove(MoveForwardAxis, Scale);
    OutRight = ScaledMove(MoveRightAxis, Scale);
    if (bJumpHeld)
        OutUp = bFluxForceJump && bCrouchHeld ? 0 : Scale;
    else
        OutUp = bCrouchHeld ? -Scale : 0;
}

int32_t AZvkPawn::GetCommandButtons() const
{
    const bool bVersion5ForceJump = HasForceJump(Rules) && Rules.forcejump_version == 5;
    int32_t Buttons = 0;
    if (bJumpHeld && !(Rules.style == ZVK_STYLE_FLUX && bVersion5ForceJump && bCrouchHeld))
        Buttons |= ZVK_BUTTON_JUMP;
    if (bWalkHeld && (Rules.style == ZVK_STYLE_SLICK || bVersion5ForceJump))
        Buttons |= ZVK_BUTTON_GRIP;
    return Buttons;
}
