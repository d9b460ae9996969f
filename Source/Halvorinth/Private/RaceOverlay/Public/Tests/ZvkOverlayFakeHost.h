#pragma once

#include "Game/RaceOverlay/Overlay/ZvkRaceOverlay.h"
#include "Game/RaceOverlay/Public/Tests/ZvkOverlayTestSupport.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The race as a test sets it: the clock, the log, the finishes, the lobby's
// votes (null offline) and the pawn's flags.
struct FZvkOverlayFakeHost final : IZvkRaceOverlayHost
{
    double Time = 1000.0;
    const FZvkLobbyVotes* Votes = nullptr;
    FZvkVoteNotices Answers;
    std::vector<FZvkChatLine> Log;
    std::vector<FZvkFinishFeedEntry> Feed;
    std::vector<std::string> Blocked;
    bool bFrontEnd = false, bConsole = false, bChat = false, bQuick = false, bMapVote = false, bFps = false;
    double Download = -1.0;
    std::optional<FZvkLagometerSamples> Stats;
    std::string Readout = "ping 40 ms";
    int32_t Layout = 0;
    std::vector<int32_t> Channels{1};
    int32_t Channel = 1;
    int32_t ClosedChats = 0;

    // How many times the clock was read.
    mutable int32_t ClockReads = 0;

    double Now() const override
    {
        ++ClockReads;
        return Time;
    }
    const FZvkLobbyVotes* GetVotes() const override { return Votes; }
    const FZvkVoteNotices* GetVoteAnswers() const override { return &Answers; }
    const std::vector<FZvkChatLine>& GetChatLog() const override { return Log; }
    const std::vector<FZvkFinishFeedEntry>& GetFinishFeed() const override { return Feed; }
    bool IsChatLineBlocked(const FZvkChatLine& Line) const override
    {
        return std::find(Blocked.begin(), Blocked.end(), Line.Name) != Blocked.end();
    }
    bool IsFrontEndOpen() const override { return bFrontEnd; }
    bool IsConsoleOpen() const override { return bConsole; }
    bool IsChatOpen() const override { return bChat; }
    bool IsQuickChat() const override { return bQuick; }
    bool IsMapVoteVisible() const override { return bMapVote; }
    bool HasDemoControls() const override { return false; }
    double GetDownloadProgress() const override { return Download; }
    std::string GetDownloadStatusText() const override { return "hv_vector 40%"; }
    const FZvkLagometerSamples* GetNetStats() override { return Stats ? &*Stats : nullptr; }
    std::string GetNetReadout() const override { return Readout; }
    bool ShowsFrameRate() const override { return bFps; }
    int32_t GetSpeedometerLayout() const override { return Layout; }
    std::vector<int32_t> ListChatChannels() const override { return Channels; }
    int32_t GetChatChannel() const override { return Channel; }
    void SetPublicChatChannel(int32_t Next) override { Channel = Next; }
    void CloseChat() override
    {
        ++ClosedChats;
        bChat = false;
        bQuick = false;
    }
    // As the pawn answers them: the chat window opens (over the menus only
    // with the map vote), the console toggles, the menus close.
    std::vector<std::string> Asked;
    std::string ChatKey = "Enter";
    void OpenChatWindow() override
    {
        Asked.push_back("open chat window");
        if (bChat && bQuick)
            bQuick = false;
        else if (!bChat && (!bFrontEnd || bMapVote))
            bChat = true;
    }
    void ToggleConsole() override
    {
        Asked.push_back("toggle console");
        bConsole = !bConsole;
    }
    void CloseConsole() override
    {
        Asked.push_back("close console");
        bConsole = false;
    }
    void CloseFrontEnd() override
    {
        Asked.push_back("close front end");
        bFrontEnd = false;
    }
    std::string GetChatKeyHint() const override { return ChatKey; }

    // A chat line as the log keeps it, numbered.
    void Say(const std::string& Name, const std::string& Text, double Age, EZvkChatLineKind Kind = EZvkChatLineKind::Chat)
    {
        FZvkChatLine Line;
        Line.Name = Name;
        Line.Text = Text;
        Line.Time = Time - Age;
        Line.Kind = Kind;
        Line.Sequence = Log.size() + 1;
        Log.push_back(Line);
    }
};

// The overlay over a headless 1920 x 1080 view, the host kept by the test.
struct FZvkOverlayRig
{
    std::shared_ptr<FZvkOverlayFakeHost> Host = std::make_shared<FZvkOverlayFakeHost>();
    hv::UiDriver Driver;
    std::shared_ptr<SZvkRaceOverlay> Overlay;

    explicit FZvkOverlayRig(std::shared_ptr<IZvkOverlayChatWindow> Window = nullptr, std::shared_ptr<IZvkBoardHost> BoardHost = nullptr)
    {
        Overlay = SZvkRaceOverlay::Make(Host, std::move(Window), std::move(BoardHost));
        Driver.AddLayer(Overlay, 40);
        Update();
    }
    // One step of the overlay and one painted frame, as the game runs them.
    void Update()
    {
        Overlay->Step(Host->Time, 1.0f / 60.0f);
        Driver.Frame();
    }
    void Wait(double Seconds)
    {
        Host->Time += Seconds;
        Update();
    }
    // Every readable text under the tag, in tree order.
    std::string TextsUnder(const std::string& Tag) const
    {
        std::string Texts;
        std::function<void(const std::shared_ptr<hv::Widget>&)> Visit = [&](const std::shared_ptr<hv::Widget>& Widget) {
            if (!Widget)
                return;
            const std::string Own = Widget->GetReadableText();
            if (!Own.empty())
            {
                Texts += (Texts.empty() ? "" : "|") + Own;
                return;
            }
            Widget->ForEachChild(Visit);
        };
        Visit(Driver.Find(Tag));
        return Texts;
    }
};
