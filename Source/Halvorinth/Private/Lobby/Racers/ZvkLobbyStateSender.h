#pragma once

#include "Game/Lobby/Public/ZvkShotEvents.h"
#include "Game/Pawn/Public/RacerRecords/ZvkRacerState.h"

#include <cstdint>

class FZvkLobbyClient;

// What tells whether a frame's line may go out at all.
struct FZvkLobbyStateWatch
{
    bool bDemoActive = false;
    bool bOnline = false;
    bool bSpectating = false;
    bool bDownloadPending = false;
};

// What the pawn knows of one frame when it may send its state line.
struct FZvkLobbyStateFrame : FZvkLobbyStateWatch
{
    double Origin[3] = {0.0, 0.0, 0.0};
    double Velocity[3] = {0.0, 0.0, 0.0};
    float Pitch = 0.0f;
    float Yaw = 0.0f;
    double RunSeconds = -1.0;
    int32_t RunState = 0;
    int32_t Checkpoints = 0;
    bool bCrouched = false;
    bool bIdle = false;
    bool bFlying = false;
    bool bTyping = false;
    bool bMenusOverRun = false;
    // 0 normal, 1 tool-assisted, 2 practice.
    int32_t RunKind = 0;
    FZvkWeaponState Weapon;
    uint16_t ShotCounter = 0;
    FZvkShotEventChannel* Shots = nullptr;
    int32_t SimTick = -1;
    const FZvkRacerForceJump* ForceJump = nullptr;
    // The readout goes along only while another player spectates.
    const FZvkHudState* Hud = nullptr;
    // A frozen moment's own flags word, sent in place of the latched one.
    const int32_t* HeldFlags = nullptr;
};

// The pawn's state lines to the lobby: at most one every 0.05 s and only
// while someone watches, with the movement latched since the last line.
class FZvkLobbyStateSender
{
public:
    // After every movement tick.
    void NoteMovementTick(bool bOnGround, bool bMovingUp, bool bSliding, bool bSlideSideLeft);
    // Once per frame after the lobby client's tick; true when a line went out.
    bool SendLobbyState(FZvkLobbyClient& Client, const FZvkLobbyStateFrame& Frame, double Now);
    // Whether someone may watch a line of the frame: without, SendLobbyState
    // never looks at the time.
    static bool IsWatched(const FZvkLobbyClient& Client, const FZvkLobbyStateWatch& Frame);
    // What SendLobbyState does with a frame whose line nobody watches, for
    // a caller that gathers no frame then: the latches start afresh and the
    // shots counted so far count as told.
    void ForgoLine(uint16_t ShotCounter);
    // The flags word of a line (without clearing the latches).
    int32_t BuildFlags(const FZvkLobbyStateFrame& Frame) const;

    double NextStateSendTime = 0.0;
    uint16_t LastSentShotCounter = 0;

private:
    void ClearLatches();

    uint8_t JumpCounter = 0;
    bool bWasOnGround = false;
    bool bOnGroundNow = false;
    bool bGroundSinceLine = false;
    bool bSlidingNow = false;
    bool bSlideSideNow = false;
    bool bSlidSinceLine = false;
    bool bSlideSideSinceLine = false;
};
