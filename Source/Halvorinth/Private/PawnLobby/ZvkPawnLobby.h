#pragma once

// What the pawn keeps of its game server: the client, and the pieces that
// turn the pawn's frames into state lines, votes, the record ghost and the
// identity notices.

#include "IdentityNotices/ZvkIdentityNotices.h"
#include "LobbyRacers/ZvkLobbyStateSender.h"
#include "LobbyRacers/ZvkMapVoteOverlay.h"
#include "Pawn/ZvkSubsystemSlot.h"
#include "PawnLobby/ZvkMapVoteWidget.h"
#include "zvk.h"

#include <cstdint>
#include <memory>
#include <string>

class AZvkPawn;
class FZvkLobbyClient;
class FZvkPawnRecordGhost;
class FZvkPlayerIdentity;

struct FZvkPawnLobby
{
    FZvkPawnLobby();
    ~FZvkPawnLobby();
    FZvkPawnLobby(const FZvkPawnLobby&) = delete;
    FZvkPawnLobby& operator=(const FZvkPawnLobby&) = delete;

    std::shared_ptr<FZvkLobbyClient> Client;
    FZvkLobbyStateSender StateSender;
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
    zvk_replay_cursor RecordGhostCursor{};
    bool bRecordGhostPlaced = false;
    std::string LastHost;
    int32_t LastPort = 0;
    // The welcome of this connection was answered with the identity notices.
    uint64_t AnnouncedGeneration = 0;
};

// The pawn's lobby with the map vote overlay's hooks bound to the pawn.
std::shared_ptr<FZvkPawnLobby> ZvkMakePawnLobby(AZvkPawn& Pawn);

// The identity store answers the client's known-server check and record.
void ZvkBindIdentityHandlers(FZvkLobbyClient& Client, FZvkPlayerIdentity& Identity);
