#pragma once

#include <cstdint>

// The end-of-race map vote's cards on screen: the overlay decides when
// they show, the widget draws them and takes their keys.
class IZvkMapVoteWidget
{
public:
    virtual ~IZvkMapVoteWidget() = default;
    virtual void Show(int32_t VoteId) = 0;
    virtual void Hide() = 0;
    virtual void Refresh() = 0;
    // The widget takes the keyboard; the cursor shows only while voting.
    virtual void TakeFocus(bool bShowCursor) = 0;
};

// Draws nothing: the overlay's state, picks and the mapvotepick command
// work, the cards wait for the widget kit.
class FZvkNullMapVoteWidget final : public IZvkMapVoteWidget
{
public:
    void Show(int32_t) override {}
    void Hide() override {}
    void Refresh() override {}
    void TakeFocus(bool) override {}
};
