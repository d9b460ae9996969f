/*
 * Works out which board the pawn is racing and keeps the record ghost in step with it. An update
 * makes the ghost on first use, binds it to the lobby client, gathers a scene from the run,
 * preferences and connection, and hands that to the ghost, which decides whether it is active.
 */
#include "GhostPlayback/ZvkRecordGhostPlayback.h"
#include "Lobby/ZvkLobbyClient.h"
#include "Lobby/ZvkPlayerIdentity.h"
#include "Pawn/ZvkPawn.h"
#include "PawnGhost/ZvkPawnRecordGhost.h"
#include "PawnLobby/ZvkPawnLobby.h"
#include "Profile/ZvkLocalProfile.h"
#include "Records/ZvkContentHashes.h"
#include "Records/ZvkRecordGhosts.h"
#include "ZvkClock.h"

FZvkBoardKey AZvkPawn::GetCurrentBoard() const
{
    // Following another racer races that racer's board: it comes with the
    // spectator camera, so none is raced meanwhile.
    const std::string Course = GetCourseId();
    // An empty key stands for no board raced.
    if (bRogueRunActive || bSpectating || !GetCollisionWorld() || !ZvkIsValidCourseId(Course))
        return {};
    FZvkBoardKey Board;
    Board.Course = Course;
    Board.Mode = GetStyleName();
    Board.MapHash = GetMapHash();
    Board.RulesHash = GetRulesHash();
    Board.Loadout = GetLoadoutName();
    return Board;
}

void AZvkPawn::UpdateRecordGhostBoard()
{
    if (!bBegunPlay)
        return;
    FZvkPawnLobby& Lobby = *PawnLobby;
    if (!Lobby.RecordGhost)
        Lobby.RecordGhost = std::make_unique<FZvkPawnRecordGhost>(ZvkRecordGhostFolder());
    // The client may appear after the ghost was made, so binding is tried on each update until the
    // flag is set.
    if (Lobby.Client && !Lobby.bRecordGhostBound)
    {
        Lobby.RecordGhost->Bind(*Lobby.Client);
        Lobby.bRecordGhostBound = true;
    }
    FZvkPawnRecordGhost& Ghost = *Lobby.RecordGhost;
    const FZvkPreferences& Prefs = FZvkLocalProfile::Get().GetPreferences();
    FZvkRecordGhostScene Scene;
    Scene.Board = GetCurrentBoard();
    Scene.bTimedRun = Timer.state == ZVK_TIMER_RUNNING;
    Scene.bMenuHolding = IsMenuHolding();
    Scene.bShowRecordGhost = Prefs.showRecordGhost;
    Scene.bOnline = IsOnline() && Lobby.Client && Lobby.Client->bWelcomed;
    if (Lobby.Client)
        Scene.RoomCourse = Lobby.Client->RoomCourse;
    Scene.World = GetCollisionWorld();
    Scene.Rules = &Rules;
    Scene.Timer = &Timer;
    Scene.LoadedMapHash = GetMapHash();
    Scene.bHasBoardRecords = HasBoardRecords();
    if (Scene.bHasBoardRecords && !BoardRecords.empty())
        Scene.FirstRecordId = BoardRecords.front().id;
    if (Lobby.Identity)
        Scene.PlayerFingerprint = Lobby.Identity->GetFingerprint();
    Scene.PlayerName = Prefs.player;
    // Both are taken before Update, which can change them. Comparing afterwards restarts the
    // playback only when the ghost has just become active or its record changed, so a ghost that
    // simply carries on keeps its place.
    const bool bWasActive = Ghost.bActive;
    const std::string WasRecord = Ghost.Ghost.Record;
    Ghost.Update(hv::MonotonicSeconds(), Scene);
    if (Ghost.bActive && (!bWasActive || WasRecord != Ghost.Ghost.Record) && RecordGhostPlayback)
        RecordGhostPlayback->ForceRestart();
}
