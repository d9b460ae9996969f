#pragma once

#include "Game/RaceOverlay/Overlay/ZvkRaceOverlayHost.h"
#include "Game/RaceOverlay/Public/ZvkAdminLoginLine.h"
#include "Platform/Ui/Core/ZvkUiEvents.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The overlay's side of the chat: which log lines the chat shows, how far
// the view is scrolled back and the line it keeps while new ones arrive,
// and the keys and wheel while chat is open.
class FZvkOverlayChatBridge
{
public:
    // Refresh rebuilds the chat's lines after a scroll or a key.
    explicit FZvkOverlayChatBridge(std::function<void()> InRefresh) : Refresh(std::move(InRefresh)) {}

    // Indices of the log lines the chat shows, oldest first: chat, record
    // and room lines whose sender is not blocked.
    static std::vector<size_t> GatherChatRows(const IZvkRaceOverlayHost& Host);

    // Before the lines are rebuilt: closed or quick chat follows the newest
    // line; the chat window scrolled back keeps its anchored line in view.
    void FollowAnchor(const IZvkRaceOverlayHost& Host, const std::vector<size_t>& Rows);
    // Lines towards older ones (positive); 0 jumps to the newest.
    void ScrollChatLog(const IZvkRaceOverlayHost& Host, int32_t Lines);
    void ResetScroll();

    // True when the key or the wheel was the chat's.
    bool HandleKey(IZvkRaceOverlayHost& Host, IZvkOverlayChatWindow& Window, const hv::KeyEvent& Event);
    bool HandleWheel(const IZvkRaceOverlayHost& Host, IZvkOverlayChatWindow& Window, float Delta);

    int32_t GetScrollOffset() const { return ScrollOffset; }
    int32_t GetShownLineCount() const { return ShownLineCount; }
    void SetShownLineCount(int32_t Count) { ShownLineCount = Count; }

private:
    void CycleChannel(IZvkRaceOverlayHost& Host, IZvkOverlayChatWindow& Window);

    std::function<void()> Refresh;
    int32_t ScrollOffset = 0;
    int32_t ShownLineCount = 0;
    // The line the view keeps while scrolled back; AnchorTime -1 for none.
    double AnchorTime = -1.0;
    std::string AnchorName;
    std::string AnchorText;
};

