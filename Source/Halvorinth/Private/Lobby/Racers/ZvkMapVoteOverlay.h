#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The server's end-of-race map vote as the lobby client reports it.
struct FZvkMapVoteRecord
{
    int32_t Id = 0;
    // 0 none or cancelled, 1 prepare, 2 vote, 3 result.
    int32_t Phase = 0;
    std::string ResultMessage;
};

// When the pawn's map vote overlay shows and hides as the vote moves
// through its phases; the widget work is the pawn's, through the hooks.
class FZvkMapVoteOverlay
{
public:
    // Puts the widget up; false when it cannot (no front end yet).
    std::function<bool(int32_t)> ShowWidget;
    std::function<void()> HideWidget;
    std::function<void()> RefreshWidget;
    std::function<void()> UpdateFocus;
    std::function<void()> StopRunCounting;
    std::function<void(const std::string&)> PostServerNotice;
    // Casts an option; the lobby client refuses outside the vote phase.
    std::function<void(int32_t)> VoteMapOption;

    void OnMapVote(const FZvkMapVoteRecord& Vote);
    bool Show(int32_t VoteId);
    void Hide();
    // Once per frame: keeps the overlay only while its vote is open.
    void Tick(bool bOnline, const FZvkMapVoteRecord& Current);
    void PickOption(int32_t Option, bool bOnline);
    // The exec command: cards count from 1.
    void PickCard(int32_t Card, bool bOnline) { PickOption(Card - 1, bOnline); }

    bool bMapVoteShown = false;
    int32_t MapVoteShownId = 0;
    int32_t MapVoteClosedId = -1;
    int32_t MapVoteLastPhase = -1;
};
