#pragma once

// What the pawn keeps of its game server: the client, and the pieces that
// turn the pawn's frames into state lines, votes, the record ghost and the
// identity notices.

#include "Game/Lobby/Identity/ZvkIdentityNotices.h"
#include "Game/Lobby/Public/ZvkPawnRecordGhost.h"
#include "Game/Lobby/Public/ZvkPawnShotChannel.h"
#include "Game/Lobby/Racers/ZvkLobbyStateSender.h"
#include "Game/Lobby/Racers/ZvkMapVoteOverlay.h"
#include "Game/Lobby/Session/ZvkMapVoteWidget.h"
#include "Game/Lobby/Session/ZvkPawnDemoUploadLobby.h"
#include "Game/Pawn/Public/ZvkSubsystemSlot.h"
#include "zvk.h"

#include <cstdint>
#include <memory>
#include <string>

class AZvkGhostFigure;
class AZvkPawn;
class FZvkLobbyClient;
class FZvkPlayerIdentity;
class FZvkPractice;
struct FZvkTasHold;
class IZvkServerCommands;

struct FZvkPawnLobby
{
    FZvkPawnLobby();
    ~FZvkPawnLobby();
    FZvkPawnLobby(const FZvkPawnLobby&) = delete;
    FZvkPawnLobby& operator=(const FZvkPawnLobby&) = delete;

    std::shared_ptr<FZvkLobbyClient> Client;
    FZvkLobbyStateSender StateSender;
    // The player's shots, carried by the state lines while someone watches.
    FZvkPawnShotChannel ShotChannel;
    FZvkMapVoteOverlay MapVote;
    // The main menu was up when the map vote came over it, so hiding the
    // vote leaves the menu as it was.
    bool bFrontEndOpenBeforeVote = false;
    TZvkSubsystemSlot<IZvkMapVoteWidget, FZvkNullMapVoteWidget> MapVoteWidget;
    FZvkIdentityNotices IdentityNotices;
    // The identity store; the profile's own unless a test puts another in.
    FZvkPlayerIdentity* Identity = nullptr;
    // Made at the first frame that needs it, on the profile's ghost folder.
    std::unique_ptr<FZvkPawnRecordGhost> RecordGhost;
    bool bRecordGhostBound = false;
    // The record ghost's place in its replay; it follows the run's ticks.
    bool bRecordGhostPlaced = false;
    // The figure last told the adopted ghost's look, and the ghost's change
    // count it was told at.
    const AZvkGhostFigure* RecordLookFigure = nullptr;
    uint64_t RecordLookChangeCount = 0;
    std::string LastHost;
    int32_t LastPort = 0;
    // The racer to watch once the roster of the server joined for them
    // lists them; empty for none.
    std::string PendingFollowFingerprint;
    // The welcome of this connection was answered with the identity notices.
    uint64_t AnnouncedGeneration = 0;
    // What the demo upload queue uploads through; the client's once made.
    std::shared_ptr<FZvkPawnDemoUploadLobby> DemoUploads = std::make_shared<FZvkPawnDemoUploadLobby>();
};

// The pawn's lobby with the map vote overlay's hooks bound to the pawn.
std::shared_ptr<FZvkPawnLobby> ZvkMakePawnLobby(AZvkPawn& Pawn);

// The console's server commands through the pawn's lobby.
std::shared_ptr<IZvkServerCommands> ZvkMakeServerCommands(AZvkPawn& Pawn);

// The identity store answers the client's known-server check and record.
void ZvkBindIdentityHandlers(FZvkLobbyClient& Client, FZvkPlayerIdentity& Identity);

// The practice tools' save point exchange and segmented boards on the
// client, their frozen online moment with the pawn's HUD readout.
void ZvkBindPracticeToLobby(AZvkPawn& Pawn, FZvkPractice& Practice, FZvkLobbyClient& Client);

// A state line of the frozen moment: where the tool was first used, still,
// with no weapon, shots, tick or Force Jump.
void ZvkHoldLobbyStateFrame(const FZvkTasHold& Hold, FZvkLobbyStateFrame& Frame);
