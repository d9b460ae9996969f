// The overlay's two chat surfaces as the race's chat flags choose them: the
// quick field under the chat lines, and the desktop's chat window with the
// console's task button beside it.
#include "Game/Desktop/Public/ZvkWindowLayer.h"
#include "Game/Desktop/Public/ZvkWindowManager.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Game/Profile/Public/UiSettings/ZvkUiSettings.h"
#include "Game/Profile/Public/ZvkUiColorMath.h"
#include "Game/RaceOverlay/Overlay/ZvkRaceOverlay.h"
#include "Game/RaceOverlay/Widgets/ZvkChatStack.h"
#include "Platform/Ui/Controls/ZvkTextBlock.h"
#include "Platform/Ui/Core/ZvkUiApp.h"
#include "Platform/Ui/Core/ZvkWeakPeek.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace
{
constexpr double ChatWidth = 860.0;
constexpr double ChatHeight = 488.0;
constexpr double ChatLeft = 24.0;
// The taskbar and the gap above it.
constexpr double TaskbarGap = 92.0;
// Lower bound of the chat window's height during a map vote, even where the room under the vote's
// panel is smaller.
constexpr double SmallestVoteHeight = 200.0;

using FWeakSelf = std::weak_ptr<SZvkRaceOverlay>;

// A getter over the overlay, Empty once it is gone. Asked every frame, it
// looks at the overlay without taking a share of it and calls Get inline.
template <class T, class FGet>
hv::Attribute<T> OverOverlay(FWeakSelf Self, T Empty, FGet Get)
{
    return hv::Attribute<T>::Bind([Peek = hv::WeakPeek<SZvkRaceOverlay>(std::move(Self)), Empty, Get] {
        SZvkRaceOverlay* Overlay = Peek.Get();
        return Overlay ? Get(*Overlay) : Empty;
    });
}

// "Room: 4 online" gives "Room". Without a colon, find returns npos and substr keeps the whole
// text.
std::string StatusBeforeColon(const std::string& Status) { return Status.substr(0, Status.find(':')); }
}

// Wraps the chat window's quick field in a box that shows itself only while chat is open in quick
// mode. It calls shared_from_this, so the overlay must already be owned by a shared_ptr; the
// constructor is too early.
std::shared_ptr<hv::Widget> SZvkRaceOverlay::BuildQuickChatBox()
{
    auto Box = hv::MakeWidget<hv::SizeBox>(ChatWindow->GetQuickField());
    Box->Tag = "QuickChatBox";
    Box->WidthOverride = 720.0f;
    // Asked in every pass of every frame.
    const hv::WeakPeek<const SZvkRaceOverlay> Self(std::static_pointer_cast<const SZvkRaceOverlay>(shared_from_this()));
    Box->VisibilityAttr = hv::Attribute<hv::Visibility>::Bind([Self] {
        const SZvkRaceOverlay* Overlay = Self.Get();
        const IZvkRaceOverlayHost* Live = Overlay ? Overlay->PeekHost() : nullptr;
        return Live && Live->IsChatOpen() && Live->IsQuickChat() ? hv::Visibility::Visible : hv::Visibility::Collapsed;
    });
    return Box;
}

void SZvkRaceOverlay::SyncChatWindows()
{
    if (const auto Live = Host.lock())
        SyncChatWindowsOf(*Live);
}

// Brings the overlay and the desktop's windows in line with the host's chat and console flags.
// Flags are followed first, then windows are reconciled, and bSyncing is held throughout: window
// events raised on the way come back through the OnDesktopWindow handlers, which return at once
// instead of writing the flags again.
void SZvkRaceOverlay::SyncChatWindowsOf(IZvkRaceOverlayHost& Live)
{
    if (bSyncing)
        return;
    bSyncing = true;
    FollowChatFlags(Live);
    // Looked at without taking a share: only reconciling, whose events may
    // let the desktop go, takes one.
    if (const FZvkWindowManager* Seen = WindowManagerPeek.Get())
    {
        // Quick chat is open chat without a window, so it asks for the window to be closed.
        const bool bWantChat = Live.IsChatOpen() && !Live.IsQuickChat();
        // The same flags over the same states call for nothing.
        const uint64_t States = Seen->GetWindowStatesRevision();
        if (States != ReconciledStates || bWantChat != bReconciledWantChat || Live.IsConsoleOpen() != bReconciledWantConsole)
            ReconcileWindows(Live, bWantChat, States);
        else if (bChatWindowStands)
            PlaceChatLinesTag(bWantChat);
    }
    bSyncing = false;
}

// Runs when the flags or the window states differ from the last pass. It records what it
// reconciled against, then lets ReconcileWindow open or close each window.
void SZvkRaceOverlay::ReconcileWindows(IZvkRaceOverlayHost& Live, bool bWantChat, uint64_t States)
{
    const std::shared_ptr<FZvkWindowManager> Manager = WindowManager.lock();
    // Their ids are made once.
    static const std::string ChatId = ChatWindowId;
    static const std::string ConsoleId = ConsoleWindowId;
    // This is the revision read before the windows are touched. If reconciling moves it, the next
    // sync sees a difference and checks the windows once more.
    ReconciledStates = States;
    bReconciledWantChat = bWantChat;
    bChatWindowStands = ReconcileWindow(*Manager, ChatId, ChatWindowHint, bWantChat);
    // Also a window the desktop closed itself gives the tag back.
    if (bChatWindowStands)
        PlaceChatLinesTag(bWantChat);
    bReconciledWantConsole = Live.IsConsoleOpen();
    ReconcileWindow(*Manager, ConsoleId, ConsoleWindowHint, bReconciledWantConsole);
}

// Each change of the flags once: opened, moved to the window, or closed.
void SZvkRaceOverlay::FollowChatFlags(const IZvkRaceOverlayHost& Live)
{
    const bool bOpen = Live.IsChatOpen();
    const bool bQuick = bOpen && Live.IsQuickChat();
    if (bOpen == bFollowedChatOpen && bQuick == bFollowedQuickChat)
        return;
    const bool bWasQuick = bFollowedChatOpen && bFollowedQuickChat;
    // The new flags are stored before acting on them, so a nested call finds nothing left to
    // follow.
    bFollowedChatOpen = bOpen;
    bFollowedQuickChat = bQuick;
    // Closed to quick or to window focuses the entry, as does window to quick. Only quick to
    // window goes through OpenChatWindow, which deals with the text already typed.
    if (!bOpen)
        CloseChat();
    else if (bWasQuick)
        OpenChatWindow();
    else
        FocusChatEntry();
}

// Moves one window towards the wanted state and returns whether the manager has a record of it,
// not whether it is showing: a closed window still returns true. Nothing happens when the window
// already stands as wanted.
bool SZvkRaceOverlay::ReconcileWindow(FZvkWindowManager& Manager, const std::string& Id, FZvkWindowRecordHint& Hint, bool bWanted)
{
    // Looked up once, through where it was last found: each window has a
    // hint of its own.
    const FZvkWindowRecord* Record = Manager.FindWindowRecord(Id, Hint);
    if (!Record)
        return false;
    // The state is copied and the record is not read again after the manager is told to move,
    // restore or close the window.
    const EZvkWindowState State = Record->State;
    // Open, or restoring (shown while its state is not yet open).
    const bool bShowing = State == EZvkWindowState::Open || Record->Shown;
    if (bWanted && !bShowing)
    {
        // Placed before it is restored, so that it appears where it belongs. For the console's id
        // PlaceChatWindow returns without moving anything.
        PlaceChatWindow(Id);
        Manager.RestoreWindow(Id, true);
    }
    else if (!bWanted && (bShowing || State == EZvkWindowState::Minimized))
        Manager.CloseWindow(Id, true, true);
    return true;
}

// Keeps the tag "ChatLines" on one of two widgets, the window's log list or the overlay's chat
// stack, so a lookup by that tag finds the lines where they are currently shown. Without both
// widgets neither tag is changed.
void SZvkRaceOverlay::PlaceChatLinesTag(bool bInWindow)
{
    // Only the tags are read and written below: nothing can let the list go.
    hv::Widget* const Log = ChatWindow->PeekLogList();
    if (!Log || !ChatStack)
        return;
    // Placed every step: written only when it moves.
    const std::string_view Named = "ChatLines";
    const std::string_view LogTag = bInWindow ? Named : std::string_view();
    const std::string_view StackTag = bInWindow ? std::string_view() : Named;
    if (Log->Tag != LogTag)
        Log->Tag = LogTag;
    if (ChatStack->Tag != StackTag)
        ChatStack->Tag = StackTag;
}

// Takes quick chat over into the window: the popup closes, the window takes the quick field's
// text, and only then is the entry focused.
void SZvkRaceOverlay::OpenChatWindow()
{
    ChatWindow->ClosePopup();
    ChatWindow->TakeQuickText();
    FocusChatEntry();
}

// Ends a chat session: entries emptied, scroll and anchor forgotten, keyboard focus released,
// lines refreshed. When FollowChatFlags calls it, the SyncChatWindows below returns at once
// because a sync is already running, and that outer sync reconciles the windows afterwards.
void SZvkRaceOverlay::CloseChat()
{
    ChatWindow->ClearEntries();
    Bridge.ResetScroll();
    // The entry that typed lets go of the keys: the race takes them back.
    if (hv::UiApp* App = GetApp())
    {
        // Focus is dropped only if one of the chat's two entries holds it; a focus that has
        // already moved elsewhere is left alone.
        const std::shared_ptr<hv::Widget> Focused = App->GetFocusedWidget();
        if (Focused && (Focused == ChatWindow->GetEntry(true) || Focused == ChatWindow->GetEntry(false)))
            App->SetKeyboardFocus(nullptr);
    }
    SyncChatWindows();
    RefreshChat();
}

// Normally the fixed size; during a map vote the height shrinks to what is left between the vote's
// panel and the taskbar. On 1920 x 1080 the scale is 1.2 and the panel ends at 696, leaving 1080 -
// 92 - 696 = 292. On 1280 x 720 only 164 would be left, so the height is 200.
FZvkDesktopPoint SZvkRaceOverlay::GetChatWindowSize() const
{
    const auto Live = Host.lock();
    if (!Live || !Live->IsMapVoteVisible())
        return {ChatWidth, ChatHeight};
    const std::shared_ptr<FZvkWindowManager> Manager = WindowManager.lock();
    const FZvkDesktopPoint Desktop = Manager ? Manager->GetDesktopSize() : FZvkDesktopPoint{1920.0, 1080.0};
    // The vote's panel ends at row 580 of the 1600 x 900 canvas, scaled to fit.
    const float Scale = std::min(static_cast<float>(Desktop.X * 0.000625), static_cast<float>(Desktop.Y * 0.0011111111111111111));
    const float Top = static_cast<float>((Desktop.Y - 900.0 * Scale) * 0.5 + 580.0 * Scale);
    const double Height = std::max(std::min(Desktop.Y - TaskbarGap - Top, ChatHeight), SmallestVoteHeight);
    return {ChatWidth, Height};
}

void SZvkRaceOverlay::PlaceChatWindow(const std::string& Id)
{
    const std::shared_ptr<FZvkWindowManager> Manager = WindowManager.lock();
    const auto Live = Host.lock();
    if (!Manager || !Live || Id != ChatWindowId || !Manager->HasWindow(Id))
        return;
    const double DesktopHeight = Manager->GetDesktopSize().Y;
    // On a desktop 1080 high this is 1080 - 92 - 488 = 500, the same top as the position the
    // window is first given. During a vote the smaller height moves it down to 696.
    const double Top = DesktopHeight - TaskbarGap - GetChatWindowSize().Y;
    // A vote overrides any position found in the settings. Otherwise the default place is used
    // only when the settings have none for this window.
    if (Live->IsMapVoteVisible())
        Manager->MoveWindow(Id, {ChatLeft, Top}, false);
    else if (!ZvkFindWindowPosition(FZvkUiSettings::Get().Current(), Id))
        Manager->MoveWindow(Id, {ChatLeft, std::max(0.0, Top)}, false);
}

// Registers the chat and console windows with the manager, both closed, and subscribes to its
// window events. While the manager it was given is alive, further calls do nothing. The getters
// and handlers hold the overlay weakly, so the manager's copies of them do not keep it alive.
void SZvkRaceOverlay::BuildDesktopChatWindows(const std::shared_ptr<FZvkWindowManager>& Manager)
{
    if (!Manager || !WindowManager.expired())
        return;
    WindowManager = Manager;
    WindowManagerPeek = hv::WeakPeek<FZvkWindowManager>(Manager);
    const FWeakSelf Self = std::static_pointer_cast<SZvkRaceOverlay>(shared_from_this());

    FZvkWindowSpec Chat;
    Chat.Id = ChatWindowId;
    Chat.Title = OverOverlay<std::string>(Self, std::string(), [](SZvkRaceOverlay& O) { return O.ChatWindow->GetStatusText(); });
    Chat.TaskbarTitle = OverOverlay<std::string>(Self, std::string(), [](SZvkRaceOverlay& O) { return StatusBeforeColon(O.ChatWindow->GetStatusText()); });
    Chat.Icon = "chat";
    Chat.TaskbarHint = OverOverlay<std::string>(Self, std::string(), [](SZvkRaceOverlay& O) {
        const auto Live = O.LockHost();
        return Live ? Live->GetChatKeyHint() : std::string();
    });
    Chat.Position = {ChatLeft, 500.0};
    Chat.Size = {ChatWidth, ChatHeight};
    // Asked live, so the window shrinks and grows back as a map vote comes and goes.
    Chat.LiveSize = OverOverlay<FZvkDesktopPoint>(Self, FZvkDesktopPoint{ChatWidth, ChatHeight}, [](SZvkRaceOverlay& O) { return O.GetChatWindowSize(); });
    Chat.Content = ChatWindow->GetBody();
    Chat.Layer = WindowLayer;
    auto Hint = ZvkMakeText(OverOverlay<std::string>(Self, std::string(), [](SZvkRaceOverlay& O) { return O.ChatWindow->GetHintText(); }), 13.0f, false,
                            "StatusText");
    Hint->Tag = "ChatHistoryStatus";
    // The hint turns cyan while the view is scrolled back.
    ZvkBindTextColor(*Hint, [Self] {
        const auto Overlay = Self.lock();
        const bool bScrolled = Overlay && Overlay->ChatWindow->GetScrollBack() > 0;
        return ZvkUiDisplayColor(FZvkUiStyle::GetColor(bScrolled ? "Cyan" : "StatusText"));
    });
    auto Count = ZvkMakeText(OverOverlay<std::string>(Self, std::string("0 lines"),
                                                      [](SZvkRaceOverlay& O) {
                                                          char Text[32];
                                                          std::snprintf(Text, sizeof Text, "%d lines", O.ChatWindow->GetShownLineCount());
                                                          return std::string(Text);
                                                      }),
                             13.0f, false, "StatusText");
    Count->Tag = "ChatLineCount";
    Chat.StatusFields = {FZvkStatusField{{}, Hint, true, "ChatStatus"}, FZvkStatusField{{}, Count, false, "ChatCount"}};
    Chat.ShowMaximize = false;
    Chat.ShowSizeGrip = false;
    Chat.TaskbarPresence = EZvkTaskbarPresence::Always;
    Chat.VisibleOnDesktop = false;
    Chat.VisibleInSession = true;
    Manager->OpenWindow(Chat, EZvkWindowState::Closed);

    // The console's record only carries its task button: its window is the
    // console's own, so the record stands on a layer nobody shows.
    auto Hidden = std::make_shared<SZvkWindowLayer>();
    ConsoleLayer = Hidden;
    FZvkWindowSpec Console;
    Console.Id = ConsoleWindowId;
    Console.Title = std::string("Console");
    Console.Icon = "term";
    Console.TaskbarHint = std::string("~");
    Console.Size = {1.0, 1.0};
    Console.Content = hv::MakeWidget<hv::SizeBox>();
    Console.Layer = Hidden;
    Console.ShowMaximize = false;
    Console.TaskbarPresence = EZvkTaskbarPresence::Always;
    Console.VisibleOnDesktop = false;
    Console.VisibleInSession = true;
    Console.AnimationTarget = EZvkAnimationTarget::None;
    Manager->OpenWindow(Console, EZvkWindowState::Closed);

    // Subscribed after both windows are registered, so events from opening them do not reach the
    // overlay. The sync at the end then applies whatever the flags already say.
    Manager->OnWindowShown.Add([Self](const std::string& Id) {
        if (const auto Overlay = Self.lock())
            Overlay->OnDesktopWindowShown(Id);
    });
    // Minimizing and closing share one handler: either way the window is off the screen and its
    // chat or console ends.
    const auto OnHidden = [Self](const std::string& Id) {
        if (const auto Overlay = Self.lock())
            Overlay->OnDesktopWindowHidden(Id);
    };
    Manager->OnWindowMinimized.Add(OnHidden);
    Manager->OnWindowClosed.Add(OnHidden);
    Manager->OnWindowFocused.Add([Self](const std::string& Id) {
        if (const auto Overlay = Self.lock())
            Overlay->OnDesktopWindowFocused(Id);
    });
    SyncChatWindows();
}

// Carries a window shown from the desktop's side back into the host's flags, then syncs. While the
// overlay itself is restoring the window, bSyncing stops it here.
void SZvkRaceOverlay::OnDesktopWindowShown(const std::string& Id)
{
    const auto Live = Host.lock();
    if (!Live || bSyncing)
        return;
    if (Id == ChatWindowId && !Live->IsChatOpen())
    {
        // An open front end is closed before chat opens, except during a map vote, where it stays.
        if (Live->IsFrontEndOpen() && !Live->IsMapVoteVisible())
            Live->CloseFrontEnd();
        Live->OpenChatWindow();
    }
    else if (Id == ChatWindowId && Live->IsQuickChat())
        Live->OpenChatWindow();
    else if (Id == ConsoleWindowId && !Live->IsConsoleOpen())
    {
        if (Live->IsFrontEndOpen())
            Live->CloseFrontEnd();
        // ToggleConsole is reached only with the console closed, so here it opens it.
        Live->ToggleConsole();
    }
    SyncChatWindows();
}

// The counterpart for windows that go away: it closes chat or console only if the host still has
// it open, then syncs.
void SZvkRaceOverlay::OnDesktopWindowHidden(const std::string& Id)
{
    const auto Live = Host.lock();
    if (!Live || bSyncing)
        return;
    if (Id == ChatWindowId && Live->IsChatOpen())
        Live->CloseChat();
    else if (Id == ConsoleWindowId && Live->IsConsoleOpen())
        Live->CloseConsole();
    SyncChatWindows();
}

void SZvkRaceOverlay::OnDesktopWindowFocused(const std::string& Id)
{
    const auto Live = Host.lock();
    hv::UiApp* App = GetApp();
    // An open popup keeps the focus; taking it for the entry would pull the keys away from the
    // popup.
    if (!Live || bSyncing || Id != ChatWindowId || !Live->IsChatOpen() || ChatWindow->IsPopupOpen())
        return;
    const std::shared_ptr<hv::Widget> Entry = ChatWindow->GetEntry(false);
    if (!Entry)
        return;
    // The overlay may have no app of its own at this point; the entry's app is then used.
    if (!App)
        App = Entry->GetApp();
    if (App && App->GetFocusedWidget() != Entry)
        App->SetKeyboardFocus(Entry, hv::FocusCause::SetDirectly);
}
