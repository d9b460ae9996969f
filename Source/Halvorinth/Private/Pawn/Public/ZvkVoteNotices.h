#pragma once

#include "Game/Console/Public/ZvkChatLine.h"
#include "Game/Lobby/Public/ZvkLobbyVotes.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

// What one vote status the lobby reported tells the player.
struct FZvkVoteNotice
{
    std::optional<FZvkChatLine> Line;
    bool bPlayChatSound = false;
};

// Announces each vote once when it starts and again with its result, and
// keeps the player's answers by vote id. Lives as long as the pawn; the
// lobby connect and disconnect reset it.
class FZvkVoteNotices
{
public:
    // bOwnVote: the caller's fingerprint is the player's own.
    FZvkVoteNotice Observe(const FZvkVoteStatus& Status, bool bOwnVote, double Now);
    void RecordAnswer(uint32_t VoteId, bool bYes) { Answers[VoteId] = bYes; }
    std::optional<bool> GetAnswer(uint32_t VoteId) const;
    uint32_t GetLastVoteId() const { return LastVoteId; }
    void Reset();

private:
    uint32_t LastVoteId = 0;
    std::map<uint32_t, bool> Answers;
};

// "extend time by 10 minutes", "change to a random map", "change the map to ...".
std::string ZvkVoteDescription(const FZvkVoteStatus& Status);
