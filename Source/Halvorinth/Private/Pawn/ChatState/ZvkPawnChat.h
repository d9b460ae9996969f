#pragma once

#include "Game/Console/Public/ZvkChatLine.h"
#include "Game/Pawn/Public/ZvkChatRecords.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The pawn's chat: the channels the player's lines go out on, and the log
// of everything the player is told in words with what its lines are built
// from (the finish feed, the votes already announced and answered, the one
// startup chime, and the clip-brush notice a newer one replaces).
class FZvkPawnChat
{
public:
    // The public channel the chat switches choose, and a quick chat's saved one.
    FZvkChatChannels& Channels() { return ChatChannels; }
    const FZvkChatChannels& Channels() const { return ChatChannels; }

    // Readers keep no more than this; the oldest lines go first.
    static constexpr size_t MostLines = 512;

    // Numbers the line (the first one 1) and keeps it; the line as kept.
    const FZvkChatLine& Append(FZvkChatLine Line);
    const std::vector<FZvkChatLine>& GetChatLog() const { return Lines; }
    // The newest line, to learn who sent it, its room or its kind; null
    // while the log is empty.
    FZvkChatLine* Newest() { return Lines.empty() ? nullptr : &Lines.back(); }

    // A clip-brush notice younger than Lifetime goes when the next comes,
    // so that toggling the brushes leaves one line.
    void DropClipNotice(double Now, double Lifetime);
    void MarkClipNotice() { ClipNoticeSequence = Lines.empty() ? 0 : Lines.back().Sequence; }

    const std::vector<FZvkFinishFeedEntry>& GetFinishFeed() const { return Finishes; }
    std::vector<FZvkFinishFeedEntry>& EditFinishFeed() { return Finishes; }
    FZvkVoteNotices& GetVoteNotices() { return Votes; }
    const FZvkVoteNotices& GetVoteNotices() const { return Votes; }

    // True the first time only: the startup chime plays once a pawn.
    bool TakeStartupChime();

private:
    FZvkChatChannels ChatChannels;
    std::vector<FZvkChatLine> Lines;
    uint64_t LineCounter = 0;
    uint64_t ClipNoticeSequence = 0;
    std::vector<FZvkFinishFeedEntry> Finishes;
    FZvkVoteNotices Votes;
    bool bStartupChimeTaken = false;
};
