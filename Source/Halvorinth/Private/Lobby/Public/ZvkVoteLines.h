#pragma once

#include "Game/Lobby/Public/ZvkLobbyVotes.h"
#include "Game/Pawn/Public/ZvkChatRecords.h"

#include <string>

// What a vote status tells the player: the line announcing the vote when it
// starts and with its result, each once. bOwnVote: the caller's fingerprint
// is the player's own.
FZvkVoteNotice ZvkObserveVote(FZvkVoteNotices& Notices, const FZvkVoteStatus& Status, bool bOwnVote, double Now);

// "extend time by 10 minutes", "change to a random map", "change the map to ...".
std::string ZvkVoteDescription(const FZvkVoteStatus& Status);
