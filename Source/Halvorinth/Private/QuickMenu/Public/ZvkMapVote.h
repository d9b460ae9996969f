#pragma once

#include "Game/QuickMenu/Public/Slots/ZvkMapVoteMaker.h"
#include "Platform/Ui/Panels/ZvkSingleChildWidget.h"

#include <cstdint>
#include <memory>
#include <string>

struct FZvkMapVoteState;
namespace hv
{
class SizeBox;
}

// The card grid for a number of options, in the overlay's 1600 x 900 units.
struct FZvkMapVoteGrid
{
    int32_t Columns = 1;
    int32_t Rows = 1;
    float CardWidth = 0.0f;
    float PictureHeight = 0.0f;
};
FZvkMapVoteGrid ZvkMapVoteGrid(int32_t Options);

// "Random Map" for the random card; empty out of range.
std::string ZvkVoteCardTitle(const FZvkMapVoteState& Vote, int32_t Option);
// The card of a number key: 1 to 9, 0 and - on the digit row or the keypad
// give 0 to 10; -1 for any other key.
int32_t ZvkVoteKeyIndex(std::string_view Key);
bool ZvkIsRandomVoteOption(std::string_view Option);

// The end-of-race map vote: picture cards over a dimmed race, one per
// option, with their keys, live counts, the player's pick and the clock.
class SZvkMapVote final : public hv::SingleChildWidget, public IZvkMapVoteView
{
public:
    static std::shared_ptr<SZvkMapVote> Make(std::weak_ptr<IZvkMapVoteHost> Host);
    explicit SZvkMapVote(std::weak_ptr<IZvkMapVoteHost> InHost);

    std::shared_ptr<hv::Widget> GetWidget() override { return shared_from_this(); }
    void Refresh() override;
    // How many times the cards were built; a new vote or option order builds them again.
    int32_t GetBuildCount() const { return BuildCount; }

    bool SupportsKeyboardFocus() const override { return true; }
    hv::Reply OnKeyDown(const hv::UiGeometry& Where, const hv::KeyEvent& Event) override;

    // The live texts and colours, read from the vote at every draw.
    std::string GetStatusText() const;
    std::string GetClockText() const;
    hv::LinearColor GetClockColor() const;
    int32_t GetCount(int32_t Option) const;
    bool IsOwnPick(int32_t Option) const;

private:
    void Construct();
    const FZvkMapVoteState* ReadVote() const;
    std::shared_ptr<hv::Widget> BuildBody(const FZvkMapVoteState& Vote);
    std::shared_ptr<hv::Widget> BuildCard(const FZvkMapVoteState& Vote, int32_t Option, float Width, float PictureHeight);

    std::weak_ptr<IZvkMapVoteHost> Host;
    std::shared_ptr<hv::SizeBox> ContentBox;
    std::string Signature;
    bool bShown = false;
    int32_t BuildCount = 0;
};
