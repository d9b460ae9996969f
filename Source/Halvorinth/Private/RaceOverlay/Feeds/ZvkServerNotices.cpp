/*
 * Picks the newest live server notices from the chat log and builds an amber panel for each.
 * ZvkRebuildServerNotices chooses by kind and age at one moment, then NoticeRow shortens the text
 * and binds fade and visibility to the clock. A row that expires between rebuilds therefore
 * collapses by itself but stays in the box until the next one.
 */
#include "Game/Kit/Public/ZvkColoredName.h"
#include "Game/RaceOverlay/Feeds/ZvkOverlayFeeds.h"
#include "Game/RaceOverlay/Overlay/ZvkOverlayLook.h"
#include "Game/RaceOverlay/Readouts/ZvkOverlayColors.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"

#include <cstdio>

namespace
{
constexpr size_t MostNotices = 3;
// Equal to the age at which ZvkServerNoticeFade reaches 0, so a rebuild adds no row that is
// already invisible.
constexpr double NoticeLife = 9.0;
constexpr size_t LongestText = 128;
constexpr size_t CutText = 125;

// Code points, so that a cut never splits a character.
size_t CodePointEnd(const std::string& Text, size_t Count)
{
    size_t At = 0;
    for (size_t Seen = 0; At < Text.size() && Seen < Count; ++Seen)
    {
        // Steps over one leading byte, then over continuation bytes of the form 10xxxxxx. For the
        // bytes C3 A9, a count of 1 ends at offset 2. A text shorter than Count ends at its size.
        ++At;
        while (At < Text.size() && (static_cast<unsigned char>(Text[At]) & 0xC0) == 0x80)
            ++At;
    }
    return At;
}

std::shared_ptr<hv::Widget> NoticeRow(const FZvkChatLine& Line, size_t LogIndex, const FZvkOverlayClock& Clock)
{
    static const hv::LinearColor Amber = ZvkFixedColor("#ffc45c");
    const std::string Text = ZvkServerNoticeText(Line.Text);
    FZvkColoredNameArgs Look;
    Look.Name = Line.Name;
    // A notice without a name starts straight with its text, with no stray colon.
    Look.Suffix = Line.Name.empty() ? Text : ": " + Text;
    Look.Font = ZvkOverlayFont(14.0f, false);
    Look.ColorAndOpacity = Amber;
    Look.WrapTextAt = 416.0f;
    Look.OverflowPolicy = EZvkTextOverflow::EllipsisOnLastLine;

    auto Panel = ZvkMakeOverlayPanel(SZvkColoredName::Make(std::move(Look)), ZvkOverlayPanelColor(), 0.84f, {12.0f, 7.0f, 12.0f, 7.0f});
    const double Arrived = Line.Time;
    Panel->Tint = hv::Attribute<hv::LinearColor>::Bind([Clock, Arrived] {
        return hv::LinearColor{1.0f, 1.0f, 1.0f, ZvkServerNoticeFade(Clock() - Arrived)};
    });
    auto Box = hv::MakeWidget<hv::SizeBox>(Panel);
    Box->MaxDesiredHeight = 82.0f;
    Box->bClipToBounds = true;
    char Tag[40];
    std::snprintf(Tag, sizeof Tag, "ServerNotice_%zu", LogIndex);
    Box->Tag = Tag;
    Box->VisibilityAttr = hv::Attribute<hv::Visibility>::Bind([Clock, Arrived] {
        return ZvkServerNoticeFade(Clock() - Arrived) > 0.0f ? hv::Visibility::HitTestInvisible : hv::Visibility::Collapsed;
    });
    return Box;
}
}

std::string ZvkServerNoticeText(const std::string& Text)
{
    std::string OneLine = Text;
    // Each break byte becomes its own space, so a \r\n pair leaves two.
    for (char& C : OneLine)
        if (C == '\r' || C == '\n')
            C = ' ';
    // The ends for 129 and 128 code points coincide only when there is no 129th, so a text of
    // exactly 128 is returned whole. One of 129 is cut to 125 plus the ellipsis.
    if (CodePointEnd(OneLine, LongestText + 1) <= CodePointEnd(OneLine, LongestText))
        return OneLine;
    return OneLine.substr(0, CodePointEnd(OneLine, CutText)) + "\xE2\x80\xA6";
}

void ZvkRebuildServerNotices(hv::VerticalBox& Box, const std::vector<FZvkChatLine>& Log, const FZvkOverlayClock& Clock)
{
    Box.ClearChildren();
    // Read once, so that all lines are judged at the same moment. An infinite clock makes each age
    // infinite, and no row is built.
    const double Now = Clock();
    std::vector<size_t> Shown;
    // The test comes before the decrement, so an empty log ends at once and the unsigned index is
    // not used after wrapping.
    for (size_t Index = Log.size(); Index-- > 0 && Shown.size() < MostNotices;)
    {
        const FZvkChatLine& Line = Log[Index];
        if (Line.Kind == EZvkChatLineKind::Notice && !Line.bConsoleOnly && Now - Line.Time < NoticeLife)
            Shown.push_back(Index);
    }
    // Shown was gathered newest first; walking it backwards puts the oldest on top.
    for (auto Index = Shown.rbegin(); Index != Shown.rend(); ++Index)
        Box.AddSlot(NoticeRow(Log[*Index], *Index, Clock)).Pad({0.0f, 0.0f, 0.0f, 4.0f});
}
