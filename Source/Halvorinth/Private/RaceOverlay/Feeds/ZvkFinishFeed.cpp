/*
 * Builds the finish feed: one right-aligned row per list entry, with name, time, mode and, where
 * they exist, a rank badge and the gap to an earlier time. ZvkRebuildFinishFeed empties the box
 * and skips entries that the chat tells. Text and colours are fixed when a row is built; only its
 * visibility and tint are getters, which read the clock later, so rows fade without a rebuild.
 */
#include "Game/Kit/Public/ZvkColoredName.h"
#include "Game/Profile/Public/ZvkRaceTimeText.h"
#include "Game/Profile/Public/ZvkText.h"
#include "Game/Profile/Public/ZvkUiColorMath.h"
#include "Game/RaceOverlay/Feeds/ZvkOverlayFeeds.h"
#include "Game/RaceOverlay/Overlay/ZvkOverlayLook.h"
#include "Game/RaceOverlay/Readouts/ZvkOverlayColors.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"

#include <cstdio>

namespace
{
// Records and podium places get their own line in the chat.
bool IsToldInChat(const FZvkFinishFeedEntry& Entry) { return Entry.bRecord || (Entry.Rank >= 1 && Entry.Rank <= 3); }

// The colour follows the case ZvkCompareTimes returns: 0 is drawn as a gain, 1 in the muted tone,
// and anything else as a loss.
hv::LinearColor GainColor(double Seconds, double Previous)
{
    static const hv::LinearColor Faster = ZvkFixedColor("#5ce884");
    static const hv::LinearColor Slower = ZvkFixedColor("#f19e9d");
    switch (ZvkCompareTimes(Seconds, Previous))
    {
    case 0:
        return Faster;
    case 1:
        return ZvkOverlayMutedColor();
    default:
        return Slower;
    }
}

std::shared_ptr<hv::Widget> RankBadge(int32_t Rank)
{
    static const hv::LinearColor Ink = ZvkFixedColor("#08141e");
    char Text[16];
    std::snprintf(Text, sizeof Text, "#%d", Rank);
    return ZvkMakeOverlayPanel(ZvkMakeOverlayText(std::string(Text), 13.0f, true, Ink), ZvkOverlayAccentColor(), 1.0f, {6.0f, 0.0f, 6.0f, 0.0f});
}

std::shared_ptr<hv::Widget> FeedRow(const FZvkFinishFeedEntry& Entry, int32_t Index, const FZvkOverlayClock& Clock)
{
    const bool bRanked = Entry.Rank > 0;
    auto Row = hv::MakeWidget<hv::HorizontalBox>();
    const auto Add = [&Row](std::shared_ptr<hv::Widget> Child, float Left, float Top = 0.0f) {
        Row->AddSlot(std::move(Child)).Pad({Left, Top, 0.0f, 0.0f}).Align(hv::HAlign::Left, hv::VAlign::Center);
    };

    FZvkColoredNameArgs Name;
    Name.Name = Entry.Name;
    Name.Font = ZvkOverlayFont(15.0f, true);
    Name.ColorAndOpacity = ZvkOverlayTextColor();
    auto NameBox = hv::MakeWidget<hv::SizeBox>(SZvkColoredName::Make(std::move(Name)));
    NameBox->MaxDesiredWidth = 240.0f;
    Add(NameBox, 0.0f);
    Add(ZvkMakeFeedText(ZvkFormatRaceTime(Entry.Seconds), 15.0f, !bRanked, true), 12.0f);
    Add(ZvkMakeFeedText("(" + ZvkReplaceStyleNamesForDisplay(ZvkAppendLoadoutTag(Entry.Mode, Entry.Loadout, true)) + ")", 11.0f, true, true), 8.0f,
        1.0f);
    if (bRanked)
        Add(RankBadge(Entry.Rank), 10.0f);
    // A previous time of zero or less means there is nothing to compare with, so the row ends
    // without a gap.
    if (Entry.PreviousSeconds > 0.0)
        Add(ZvkMakeOverlayText(ZvkFormatTimeDelta(Entry.Seconds, Entry.PreviousSeconds), 14.0f, true, GainColor(Entry.Seconds, Entry.PreviousSeconds)),
            10.0f);

    auto Border = ZvkMakeOverlayPanel(Row, ZvkOverlayPanelColor(), 0.87f, {11.0f, 5.0f, 11.0f, 5.0f});
    char Tag[32];
    std::snprintf(Tag, sizeof Tag, "FinishFeed_%d", Index);
    Border->Tag = Tag;
    // The row's own tint fades the panel and its content alike.
    const double Arrived = Entry.ArrivalTime;
    // The getters outlive this call, so they hold copies of the clock and arrival time, not a
    // reference to Entry, which the next change of the list could leave dangling. An infinite
    // clock gives a fade of 0 and collapses the row.
    Border->VisibilityAttr = hv::Attribute<hv::Visibility>::Bind([Clock, Arrived] {
        return ZvkFinishFeedFade(Clock() - Arrived) > 0.0f ? hv::Visibility::HitTestInvisible : hv::Visibility::Collapsed;
    });
    Border->Tint = hv::Attribute<hv::LinearColor>::Bind([Clock, Arrived] {
        return hv::LinearColor{1.0f, 1.0f, 1.0f, ZvkFinishFeedFade(Clock() - Arrived)};
    });
    return Border;
}
}

void ZvkRebuildFinishFeed(hv::VerticalBox& Box, const std::vector<FZvkFinishFeedEntry>& Feed, const FZvkOverlayClock& Clock)
{
    Box.ClearChildren();
    for (size_t Index = 0; Index < Feed.size(); ++Index)
    {
        if (IsToldInChat(Feed[Index]))
            continue;
        // The index passed on is the place in Feed, not in the box: if entry 0 is a record, the
        // first row shown is tagged FinishFeed_1.
        Box.AddSlot(FeedRow(Feed[Index], static_cast<int32_t>(Index), Clock)).Pad({0.0f, 2.0f, 0.0f, 2.0f}).Align(hv::HAlign::Right, hv::VAlign::Fill);
    }
}
