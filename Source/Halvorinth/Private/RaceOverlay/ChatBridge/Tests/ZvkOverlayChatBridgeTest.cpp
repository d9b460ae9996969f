/*
 * Feeds keys, wheel turns, clicks and frames to the race overlay and checks what its chat handling
 * makes of them: the scroll offset, the channel, the closes and the keyboard focus. A fake chat
 * window supplies the state the overlay asks for and records the calls it gets back, while the
 * fake host holds the log and the chat flags. The tests change those fields directly, then step
 * the overlay where a change has to be noticed between events, as with new log lines or chat
 * closing.
 */
#include "Game/RaceOverlay/Public/Tests/ZvkOverlayFakeHost.h"

#include "Platform/Ui/Controls/ZvkEditableText.h"
#include "Platform/Ui/Core/ZvkUiApp.h"

#include <gtest/gtest.h>

namespace
{
// The chat window's side as a test sets it.
struct FFakeChatWindow final : IZvkOverlayChatWindow
{
    // The page keys move by a fixed 5 lines at -1, which is not the same as 0 rows, where they
    // move by 1.
    int32_t VisibleRows = -1;
    bool bPrivateOffered = false;
    bool bPrivate = false;
    bool bPopup = false;
    int32_t Selected = 0;
    int32_t Copies = 0;
    int32_t WindowOpened = 0;
    std::vector<int32_t> ChannelsSet;
    // Null until a test sets it, and handed out for quick chat alone, so the window form of the
    // chat has no entry to focus here.
    std::shared_ptr<hv::Widget> QuickEntry;
    int32_t PopupsClosed = 0;

    std::shared_ptr<hv::Widget> GetEntry(bool bQuick) const override { return bQuick ? QuickEntry : nullptr; }
    // Everything below y 1000 counts as the popup, whatever the x: a click at 1050 is inside, one
    // at 500 outside.
    bool PopupContains(float, float ScreenY) const override { return ScreenY > 1000.0f; }
    void ClosePopup() override
    {
        ++PopupsClosed;
        bPopup = false;
    }

    bool HandlePopupKey(const std::string&) override { return false; }
    bool IsPopupOpen() const override { return bPopup; }
    int32_t CountVisibleLogRows() const override { return VisibleRows; }
    int32_t CountSelectedLines() const override { return Selected; }
    bool EntryHasSelectedText() const override { return false; }
    void CopySelection() override { ++Copies; }
    bool CanUsePrivateChat() const override { return bPrivateOffered; }
    bool IsPrivateMode() const override { return bPrivate; }
    void SetChatChannel(int32_t Channel) override
    {
        ChannelsSet.push_back(Channel);
        // Channel 3 is the private one, and any other number leaves private mode. The host is not
        // told, so a test that needs its channel to follow must set it.
        bPrivate = Channel == 3;
    }
    void OpenWindow() override { ++WindowOpened; }
    void RebuildRows() override {}
    std::shared_ptr<hv::Widget> GetBody() const override { return nullptr; }
    std::shared_ptr<hv::Widget> GetQuickField() const override { return nullptr; }
    std::string GetStatusText() const override { return std::string(); }
    std::string GetHintText() const override { return std::string(); }
    int32_t GetScrollBack() const override { return 0; }
    int32_t GetShownLineCount() const override { return 0; }
    void TakeQuickText() override {}
    void ClearEntries() override {}
};

hv::PointerEvent ClickAt(float X, float Y)
{
    hv::PointerEvent Event;
    Event.ScreenPosition = {X, Y};
    Event.Button = "LeftMouseButton";
    return Event;
}

struct FBridgeRig
{
    std::shared_ptr<FFakeChatWindow> Window = std::make_shared<FFakeChatWindow>();
    // Must stay below Window: members are built in declaration order, and the rig is given the
    // pointer.
    FZvkOverlayRig Rig{Window};

    explicit FBridgeRig(int32_t Lines, bool bQuick = false)
    {
        // Lines go in oldest first with a falling third value: of 40 lines the first gets 100 and
        // the last 61, all above the 0 of a line said later.
        for (int32_t Index = 0; Index < Lines; ++Index)
            Rig.Host->Say("Racer", "line " + std::to_string(Index), 100.0 - Index);
        Rig.Host->bChat = true;
        Rig.Host->bQuick = bQuick;
        Rig.Update();
    }
    int32_t Offset() const { return Rig.Overlay->GetChatBridge().GetScrollOffset(); }
    bool Press(const std::string& Key, hv::ModifierKeys Modifiers = {}, bool bRepeat = false)
    {
        // Calls the overlay's handler directly, so the result is the overlay's own answer and not
        // that of another widget.
        return Rig.Overlay->OnPreviewKeyDown({}, hv::KeyEvent{Key, Modifiers, bRepeat}).IsHandled();
    }
    bool Wheel(float Delta)
    {
        hv::PointerEvent Event;
        Event.WheelDelta = Delta;
        return Rig.Overlay->OnMouseWheel({}, Event).IsHandled();
    }
};
}

TEST(OverlayChatBridge, AScrolledBackViewKeepsItsLineWhenNewOnesArrive)
{
    FBridgeRig Bridge(40);
    Bridge.Rig.Overlay->ScrollChatLog(10);
    EXPECT_EQ(Bridge.Offset(), 10);
    Bridge.Rig.Host->Say("Racer", "a new line", 0.0);
    Bridge.Rig.Update();
    // The offset counts back from the newest line, so one more line at the bottom has to raise it
    // from 10 to 11 for the same text to stay in place.
    EXPECT_EQ(Bridge.Offset(), 11);
    EXPECT_EQ(Bridge.Rig.Overlay->GetChatBridge().GetShownLineCount(), 41);

    // The anchored line leaves the log: the view goes to the oldest line.
    Bridge.Rig.Host->Log.erase(Bridge.Rig.Host->Log.begin(), Bridge.Rig.Host->Log.begin() + 35);
    Bridge.Rig.Update();
    // 41 lines less 35 leaves 6, and the oldest of 6 is 5 back from the newest.
    EXPECT_EQ(Bridge.Offset(), 5);
    // Zero is a jump to the newest line, not a move by nothing.
    Bridge.Rig.Overlay->ScrollChatLog(0);
    EXPECT_EQ(Bridge.Offset(), 0);
}

TEST(OverlayChatBridge, ScrollingStopsAtTheOldestLine)
{
    FBridgeRig Thirty(30);
    Thirty.Rig.Overlay->ScrollChatLog(100);
    // The limit is one less than the line count, which keeps the oldest line in view.
    EXPECT_EQ(Thirty.Offset(), 29);
    Thirty.Rig.Overlay->ScrollChatLog(-100);
    EXPECT_EQ(Thirty.Offset(), 0);
    FBridgeRig None(0);
    None.Rig.Overlay->ScrollChatLog(100);
    // With an empty log that limit would be -1; the offset still stays at 0.
    EXPECT_EQ(None.Offset(), 0);
    // Closed chat follows the newest line.
    Thirty.Rig.Overlay->ScrollChatLog(5);
    Thirty.Rig.Host->bChat = false;
    Thirty.Rig.Update();
    EXPECT_EQ(Thirty.Offset(), 0);
}

TEST(OverlayChatBridge, PageKeysScrollByTheRowsTheLogShows)
{
    struct FCase
    {
        int32_t VisibleRows;
        int32_t Page;
    };
    // A page is one row less than the log shows, and at least one line: 12 rows give 11, while 1
    // and 0 both give 1.
    for (const FCase Case : {FCase{12, 11}, FCase{1, 1}, FCase{0, 1}, FCase{-1, 5}})
    {
        FBridgeRig Bridge(50);
        Bridge.Window->VisibleRows = Case.VisibleRows;
        EXPECT_TRUE(Bridge.Press("PageUp"));
        EXPECT_EQ(Bridge.Offset(), Case.Page) << Case.VisibleRows;
        // Two pages up and one down must end one page up. With 12 rows that is 11, 22, 11, well
        // short of the limit of 49, so clamping cannot hide a wrong step.
        EXPECT_TRUE(Bridge.Press("PageUp"));
        EXPECT_TRUE(Bridge.Press("PageDown"));
        EXPECT_EQ(Bridge.Offset(), Case.Page) << Case.VisibleRows;
        EXPECT_TRUE(Bridge.Press("End"));
        EXPECT_EQ(Bridge.Offset(), 0);
    }
    // In the private channel the keys are not the log's.
    FBridgeRig Private(50);
    // No update follows, so the mode has to be read when the key or wheel arrives.
    Private.Window->bPrivate = true;
    EXPECT_FALSE(Private.Press("PageUp"));
    EXPECT_FALSE(Private.Wheel(1.0f));
    EXPECT_EQ(Private.Offset(), 0);
}

TEST(OverlayChatBridge, TabVisitsTheOfferedChannelsOncePerPress)
{
    FBridgeRig ServerOnly(3);
    EXPECT_TRUE(ServerOnly.Press("Tab"));
    EXPECT_EQ(ServerOnly.Rig.Host->Channel, 1);
    // Tab is handled even with nowhere else to go, and the window is not asked to switch.
    EXPECT_TRUE(ServerOnly.Window->ChannelsSet.empty());

    FBridgeRig Bridge(3);
    Bridge.Rig.Host->Channels = {0, 1};
    Bridge.Window->bPrivateOffered = true;
    // Server, then private, then global, then server again.
    EXPECT_TRUE(Bridge.Press("Tab"));
    EXPECT_TRUE(Bridge.Window->bPrivate);
    EXPECT_TRUE(Bridge.Press("Tab"));
    EXPECT_FALSE(Bridge.Window->bPrivate);
    EXPECT_EQ(Bridge.Window->ChannelsSet, (std::vector<int32_t>{3, 0}));
    // The window recorded the switch to 0 without passing it on, so the host is moved by hand; the
    // next Tab then starts from global.
    Bridge.Rig.Host->Channel = 0;
    EXPECT_TRUE(Bridge.Press("Tab"));
    EXPECT_EQ(Bridge.Rig.Host->Channel, 1);
    // A held key repeats: handled, and the channel stays.
    EXPECT_TRUE(Bridge.Press("Tab", {}, true));
    EXPECT_EQ(Bridge.Rig.Host->Channel, 1);
    // Still two: the step from global to server went to the host and not through the window.
    EXPECT_EQ(Bridge.Window->ChannelsSet.size(), 2u);
}

TEST(OverlayChatBridge, QuickChatKeepsItsKeysButTakesTheWheelAndEscapeCloses)
{
    FBridgeRig Quick(20, true);
    EXPECT_TRUE(Quick.Wheel(1.0f));
    // The wheel is taken though the view does not move.
    EXPECT_EQ(Quick.Offset(), 0);
    EXPECT_FALSE(Quick.Press("PageDown"));
    EXPECT_FALSE(Quick.Press("C", {false, true, false}));
    EXPECT_TRUE(Quick.Press("PageUp"));
    // In quick chat PageUp asks for the chat window instead of scrolling. The fake just counts the
    // request, so the chat is still quick when Escape comes.
    EXPECT_EQ(Quick.Window->WindowOpened, 1);
    EXPECT_TRUE(Quick.Press("Escape"));
    EXPECT_EQ(Quick.Rig.Host->ClosedChats, 1);
    // Closed, nothing is the chat's.
    EXPECT_FALSE(Quick.Press("Tab"));
    EXPECT_FALSE(Quick.Wheel(1.0f));

    FBridgeRig Window(20);
    EXPECT_TRUE(Window.Wheel(1.0f));
    // One wheel step is 3 lines.
    EXPECT_EQ(Window.Offset(), 3);
    EXPECT_TRUE(Window.Wheel(-1.0f));
    EXPECT_EQ(Window.Offset(), 0);
    // A delta this close to zero is no turn at all and is left unhandled.
    EXPECT_FALSE(Window.Wheel(1e-9f));
    // Ctrl+C copies only with lines selected, and never with Alt.
    EXPECT_FALSE(Window.Press("C", {false, true, false}));
    Window.Window->Selected = 2;
    EXPECT_FALSE(Window.Press("C", {false, true, true}));
    EXPECT_TRUE(Window.Press("C", {false, true, false}));
    EXPECT_EQ(Window.Window->Copies, 1);
    Window.Window->bPopup = true;
    EXPECT_FALSE(Window.Press("Tab"));
    EXPECT_FALSE(Window.Wheel(1.0f));
}

TEST(OverlayChatBridge, AdminLoginLinesAreKnownOnceTheSpaceAfterLoginIsTyped)
{
    struct FCase
    {
        const char* Text;
        bool bLogin;
    };
    // Case, leading blanks and repeated blanks don't matter, and a tab serves as a space. The
    // blank after the second word decides: "/admin login " matches with nothing typed behind it,
    // "/admin login" does not.
    const FCase Cases[] = {
        {"/admin login secret", true}, {"/ADMIN Login secret", true}, {"  /admin   login  x", true}, {"/admin login ", true},
        {"/admin login", false},       {"/admin", false},             {"/admin logout x", false},  {"admin login x", false},
        {"", false},                   {"/admin\tlogin\t", true},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(ZvkIsAdminLoginLine(Case.Text), Case.bLogin) << Case.Text;
}

TEST(OverlayChatBridge, TheEntryTakesTheKeyboardOnTheFrameAfterChatOpensAndGetsItBack)
{
    FBridgeRig Bridge(3);
    // The rig starts with chat open, so it is closed and stepped once to make the later opening a
    // real change.
    Bridge.Rig.Host->bChat = false;
    Bridge.Rig.Update();
    auto Entry = hv::MakeWidget<hv::EditableText>();
    Entry->Tag = "QuickEntry";
    Bridge.Window->QuickEntry = Entry;
    Bridge.Rig.Overlay->AddSlot(Entry).Align(hv::HAlign::Left, hv::VAlign::Bottom);
    hv::UiApp& App = Bridge.Rig.Driver.GetApp();

    Bridge.Rig.Host->bChat = Bridge.Rig.Host->bQuick = true;
    // Steps the overlay without a driver frame, which leaves the focus request pending long enough
    // to be checked.
    Bridge.Rig.Overlay->Step(Bridge.Rig.Host->Time, 1.0f / 60.0f);
    EXPECT_NE(App.GetFocusedWidget(), Entry) << "never inside the step that asks for it";
    Bridge.Rig.Driver.Frame();
    EXPECT_EQ(App.GetFocusedWidget(), Entry);

    // Focus that falls to nothing comes back a frame later.
    App.SetKeyboardFocus(nullptr);
    EXPECT_EQ(App.GetFocusedWidget(), nullptr);
    Bridge.Rig.Driver.Frame();
    EXPECT_EQ(App.GetFocusedWidget(), Entry);

    // A click on the race keeps the entry; with the popup open it closes it,
    // and a click inside the popup is the popup's.
    App.SetKeyboardFocus(Bridge.Rig.Overlay);
    Bridge.Rig.Driver.Frame();
    EXPECT_TRUE(Bridge.Rig.Driver.ClickAt({900.0f, 500.0f}));
    EXPECT_EQ(App.GetFocusedWidget(), Entry);
    Bridge.Window->bPopup = true;
    EXPECT_FALSE(Bridge.Rig.Overlay->OnMouseButtonDown({}, ClickAt(900.0f, 1050.0f)).IsHandled());
    EXPECT_TRUE(Bridge.Rig.Overlay->OnMouseButtonDown({}, ClickAt(900.0f, 500.0f)).IsHandled());
    // One close from two clicks: the click at 1050 left the popup open.
    EXPECT_EQ(Bridge.Window->PopupsClosed, 1);

    // Closed chat leaves the focus where it goes.
    Bridge.Rig.Host->bChat = false;
    // The overlay has to see the chat closed before focus is dropped, or the next frame could hand
    // it back to the entry.
    Bridge.Rig.Update();
    App.SetKeyboardFocus(nullptr);
    Bridge.Rig.Driver.Frame();
    EXPECT_EQ(App.GetFocusedWidget(), nullptr);
    EXPECT_FALSE(Bridge.Rig.Overlay->OnMouseButtonDown({}, ClickAt(900.0f, 500.0f)).IsHandled());
}
