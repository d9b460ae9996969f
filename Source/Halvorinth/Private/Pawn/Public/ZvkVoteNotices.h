#pragma once

#include "Game/Console/Public/ZvkChatLine.h"

#include <cstdint>
#include <map>
#include <optional>

// What one vote status the lobby reported tells the player.
struct FZvkVoteNotice
{
    std::optional<FZvkChatLine> Line;
    bool bPlayChatSound = false;
};

// The votes already announced and the player's answers by vote id, so that
// each vote is announced once when it starts and again with its result.
// Lives as long as the pawn; the lobby connect and disconnect reset it.
class FZvkVoteNotices
{
public:
    void RecordAnswer(uint32_t VoteId, bool bYes) { Answers[VoteId] = bYes; }
    std::optional<bool> GetAnswer(uint32_t VoteId) const;
    uint32_t GetLastVoteId() const { return LastVoteId; }
    void SetLastVoteId(uint32_t VoteId) { LastVoteId = VoteId; }
    void Reset();

private:
    uint32_t LastVoteId = 0;
    std::map<uint32_t, bool> Answers;
};
