#pragma once

#include "Game/Desktop/Public/ZvkWindowRecordHint.h"
#include "Game/RaceOverlay/ChatBridge/ZvkOverlayChatBridge.h"
#include "Game/RaceOverlay/Overlay/ZvkRaceOverlayHost.h"
#include "Game/RaceOverlay/Public/Slots/ZvkRaceOverlayLayer.h"
#include "Game/RaceOverlay/Readouts/ZvkOverlayVotes.h"
#include "Platform/Public/Services/ZvkJson.h"
#include "Platform/Ui/Core/ZvkWeakPeek.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class FZvkBoardModel;
class FZvkRecordsLookup;
class IZvkRecordsLink;
class IZvkBoardHost;
class SZvkChatStack;
class SZvkWindowLayer;
class SZvkScoreboard;
class FZvkWindowManager;
struct FZvkDesktopPoint;
namespace hv
{
class SizeBox;
}

// The layer over the race: the finish feed, the download panel, the frame
// rate and map clock, the lagometer, the server's notices with the
// course-change countdown and the called vote, and the chat's lines. It has
// no model of its own: every panel reads the host through getters, and the
// rows that come and go are rebuilt when their source changes.
class SZvkRaceOverlay final : public hv::Overlay, public IZvkRaceOverlayLayer
{
public:
    // Without a board host the board's calls do nothing.
    static std::shared_ptr<SZvkRaceOverlay> Make(std::weak_ptr<IZvkRaceOverlayHost> Host,
                                                 std::shared_ptr<IZvkOverlayChatWindow> ChatWindow = nullptr,
                                                 std::shared_ptr<IZvkBoardHost> BoardHost = nullptr);

    bool IsPresent() const override { return true; }
    bool IsBoardShown() const override;
    void SetBoardShown(bool bShown) override;
    bool IsBoardPointerMode() const override;
    void SetBoardPointerMode(bool bOn) override;
    bool HasBoardSelection() const override;
    // B comes here: the browsed board's category, else the pawn's switch.
    bool TakesBoardKey() const override { return BoardModel != nullptr; }
    bool IsChatHidden() const override;
    void JoinSelectedRacer() override;
    void HandleBoardKey(std::string_view Key) override;
    void ScrollBoard(int32_t Steps) override;
    // Null without a board host.
    FZvkBoardModel* GetBoardModel() const { return BoardModel.get(); }
    const FZvkRecordsLookup* GetRecordsLookup() const { return RecordsLookup.get(); }
    // The game server answered a records request.
    void HandleRecordsReply(const hv::FZvkJson& Reply);
    ~SZvkRaceOverlay() override;
    void ScrollChatLog(int32_t Lines) override;
    // Follows the race's chat flags: the quick field or the chat window
    // opens and takes the keys, or both close; the desktop's chat window and
    // console record show as the flags say.
    void SyncChatWindows() override;
    void BuildDesktopChatWindows(const std::shared_ptr<FZvkWindowManager>& Manager) override;
    // 860 x 488, or less while the map vote shows: between the vote's panel
    // and the taskbar.
    FZvkDesktopPoint GetChatWindowSize() const;
    // Only the chat window moves: above the taskbar, unless a saved place
    // is kept (the map vote's place wins over a saved one).
    void PlaceChatWindow(const std::string& Id);
    // The desktop's own window events, back into the race's chat and console.
    void OnDesktopWindowShown(const std::string& Id);
    void OnDesktopWindowHidden(const std::string& Id);
    void OnDesktopWindowFocused(const std::string& Id);
    // The quick chat became the chat window: the text goes with it.
    void OpenChatWindow();
    // After the race closed the chat: entries emptied, the view at the newest line.
    void CloseChat();
    // The layer the chat window stands on, over the race's panels.
    const std::shared_ptr<SZvkWindowLayer>& GetWindowLayer() const { return WindowLayer; }
    static constexpr const char* ChatWindowId = "Win.Chat";
    static constexpr const char* ConsoleWindowId = "Game.Console";

    std::shared_ptr<hv::Widget> GetWidget() override { return shared_from_this(); }
    void Step(double Now, float DeltaSeconds) override;
    void Detach() override
    {
        OwnedHost.reset();
        Host.reset();
    }
    // Keeps the host alive until Detach; the getters still hold it weakly.
    void OwnHost(std::shared_ptr<IZvkRaceOverlayHost> InHost) { OwnedHost = std::move(InHost); }

    // The chat log changed: the server notices and the chat's lines again.
    void RefreshChat();
    // Chat opened or changed surface: the view follows the newest line and,
    // on the next frame, the entry takes the keyboard.
    void FocusChatEntry();
    // A finish was reported: the feed again from the pawn's list.
    void AddFinishFeedEntry();
    // The host's clock for the feeds' rows.
    std::function<double()> HostClock() const;
    // The host's clock as read first in the interface's frame under way:
    // every timed row asks it in each pass, and one frame shows one moment.
    // Outside a frame, read afresh.
    double FrameClock(const IZvkRaceOverlayHost& Source) const;

    double GetMapClockSeconds() const;
    const FZvkOverlayChatBridge& GetChatBridge() const { return Bridge; }

    // Rules of the panels' getters that are not handed the host; each is
    // false (or empty) once the host is gone. Asked many times a frame,
    // they peek at the host.
    FZvkOverlayVoteReading ReadVotes() const;
    bool AreChatLinesShown() const;
    // -1 while the overlay's size is not known yet: no limit.
    float ChatLinesHeight() const;
    std::shared_ptr<IZvkRaceOverlayHost> LockHost() const { return Host.lock(); }
    // The host for the panels' getters, asked many times a frame, without
    // taking a share of it: they run on the game thread, the one that could
    // let it go. Null once it is gone or detached.
    IZvkRaceOverlayHost* PeekHost() const { return HostPeek.Get(); }
    const std::string& GetFpsText() const { return FpsText; }
    const std::string& GetNetReadoutText() const { return NetReadoutText; }

    hv::Reply OnPreviewKeyDown(const hv::UiGeometry& Geometry, const hv::KeyEvent& Event) override;
    hv::Reply OnMouseWheel(const hv::UiGeometry& Geometry, const hv::PointerEvent& Event) override;
    // A click anywhere on the overlay while chat is open keeps the entry typing.
    hv::Reply OnMouseButtonDown(const hv::UiGeometry& Geometry, const hv::PointerEvent& Event) override;
    // Focus that falls to nothing, or to the overlay itself, goes back to
    // the entry a frame later; focus moved to another window stays there.
    void OnFocusPathChanged(bool bOnPath, hv::FocusCause Cause) override;

private:
    SZvkRaceOverlay();
    void Construct(std::weak_ptr<IZvkRaceOverlayHost> InHost, std::shared_ptr<IZvkOverlayChatWindow> InChatWindow);
    void BuildBoard(std::shared_ptr<IZvkBoardHost> InBoardHost);
    // Live: the host while the step holds a share of it, null once it is gone.
    void StepBoard(IZvkRaceOverlayHost* Live);
    std::shared_ptr<hv::Widget> BuildCanvas();
    std::shared_ptr<hv::Widget> BuildTopRightColumn();
    std::shared_ptr<hv::Widget> BuildLeftColumn();
    std::shared_ptr<hv::Widget> BuildDownloadPanel();
    void PlaceBoundSlots(const IZvkRaceOverlayHost* Live);
    // Live: the host, which the caller holds a share of for the whole call.
    void FollowSources(IZvkRaceOverlayHost& Live);
    void SyncChatWindowsOf(IZvkRaceOverlayHost& Live);
    // Both windows with the flags; States: the windows' states revision the
    // step found, before anything it does moves it.
    void ReconcileWindows(IZvkRaceOverlayHost& Live, bool bWantChat, uint64_t States);
    std::shared_ptr<hv::Widget> TargetEntry() const;
    // Runs Apply on the next frame, once; Slate-like focus is never moved
    // inside the event that asks for it.
    void NextFrame(std::function<void(SZvkRaceOverlay&)> Apply);
    void FocusNextFrame();
    void FollowChatFlags(const IZvkRaceOverlayHost& Live);
    // False when the desktop holds no window Id; Hint: where its record
    // was last found.
    bool ReconcileWindow(FZvkWindowManager& Manager, const std::string& Id, FZvkWindowRecordHint& Hint, bool bWanted);
    std::shared_ptr<hv::Widget> BuildQuickChatBox();
    // "ChatLines" names the chat window's log while the window stands, else
    // the overlay's own lines.
    void PlaceChatLinesTag(bool bInWindow);


    std::weak_ptr<IZvkRaceOverlayHost> Host;
    hv::WeakPeek<IZvkRaceOverlayHost> HostPeek;
    std::shared_ptr<IZvkRaceOverlayHost> OwnedHost;
    std::shared_ptr<IZvkOverlayChatWindow> ChatWindow;
    FZvkOverlayChatBridge Bridge;
    std::shared_ptr<hv::VerticalBox> FinishFeedBox;
    std::shared_ptr<hv::VerticalBox> ServerNoticesBox;
    std::shared_ptr<SZvkChatStack> ChatStack;
    std::shared_ptr<hv::SizeBox> ChatBox;
    std::shared_ptr<hv::Overlay> Canvas;
    std::shared_ptr<IZvkBoardHost> BoardHost;
    std::shared_ptr<FZvkBoardModel> BoardModel;
    std::shared_ptr<SZvkScoreboard> Scoreboard;
    std::unique_ptr<IZvkRecordsLink> RecordsLink;
    std::unique_ptr<FZvkRecordsLookup> RecordsLookup;
    std::string SeenRacedKey;
    uint64_t SeenRosterSignature = 0;

    // The frame FrameClock last read the host's clock in, and what it read.
    mutable const hv::UiApp* ClockApp = nullptr;
    mutable uint64_t ClockFrame = 0;
    mutable double ClockSeconds = 0.0;

    std::string FpsText;
    std::string NetReadoutText;
    double NextFpsUpdate = 0.0;
    double NextNetUpdate = 0.0;
    double SmoothedFps = 0.0;

    // What the rows were last built from.
    size_t SeenLogSize = 0;
    uint64_t SeenLogSequence = 0;
    std::vector<FZvkFinishFeedEntry> SeenFeed;
    bool bSeenChatOpen = false;
    bool bSeenQuickChat = false;
    bool bRefocusPending = false;

    // The chat flags as the surfaces last followed them.
    bool bFollowedChatOpen = false;
    bool bFollowedQuickChat = false;
    std::weak_ptr<FZvkWindowManager> WindowManager;
    hv::WeakPeek<FZvkWindowManager> WindowManagerPeek;
    // While SyncChatWindows shows or hides a window its events are ours.
    bool bSyncing = false;
    // Where the chat and console windows' records were last found.
    FZvkWindowRecordHint ChatWindowHint;
    FZvkWindowRecordHint ConsoleWindowHint;
    // The windows' states and the flags the windows were last reconciled
    // with (0: never), and whether the chat window's record stood then.
    uint64_t ReconciledStates = 0;
    bool bReconciledWantChat = false;
    bool bReconciledWantConsole = false;
    bool bChatWindowStands = false;
    std::shared_ptr<hv::Widget> ConsoleLayer;
    std::shared_ptr<SZvkWindowLayer> WindowLayer;
};
