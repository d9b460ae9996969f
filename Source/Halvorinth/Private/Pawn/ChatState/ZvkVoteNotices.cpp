/*
 * Tells a vote without an answer, nullopt, from one answered false, and forgets them all on Reset.
 */
#include "Game/Pawn/Public/ZvkChatRecords.h"

std::optional<bool> FZvkVoteNotices::GetAnswer(uint32_t VoteId) const
{
    const auto Found = Answers.find(VoteId);
    return Found == Answers.end() ? std::nullopt : std::optional<bool>(Found->second);
}

void FZvkVoteNotices::Reset()
{
    LastVoteId = 0;
    Answers.clear();
}
