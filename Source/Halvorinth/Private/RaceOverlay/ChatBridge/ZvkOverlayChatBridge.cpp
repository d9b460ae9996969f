/*
 * Keeps the chat's place in the filtered log and turns keys and the wheel into scrolling, channel
 * changes, copying and closing. The place is an offset counted back from the newest shown row,
 * paired with an anchor: the time, name and text of the row at that offset. ScrollChatLog sets
 * both and then calls Refresh; FollowAnchor works the offset out again from the anchor, so lines
 * that arrive meanwhile do not move the view. No row index is kept between calls, because the log
 * may have grown or lost lines by then.
 */
#include "Game/RaceOverlay/ChatBridge/ZvkOverlayChatBridge.h"

#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int32_t PrivateChannel = 3;
constexpr int32_t WheelLines = 3;
constexpr int32_t PageWithoutList = 5;

bool IsShownKind(EZvkChatLineKind Kind)
{
    return Kind == EZvkChatLineKind::Chat || Kind == EZvkChatLineKind::Record || Kind == EZvkChatLineKind::Room;
}

bool IsWindowOpen(const IZvkRaceOverlayHost& Host) { return Host.IsChatOpen() && !Host.IsQuickChat(); }

bool IsSpace(char C) { return C == ' ' || C == '\t' || C == '\n' || C == '\r' || C == '\f' || C == '\v'; }
}

std::vector<size_t> FZvkOverlayChatBridge::GatherChatRows(const IZvkRaceOverlayHost& Host)
{
    std::vector<size_t> Rows;
    const std::vector<FZvkChatLine>& Log = Host.GetChatLog();
    for (size_t Index = 0; Index < Log.size(); ++Index)
        if (IsShownKind(Log[Index].Kind) && !Log[Index].bConsoleOnly && !Host.IsChatLineBlocked(Log[Index]))
            Rows.push_back(Index);
    return Rows;
}

void FZvkOverlayChatBridge::FollowAnchor(const IZvkRaceOverlayHost& Host, const std::vector<size_t>& Rows)
{
    // The count is stored before any early return, so it is current for closed and quick chat too.
    ShownLineCount = static_cast<int32_t>(Rows.size());
    if (!IsWindowOpen(Host))
    {
        ScrollOffset = 0;
        return;
    }
    // At offset 0 the view follows the newest line and the anchor is not consulted.
    if (ScrollOffset <= 0)
        return;
    const std::vector<FZvkChatLine>& Log = Host.GetChatLog();
    const int32_t Count = static_cast<int32_t>(Rows.size());
    for (int32_t Position = 0; Position < Count; ++Position)
    {
        const FZvkChatLine& Line = Log[Rows[static_cast<size_t>(Position)]];
        if (Line.Time == AnchorTime && hv::ZvkEqualsIgnoreCase(Line.Name, AnchorName) && hv::ZvkEqualsIgnoreCase(Line.Text, AnchorText))
        {
            // With 10 rows and the anchor at position 6 the offset is 3; after two more lines
            // arrive it becomes 12 - 1 - 6 = 5 and the same line stays in view.
            ScrollOffset = Count - 1 - Position;
            return;
        }
    }
    // The anchored line has left the log: the view goes to the oldest line.
    ScrollOffset = std::max(Count - 1, 0);
}

void FZvkOverlayChatBridge::ScrollChatLog(const IZvkRaceOverlayHost& Host, int32_t Lines)
{
    if (!Host.IsChatOpen())
        return;
    const std::vector<size_t> Rows = GatherChatRows(Host);
    const int32_t Count = static_cast<int32_t>(Rows.size());
    if (Lines == 0)
        ScrollOffset = 0;
    else
    {
        // The offset stays within 0 and Count - 1. With no rows both bounds are 0, so the row
        // lookup below is never reached with an empty list.
        ScrollOffset = std::max(std::min(ScrollOffset + Lines, std::max(Count - 1, 0)), 0);
        if (ScrollOffset > 0)
        {
            const FZvkChatLine& Line = Host.GetChatLog()[Rows[static_cast<size_t>(Count - ScrollOffset - 1)]];
            AnchorTime = Line.Time;
            AnchorName = Line.Name;
            AnchorText = Line.Text;
        }
    }
    if (Refresh)
        Refresh();
}

void FZvkOverlayChatBridge::ResetScroll()
{
    ScrollOffset = 0;
    AnchorTime = -1.0;
    AnchorName.clear();
    AnchorText.clear();
}

void FZvkOverlayChatBridge::CycleChannel(IZvkRaceOverlayHost& Host, IZvkOverlayChatWindow& Window)
{
    std::vector<int32_t> Channels = Host.ListChatChannels();
    if (Window.CanUsePrivateChat())
        Channels.push_back(PrivateChannel);
    if (Channels.size() < 2)
        return;
    // Private mode is the window's state and the public channel is the host's, so the current
    // place in the cycle comes from one or the other.
    const int32_t Current = Window.IsPrivateMode() ? PrivateChannel : Host.GetChatChannel();
    const auto Found = std::find(Channels.begin(), Channels.end(), Current);
    // With channels 0, 1 and the private 3, the cycle runs 0, 1, 3, 0. A current channel that is
    // not in the list goes to the second entry; the size check above guarantees there is one.
    const int32_t Next = Found == Channels.end() ? Channels[1] : Found + 1 == Channels.end() ? Channels.front() : *(Found + 1);
    // Entering or leaving private mode has to go through the window; a change between two public
    // channels goes to the host.
    if (Next == PrivateChannel || Current == PrivateChannel)
        Window.SetChatChannel(Next);
    else
        Host.SetPublicChatChannel(Next);
}

bool FZvkOverlayChatBridge::HandleKey(IZvkRaceOverlayHost& Host, IZvkOverlayChatWindow& Window, const hv::KeyEvent& Event)
{
    if (!Host.IsChatOpen())
        return false;
    // An open popup gets the key first, and a key it does not take is not used by the chat either.
    if (Window.HandlePopupKey(Event.Key))
        return true;
    if (Window.IsPopupOpen())
        return false;
    const bool bQuick = Host.IsQuickChat();
    const bool bPrivate = Window.IsPrivateMode();
    if (Event.Key == "Tab")
    {
        // Repeats of a held Tab are consumed without cycling, so one press moves one channel.
        if (!Event.bRepeat)
            CycleChannel(Host, Window);
        return true;
    }
    if (Event.Key == "Escape")
    {
        Host.CloseChat();
        return true;
    }
    // Text selected in the entry takes precedence: the key is then left unhandled here instead of
    // copying log lines.
    if (Event.Key == "C" && Event.Modifiers.bControl && !Event.Modifiers.bAlt && !bQuick && Window.CountSelectedLines() > 0 &&
        !Window.EntryHasSelectedText())
    {
        if (!Event.bRepeat)
            Window.CopySelection();
        return true;
    }
    if (bQuick)
    {
        if (Event.Key != "PageUp" || bPrivate)
            return false;
        Window.OpenWindow();
        return true;
    }
    if (bPrivate || (Event.Key != "PageUp" && Event.Key != "PageDown" && Event.Key != "End"))
        return false;
    const int32_t Visible = Window.CountVisibleLogRows();
    // One row of the old page stays visible: 12 visible rows scroll by 11. A negative count stands
    // for no list and gives the fixed step.
    const int32_t Page = Visible < 0 ? PageWithoutList : std::max(Visible - 1, 1);
    ScrollChatLog(Host, Event.Key == "End" ? 0 : Event.Key == "PageUp" ? Page : -Page);
    return true;
}

bool FZvkOverlayChatBridge::HandleWheel(const IZvkRaceOverlayHost& Host, IZvkOverlayChatWindow& Window, float Delta)
{
    if (Window.IsPopupOpen() || !Host.IsChatOpen() || Window.IsPrivateMode() || std::fabs(Delta) <= 1e-8f)
        return false;
    // The quick field does not scroll, but the wheel stays the chat's.
    if (!Host.IsQuickChat())
        ScrollChatLog(Host, Delta > 0.0f ? WheelLines : -WheelLines);
    return true;
}

bool ZvkIsAdminLoginLine(std::string_view Text)
{
    std::vector<std::string_view> Words;
    size_t At = 0;
    // Stops at three words, since only the first two are compared and the third merely has to
    // exist.
    while (At < Text.size() && Words.size() < 3)
    {
        while (At < Text.size() && IsSpace(Text[At]))
            ++At;
        const size_t Start = At;
        while (At < Text.size() && !IsSpace(Text[At]))
            ++At;
        if (At > Start)
            Words.push_back(Text.substr(Start, At - Start));
    }
    if (Words.size() < 2 || !hv::ZvkEqualsIgnoreCase(Words[0], "/admin") || !hv::ZvkEqualsIgnoreCase(Words[1], "login"))
        return false;
    // "/admin login" alone does not count, but a trailing space or a third word does, so the line
    // is recognised as soon as typing goes past "login".
    return Words.size() >= 3 || IsSpace(Text.back());
}
