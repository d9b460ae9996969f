#pragma once

#include "Game/Console/Public/ZvkChatLine.h"
#include "Game/Lobby/Public/ZvkLobbyVotes.h"
#include "Game/Lobby/Public/ZvkNoticeLines.h"
#include "Game/Lobby/Public/ZvkVoteNotices.h"
#include "Game/RaceOverlay/Widgets/ZvkLagometer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// What the overlay reads of the race and asks of it: the pawn, its lobby
// client and the preferences. The overlay holds it weakly; when it is gone
// every panel hides.
class IZvkRaceOverlayHost
{
public:
    virtual ~IZvkRaceOverlayHost() = default;

    // Monotonic seconds, the clock lobby times and log lines are stamped with.
    virtual double Now() const = 0;
    // Null while offline.
    virtual const FZvkLobbyVotes* GetVotes() const = 0;
    virtual const FZvkVoteNotices* GetVoteAnswers() const = 0;
    virtual const std::vector<FZvkChatLine>& GetChatLog() const = 0;
    virtual const std::vector<FZvkFinishFeedEntry>& GetFinishFeed() const = 0;
    virtual bool IsChatLineBlocked(const FZvkChatLine& Line) const = 0;

    virtual bool IsFrontEndOpen() const = 0;
    virtual bool IsConsoleOpen() const = 0;
    virtual bool IsChatOpen() const = 0;
    // Open chat is the one-line field, not the chat window.
    virtual bool IsQuickChat() const = 0;
    virtual bool IsMapVoteVisible() const = 0;
    virtual bool HasDemoControls() const = 0;
    // 0 to 1 while a course downloads; -1 when none does.
    virtual double GetDownloadProgress() const = 0;
    virtual std::string GetDownloadStatusText() const = 0;
    // Null unless connected with statistics to show.
    virtual const FZvkLagometerSamples* GetNetStats() = 0;
    virtual std::string GetNetReadout() const = 0;
    virtual bool ShowsFrameRate() const = 0;
    virtual int32_t GetSpeedometerLayout() const = 0;

    // The public channels the server offers, in the order TAB visits them.
    virtual std::vector<int32_t> ListChatChannels() const = 0;
    virtual int32_t GetChatChannel() const = 0;
    virtual void SetPublicChatChannel(int32_t Channel) = 0;
    virtual void CloseChat() = 0;
};

namespace hv
{
class Widget;
}

// The chat window's side of the chat bridge: its entry, popup, log list,
// selection and private channel. The window itself belongs to the chat.
class IZvkOverlayChatWindow
{
public:
    virtual ~IZvkOverlayChatWindow() = default;

    // The quick field's entry or the window's; null while it is not built.
    virtual std::shared_ptr<hv::Widget> GetEntry(bool bQuick) const = 0;
    // A click at this screen point lands in the open popup.
    virtual bool PopupContains(float ScreenX, float ScreenY) const = 0;
    // Closes the open popup; the input goes back to its entry.
    virtual void ClosePopup() = 0;
    // The popup (emoji picker) takes a key first; true when it used it.
    virtual bool HandlePopupKey(const std::string& Key) = 0;
    // The popup holds the input: the overlay leaves keys and wheel alone.
    virtual bool IsPopupOpen() const = 0;
    // Rows the log list shows now; -1 without a log list.
    virtual int32_t CountVisibleLogRows() const = 0;
    virtual int32_t CountSelectedLines() const = 0;
    virtual bool EntryHasSelectedText() const = 0;
    virtual void CopySelection() = 0;
    virtual bool CanUsePrivateChat() const = 0;
    virtual bool IsPrivateMode() const = 0;
    // Into or out of the private channel.
    virtual void SetChatChannel(int32_t Channel) = 0;
    // From the quick field to the window, its text carried over.
    virtual void OpenWindow() = 0;
    virtual void RebuildRows() = 0;
};

// No chat window yet: no popup, no log list, no selection, no private
// channel; the quick field stays where it is.
class FZvkNullOverlayChatWindow final : public IZvkOverlayChatWindow
{
public:
    std::shared_ptr<hv::Widget> GetEntry(bool) const override { return nullptr; }
    bool PopupContains(float, float) const override { return false; }
    void ClosePopup() override {}
    bool HandlePopupKey(const std::string&) override { return false; }
    bool IsPopupOpen() const override { return false; }
    int32_t CountVisibleLogRows() const override { return -1; }
    int32_t CountSelectedLines() const override { return 0; }
    bool EntryHasSelectedText() const override { return false; }
    void CopySelection() override {}
    bool CanUsePrivateChat() const override { return false; }
    bool IsPrivateMode() const override { return false; }
    void SetChatChannel(int32_t) override {}
    void OpenWindow() override {}
    void RebuildRows() override {}
};
