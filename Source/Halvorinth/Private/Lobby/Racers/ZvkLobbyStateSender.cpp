/*
 * Packs the pawn's movement into state lines for those who watch. Movement ticks fall between
 * lines, so NoteMovementTick latches ground contact and slides, BuildFlags merges them with the
 * present state, and a sent line clears them. While nobody watches, the latches and the shot
 * counter are moved on instead, so the first line after a pause reports no old events.
 */
#include "Game/Lobby/Racers/ZvkLobbyStateSender.h"

#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"

#include <algorithm>

namespace
{
constexpr double StateInterval = 0.05;
}

void FZvkLobbyStateSender::NoteMovementTick(bool bOnGround, bool bMovingUp, bool bSliding, bool bSlideSideLeft)
{
    // Must run before bWasOnGround is overwritten below. Leaving the ground without moving up, as
    // when walking off a ledge, is no jump.
    if (bWasOnGround && !bOnGround && bMovingUp)
        ++JumpCounter;
    bWasOnGround = bOnGroundNow = bOnGround;
    bGroundSinceLine = bGroundSinceLine || bOnGround;
    bSlidingNow = bSliding;
    bSlideSideNow = bSliding && bSlideSideLeft;
    if (bSliding)
    {
        bSlidSinceLine = true;
        bSlideSideSinceLine = bSlideSideLeft;
    }
}

void FZvkLobbyStateSender::ClearLatches() { bGroundSinceLine = bSlidSinceLine = false; }

int32_t FZvkLobbyStateSender::BuildFlags(const FZvkLobbyStateFrame& Frame) const
{
    int32_t Flags = 0;
    if (bOnGroundNow || bGroundSinceLine)
        Flags |= 0x01;
    if (Frame.bCrouched)
        Flags |= 0x02;
    if (bSlidingNow || bSlidSinceLine)
    {
        Flags |= 0x04;
        // The side latched with a slide since the last line goes before the present one, which is
        // false once the slide has ended.
        if (bSlidSinceLine ? bSlideSideSinceLine : bSlideSideNow)
            Flags |= 0x20;
    }
    if (Frame.bIdle)
        Flags |= 0x08;
    if (Frame.bFlying)
        Flags |= 0x10;
    if (Frame.bTyping)
        Flags |= 0x40;
    if (Frame.bMenusOverRun)
        Flags |= 0x80;
    // The counter fills bits 8 to 15 and wraps from 255 to 0. Three jumps while on the ground give
    // 0x301.
    return Flags | (static_cast<int32_t>(JumpCounter) << 8);
}

bool FZvkLobbyStateSender::IsWatched(const FZvkLobbyClient& Client, const FZvkLobbyStateWatch& Frame)
{
    return Frame.bOnline && !Frame.bSpectating && !Frame.bDownloadPending && Client.HasRacerToFollow();
}

void FZvkLobbyStateSender::ForgoLine(uint16_t ShotCounter)
{
    ClearLatches();
    LastSentShotCounter = ShotCounter;
}

bool FZvkLobbyStateSender::SendLobbyState(FZvkLobbyClient& Client, const FZvkLobbyStateFrame& Frame, double Now)
{
    // Unlike an unwatched frame, a demo frame leaves the latches and the shot counter untouched.
    if (Frame.bDemoActive)
        return false;
    if (!IsWatched(Client, Frame))
    {
        ForgoLine(Frame.ShotCounter);
        return false;
    }
    // Returning here keeps the latches, so what happened meanwhile goes out with the next line.
    if (Now < NextStateSendTime)
        return false;
    // Counted from this frame and not from the time that was due, so a long frame is not followed
    // by a burst of lines.
    NextStateSendTime = Now + StateInterval;
    FZvkOwnStateLine Line;
    std::copy(Frame.Origin, Frame.Origin + 3, Line.Position);
    std::copy(Frame.Velocity, Frame.Velocity + 3, Line.Velocity);
    Line.Pitch = Frame.Pitch;
    Line.Yaw = Frame.Yaw;
    Line.RunSeconds = Frame.RunState != 0 ? Frame.RunSeconds : -1.0;
    Line.RunState = Frame.RunState;
    Line.Checkpoint = Frame.Checkpoints;
    Line.SenderClock = Now;
    Line.Flags = Frame.HeldFlags ? *Frame.HeldFlags : BuildFlags(Frame);
    ClearLatches();
    FZvkWeaponState Weapon = Frame.Weapon;
    // A shot since the last line shows as the weapon's fired bit.
    if (Weapon.Kind >= 0 && Frame.ShotCounter != LastSentShotCounter)
        Weapon.bActive = true;
    LastSentShotCounter = Frame.ShotCounter;
    // The line points at this local copy, which ends with the function.
    Line.Weapon = &Weapon;
    Line.ForceJump = Frame.ForceJump;
    Line.Hud = Client.IsRacerPresent() ? Frame.Hud : nullptr;
    Client.Rank = Frame.RunKind;
    FZvkShotEventChannel* Shots = Frame.Shots != nullptr && Frame.Shots->IsActive() ? Frame.Shots : nullptr;
    Client.SendState(Line, Shots, Frame.SimTick);
    return true;
}
