/*
 * Turns the held keys and movement axes into view angles and a movement command. Turning changes
 * the stored yaw and pitch over a bounded slice of time, while both command getters build the same
 * command afresh from the run's rules and change nothing.
 */
#include "Game/Pawn/Framework/ZvkWrapYaw.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "zvk.h"

#include <algorithm>

namespace
{
constexpr float LongestTurnSeconds = 0.25f;
constexpr float FastestKeyTurn = 3600.0f;

// Keeps the speed a held key started with until every key of its axis is up.
void SettleKeySpeed(bool bHeld, bool& bInOutLatched, float SetSpeed, float& InOutSpeed)
{
    // With a key held at speed 100, changing the setting to 200 takes effect only after one call
    // that sees the axis released.
    if (!bHeld || !bInOutLatched)
        InOutSpeed = std::clamp(SetSpeed, 0.0f, FastestKeyTurn);
    bInOutLatched = bHeld;
}

// What the held keys mean under the rules is the movement library's to say.
zvk_usercmd KeyCommand(const zvk_rules& Rules, float Forward, float Right, bool bJump, bool bCrouch, bool bWalk)
{
    const zvk_keys Keys{Forward, Right, bJump ? 1 : 0, bCrouch ? 1 : 0, bWalk ? 1 : 0};
    return zvk_command_from_keys(&Rules, &Keys);
}
}

void AZvkPawn::HandleKeyTurning(float Seconds)
{
    // Both latches settle before the early return, so a key released while posed or blocked still
    // ends its hold.
    SettleKeySpeed(bKeyTurnLeft || bKeyTurnRight, bTurnLatched, KeyTurnSpeed, TurnSpeedInForce);
    SettleKeySpeed(bKeyLookUp || bKeyLookDown, bLookLatched, KeyLookSpeed, LookSpeedInForce);
    if (Mode().Is(EZvkPawnMode::Posed) || IsInputBlocked())
        return;
    // A two-second hitch at speed 100 turns the view by 25, not 200.
    const float T = std::clamp(Seconds, 0.0f, LongestTurnSeconds);
    // Opposite keys held together cancel to zero.
    const float Yaw = ((bKeyTurnLeft ? T : 0.0f) - (bKeyTurnRight ? T : 0.0f)) * TurnSpeedInForce;
    if (Yaw != 0.0f)
        ViewYaw = ZvkWrapYaw(ViewYaw + Yaw);
    const float Pitch = ((bKeyLookDown ? T : 0.0f) - (bKeyLookUp ? T : 0.0f)) * LookSpeedInForce;
    if (Pitch != 0.0f)
        ViewPitch = std::clamp(ViewPitch + Pitch, -89.0f, 89.0f);
}

void AZvkPawn::BuildPlayerCommand(int32_t& OutForward, int32_t& OutRight, int32_t& OutUp) const
{
    const zvk_usercmd Command = KeyCommand(Run().GetRules(), MoveForwardAxis, MoveRightAxis, bJumpHeld, bCrouchHeld, bWalkHeld);
    OutForward = Command.forwardmove;
    OutRight = Command.rightmove;
    OutUp = Command.upmove;
}

int32_t AZvkPawn::GetCommandButtons() const
{
    return static_cast<int32_t>(KeyCommand(Run().GetRules(), MoveForwardAxis, MoveRightAxis, bJumpHeld, bCrouchHeld, bWalkHeld).buttons);
}
