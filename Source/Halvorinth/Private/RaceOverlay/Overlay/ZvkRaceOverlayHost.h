#pragma once

#include "Game/Console/Public/ZvkChatLine.h"
#include "Game/Lobby/Public/ZvkLobbyVotes.h"
#include "Game/Lobby/Public/ZvkNoticeLines.h"
#include "Game/Lobby/Public/ZvkVoteLines.h"
#include "Game/RaceOverlay/Public/ZvkOverlayChatWindow.h"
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

    // What the desktop's chat and console windows ask of the race.
    // Opens the chat window, or switches an open quick chat to it.
    virtual void OpenChatWindow() = 0;
    virtual void ToggleConsole() = 0;
    virtual void CloseConsole() = 0;
    virtual void CloseFrontEnd() = 0;
    // The first key bound to open the chat window; empty when none is.
    virtual std::string GetChatKeyHint() const = 0;
};
