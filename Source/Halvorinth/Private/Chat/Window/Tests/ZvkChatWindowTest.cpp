// The chat window driven by keys and clicks on a headless widget host over
// a stand-in pawn: TAB and the tabs, Enter and Send, row clicks and Ctrl+C,
// the people column and the text limit.
#include "Game/Chat/Public/ZvkChatWindow.h"
#include "Game/Chat/Public/Tests/ZvkChatFakePawn.h"
#include "Game/Chat/Public/Tests/ZvkWidgetText.h"
#include "Game/Chat/Public/ZvkLogScrollBar.h"
#include "Game/Chat/Public/ZvkQuickChat.h"
#include "Game/Kit/Public/Slots/ZvkUiImages.h"
#include "Game/MainMenu/Public/ZvkCountryFlag.h"
#include "Game/RaceOverlay/Public/Tests/ZvkOverlayTestSupport.h"
#include "Platform/Ui/Driver/ZvkUiDriver.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>

namespace
{
class ChatWindow : public testing::Test
{
protected:
    // The pawn's channels and racers are filled in before the window is made from it. The window
    // gets a frame before it is asked to take the keyboard, and the closing frame lets each test
    // start with a settled focus.
    void SetUp() override
    {
        // Private messages are not switched on here, which is why the private tab is expected to
        // be hidden.
        Pawn->bNetworkChat = Pawn->bMapChat = true;
        Pawn->Players = {{"me", "Me", "hv_first_steps", "cpm", "", ""}, {"b", "^1Ben", "hv_first_steps", "vq3", "", ""}};
        Window = SZvkChatWindow::Make(Pawn);
        Driver.AddLayer(Window);
        Driver.Frame();
        Window->FocusEntry();
        Driver.Frame();
    }

    std::shared_ptr<FZvkChatFakePawn> Pawn = std::make_shared<FZvkChatFakePawn>();
    hv::UiDriver Driver{{1280.0f, 720.0f}};
    // Members are destroyed in reverse order, so this pointer goes first, then the driver with its
    // layer, and the fixture's hold on the pawn last.
    std::shared_ptr<SZvkChatWindow> Window;
};
}

TEST_F(ChatWindow, TabAndTheTabsChooseTheChannel)
{
    EXPECT_TRUE(Driver.IsShown("ChatGlobal"));
    EXPECT_TRUE(Driver.IsShown("ChatMap"));
    EXPECT_FALSE(Driver.IsShown("ChatPrivate")) << "no private messages here";
    EXPECT_EQ(Driver.TextOf("ChatPrefix"), "[Global]");
    Driver.PressKey("Tab");
    Driver.Frame();
    EXPECT_EQ(Driver.TextOf("ChatPrefix"), "[Server]");
    // The 2 counts the two racers that SetUp puts in the room.
    EXPECT_EQ(Window->GetState().GetStatusText(), "#server [2]: Harbour");
    ASSERT_TRUE(Driver.Click("ChatMap"));
    Driver.Frame();
    EXPECT_EQ(Window->GetState().GetChannel(), FZvkChatChannels::Map);
    // Both flags are checked because the choice is exclusive: picking the server channel has to
    // clear the global one as well as set its own.
    EXPECT_TRUE(Pawn->Choice.bMap && !Pawn->Choice.bGlobal) << "the pawn keeps the public choice";
}

TEST_F(ChatWindow, EnterAndSendHandTheLineToThePawnAndEmptyTheEntry)
{
    Driver.Type("hello there");
    Driver.PressKey("Enter");
    // Typed without focusing again, so this also checks that the entry keeps the keyboard after
    // Enter.
    Driver.Type("second");
    ASSERT_TRUE(Driver.Click("ChatSend"));
    EXPECT_EQ(Pawn->Sent, (std::vector<std::string>{"hello there", "second"}));
    EXPECT_EQ(Window->GetEntry()->GetText(), "");
    // Pasted text past the limit is cut as it comes in.
    std::string Error;
    Driver.GetApp().GetClipboard().SetText(std::string(10'000, 'x'), Error);
    // The three flags are modifiers; the middle one is Ctrl, here and in the other shortcuts.
    Driver.PressKey("V", {false, true, false});
    // 10,000 characters go in and 240 stay. The next check makes sure that what stays is the
    // pasted text and nothing else.
    EXPECT_EQ(Window->GetEntry()->GetText().size(), 240u);
    EXPECT_EQ(Window->GetEntry()->GetText().find_first_not_of('x'), std::string::npos);
}

TEST_F(ChatWindow, RowsAreClickedIntoASelectionThatCtrlCCopies)
{
    for (int Index = 1; Index <= 6; ++Index)
        Pawn->Say("^1Ben", "line " + std::to_string(Index));
    Window->Refresh();
    Driver.Frame();
    Driver.Frame();
    EXPECT_EQ(Window->GetRowWidgetsMade(), 6u);
    ASSERT_TRUE(Driver.Click("ChatLog_1"));
    // The press and release are sent by hand because they carry the Shift modifier, which extends
    // the selection from the row clicked before: rows 1 to 3, so three in all.
    Driver.GetApp().ProcessMouseButtonDown(Driver.CentreOf("ChatLog_3"), "LeftMouseButton", {true, false, false});
    Driver.GetApp().ProcessMouseButtonUp(Driver.CentreOf("ChatLog_3"), "LeftMouseButton", {true, false, false});
    EXPECT_EQ(Window->GetState().GetSelectedCount(), 3);
    // Ctrl+C is pressed with the keyboard in the entry. The entry has no selected text of its own,
    // so the key copies the rows instead.
    Window->FocusEntry();
    ASSERT_TRUE(Driver.PressKey("C", {false, true, false}));
    // The copied names have lost their colour codes, and the line break stands between rows, not
    // after the last one.
    EXPECT_EQ(Driver.GetApp().GetClipboard().GetText(), "[14:05] Ben: line 2\r\n[14:05] Ben: line 3\r\n[14:05] Ben: line 4");

    // A new line makes one row widget; the others are kept.
    Pawn->Say("Ana", "fresh");
    Window->Refresh();
    Driver.Frame();
    // The count is of widgets made since the window began: 6 from before plus 1. Remaking the
    // whole log would have brought it to 13.
    EXPECT_EQ(Window->GetRowWidgetsMade(), 7u);
    EXPECT_TRUE(Driver.IsShown("ChatLog_6"));
}

TEST_F(ChatWindow, ThePeopleColumnShowsTheRoomAndCountsItsRacers)
{
    Driver.Frame();
    EXPECT_TRUE(Driver.IsShown("ChatNickRoom"));
    EXPECT_TRUE(Driver.IsShown("ChatNick_me"));
    EXPECT_TRUE(Driver.IsShown("ChatNick_b"));
    // The room's header is a row on screen too but is not counted, so the label gives racers only.
    EXPECT_EQ(Window->GetNickRowCount(), 2);
    EXPECT_EQ(Window->GetState().GetPeopleLabel(Window->GetNickRowCount()), "People (2)");
    Driver.PressKey("Escape");
    EXPECT_FALSE(Pawn->bOpen) << "Escape closes the chat";
}

// The own room's header carries the server list's flag and its count; the
// player's row is framed, dark inside white, and shows the loadout's chips.
TEST_F(ChatWindow, ThePeopleColumnsHeaderHasItsFlagAndTheOwnRowItsFrameAndChips)
{
    Pawn->ServerCountry = "DE";
    Pawn->Players = {{"me", "Me", "hv_first_steps", "cpm", "RL+PG", ""}, {"b", "^1Ben", "hv_first_steps", "vq3", "hook", ""}};
    // The racers were replaced after SetUp had built the column, so it has to be refreshed before
    // the new chips and the flag can be found.
    Window->Refresh();
    Driver.Frame();
    Driver.Frame();
    ASSERT_TRUE(Driver.IsShown("ChatNickFlag"));
    std::shared_ptr<SZvkCountryFlag> Flag;
    // Searches the widget tree depth first. The cast's result is stored in Flag inside the
    // condition, so the first match ends the search: later calls see Flag set and do not go
    // deeper. A null widget ends its branch. It is a std::function because a plain lambda cannot
    // call itself by name.
    std::function<void(const std::shared_ptr<hv::Widget>&)> Look = [&](const std::shared_ptr<hv::Widget>& Widget)
    {
        if (!Flag && Widget && !(Flag = std::dynamic_pointer_cast<SZvkCountryFlag>(Widget)))
            Widget->ForEachChild(Look);
    };
    Look(Driver.Find("ChatNickFlag"));
    ASSERT_NE(Flag, nullptr);
    EXPECT_EQ(Flag->CountryCode.Get(), "DE");
    const hv::UiRect FlagBox = Driver.GeometryOf("ChatNickFlag");
    EXPECT_FLOAT_EQ(FlagBox.W, 18.0f);
    EXPECT_FLOAT_EQ(FlagBox.H, 11.0f);
    // The flag starts 8 pixels in from the header's left edge.
    EXPECT_FLOAT_EQ(FlagBox.X, Driver.GeometryOf("ChatNickRoom").X + 8.0f);
    EXPECT_EQ(ZvkSubtreeText(Driver.Find("ChatNickRoom")), "Harbour 2") << "the count as a bare number";

    // The own row's chips in their fixed order; a racer's loadout in the room too.
    EXPECT_TRUE(Driver.IsShown("Chip_rl"));
    EXPECT_TRUE(Driver.IsShown("Chip_pg"));
    EXPECT_TRUE(Driver.IsShown("Chip_hook"));
    EXPECT_LT(Driver.GeometryOf("Chip_rl").X, Driver.GeometryOf("Chip_pg").X);
    const hv::UiRect Own = Driver.GeometryOf("ChatNick_me");
    // The chip tags do not name their racer, so the position is what shows that this chip belongs
    // to the own row.
    EXPECT_TRUE(Own.Contains(Driver.CentreOf("Chip_rl")));

    // Inside bands in paint order: 2 px black at 60 % on top, right, bottom,
    // left, then 1 px opaque white on the same four.
    const auto Bands = [&](const hv::UiRect& Row)
    {
        // Each entry is x, y, width and height relative to the row's corner, then 1 for white or 0
        // for dark, so the same list can be compared wherever the row stands.
        std::vector<std::array<float, 5>> Found;
        for (const FZvkPaintedBox& Box : ZvkPaintedBoxes(Driver.GetApp().GetDrawList()))
        {
            // Colours are matched with a small tolerance, since they are floats that may not come
            // back exactly as written.
            const bool bDark = Box.Color.R < 0.01f && Box.Color.G < 0.01f && Box.Color.B < 0.01f && std::fabs(Box.Color.A - 0.6f) < 1e-3f;
            const bool bWhite = Box.Color.R > 0.99f && Box.Color.G > 0.99f && Box.Color.B > 0.99f && Box.Color.A > 0.99f;
            // Only boxes lying wholly inside the row count, which leaves out backgrounds larger
            // than the row and everything painted for its neighbours.
            if (Box.Kind == hv::DrawKind::Box && (bDark || bWhite) && Box.X >= Row.X && Box.Y >= Row.Y && Box.X + Box.W <= Row.Right() &&
                Box.Y + Box.H <= Row.Bottom())
                Found.push_back({Box.X - Row.X, Box.Y - Row.Y, Box.W, Box.H, bWhite ? 1.0f : 0.0f});
        }
        return Found;
    };
    const float W = Own.W;
    // With a row 21 pixels high, the dark bottom band starts at 21 - 2 = 19 and the white one at
    // 21 - 1 = 20. The right-hand bands start at W - 2 and W - 1 in the same way.
    const std::vector<std::array<float, 5>> Expected = {
        {0, 0, W, 2, 0}, {W - 2, 0, 2, 21, 0}, {0, 19, W, 2, 0}, {0, 0, 2, 21, 0},
        {0, 0, W, 1, 1}, {W - 1, 0, 1, 21, 1}, {0, 20, W, 1, 1}, {0, 0, 1, 21, 1},
    };
    EXPECT_FLOAT_EQ(Own.H, 21.0f);
    // Whole lists are compared, so a missing band, an extra one or a different paint order fails
    // too. The order matters because white painted before dark would be covered by it.
    EXPECT_EQ(Bands(Own), Expected);
    EXPECT_TRUE(Bands(Driver.GeometryOf("ChatNick_b")).empty()) << "only the own row is framed";
}

TEST_F(ChatWindow, AHugeHostileLineStaysInsideTheLog)
{
    std::string Hostile = "\xE2\x80\xAE";
    // Each turn adds 11 bytes, among them a control character and 0xFF, a byte that valid UTF-8
    // never contains. A thousand turns make about 11,000 bytes, far beyond the 320-character cut.
    for (int Index = 0; Index < 1000; ++Index)
        Hostile += "wide\x07text\xFF ";
    Pawn->Say("^1Ben", Hostile);
    Window->Refresh();
    Driver.Frame();
    Driver.Frame();
    const hv::UiRect Row = Driver.GeometryOf("ChatLog_0");
    const hv::UiRect Log = Driver.GeometryOf("ChatLogArea");
    // Half a pixel is allowed for rounding in the layout.
    EXPECT_LE(Row.W, Log.W + 0.5f) << "wrapped, not wider than the log";
    EXPECT_LE(Row.H, 400.0f) << "cut to 320 characters before it is laid out";
}

namespace
{
// Eight lines of Ben's on screen, their rows laid out.
class ChatWindowRows : public ChatWindow
{
protected:
    void SetUp() override
    {
        ChatWindow::SetUp();
        for (int Index = 1; Index <= 8; ++Index)
            Pawn->Say("Ben", "line " + std::to_string(Index));
        Window->Refresh();
        Driver.Frame();
        Driver.Frame();
    }
    // Reads the geometry of the last layout, so a frame has to run after the rows change and
    // before this is called.
    hv::UiVec Centre(int LogIndex) const { return Driver.CentreOf("ChatLog_" + std::to_string(LogIndex)); }
};
}

TEST_F(ChatWindowRows, DraggingSelectsTheRowsPassedAndAClickBesideThemEndsIt)
{
    // Both end rows belong to the selection: 1, 2, 3 and 4.
    ASSERT_TRUE(Driver.Drag(Centre(1), Centre(4), 6));
    EXPECT_EQ(Window->GetState().GetSelectedCount(), 4);
    // The selection is kept by a line's Sequence and not by its place in the log, so the index is
    // turned into a Sequence first.
    EXPECT_TRUE(Window->GetState().IsSelected(Pawn->Log[1].Sequence) && Window->GetState().IsSelected(Pawn->Log[4].Sequence));
    EXPECT_EQ(Driver.GetApp().GetFocusedWidget(), Window->GetEntry()) << "the keyboard goes back to the entry";

    // The rows stand at the log's bottom: above them is empty log.
    const hv::UiRect Log = Driver.GeometryOf("ChatLogArea");
    Driver.ClickAt({Log.X + 40.0f, Log.Y + 20.0f});
    EXPECT_EQ(Window->GetState().GetSelectedCount(), 0);
}

TEST_F(ChatWindowRows, TheRightButtonSelectsARowAndItsMenuCopies)
{
    // Rows 2 to 6 make five, and the right click lands on row 4 among them. Replacing the
    // selection would leave 1 instead of 5.
    Window->GetState().SetSelection(Pawn->Log[2].Sequence, Pawn->Log[6].Sequence);
    ASSERT_TRUE(Driver.Click("ChatLog_4", "RightMouseButton"));
    EXPECT_EQ(Window->GetState().GetSelectedCount(), 5) << "inside the selection it stays";
    ASSERT_TRUE(Window->IsLogMenuOpen());
    Driver.Frame();
    EXPECT_NE(ZvkSubtreeText(Driver.Find("ChatLogMenu.Copy")).find("Copy 5 lines"), std::string::npos) << ZvkSubtreeText(Driver.Find("ChatLogMenu.Copy"));

    // A click away closes the menu and goes no further.
    Driver.ClickAt({1250.0f, 700.0f});
    EXPECT_FALSE(Window->IsLogMenuOpen());
    ASSERT_TRUE(Driver.Click("ChatLog_0", "RightMouseButton"));
    // ChatLog_0 lies outside rows 2 to 6, so the old selection of five is dropped.
    EXPECT_EQ(Window->GetState().GetSelectedCount(), 1) << "an unselected row is taken alone";
    Driver.Frame();
    // For a single line the item carries no count, so the word "lines" has to be absent, not just
    // the number.
    const std::string OneLine = ZvkSubtreeText(Driver.Find("ChatLogMenu.Copy"));
    EXPECT_TRUE(OneLine.find("Copy") != std::string::npos && OneLine.find("lines") == std::string::npos) << OneLine;
    ASSERT_TRUE(Driver.Click("ChatLogMenu.Copy"));
    EXPECT_EQ(Driver.GetApp().GetClipboard().GetText(), "[14:05] Ben: line 1");
    EXPECT_FALSE(Window->IsLogMenuOpen());

    // Copying closed the menu, so it is opened again for its other item.
    ASSERT_TRUE(Driver.Click("ChatLog_0", "RightMouseButton"));
    Driver.Frame();
    ASSERT_TRUE(Driver.Click("ChatLogMenu.SelectAll"));
    Driver.Frame();
    EXPECT_EQ(Window->GetState().GetSelectedCount(), 8);
}

TEST_F(ChatWindowRows, CtrlCLeavesTheEntrysOwnSelectionToTheEntry)
{
    // All the rows are selected first, so a window that took Ctrl+C for itself would put eight
    // chat lines on the clipboard and fail the last check.
    Window->GetState().SelectAll();
    Driver.Type("typed words");
    ASSERT_TRUE(Driver.PressKey("A", {false, true, false}));
    ASSERT_TRUE(Window->GetEntry()->GetEditState().HasSelection());
    Driver.PressKey("C", {false, true, false});
    EXPECT_EQ(Driver.GetApp().GetClipboard().GetText(), "typed words");
}

TEST_F(ChatWindowRows, TheWheelAndPageKeysBrowseTheLog)
{
    Driver.Wheel(Centre(3), 1.0f);
    Driver.Frame();
    // One notch of the wheel goes back three lines, which hides ChatLog_5 to ChatLog_7.
    EXPECT_EQ(Window->GetState().GetScrollBack(), 3);
    EXPECT_FALSE(Driver.IsShown("ChatLog_7")) << "the newest lines are hidden, not moved";
    EXPECT_NE(Window->GetState().GetHintText().find("3 newer"), std::string::npos) << Window->GetState().GetHintText();
    // The wheel was turned over the log, but the keyboard is still in the entry; End and PageUp
    // have to reach the log from there.
    Driver.PressKey("End");
    Driver.Frame();
    EXPECT_EQ(Window->GetState().GetScrollBack(), 0);
    EXPECT_TRUE(Driver.IsShown("ChatLog_7"));
    Driver.PressKey("PageUp");
    // With eight lines the furthest step back is 8 - 1 = 7, which keeps the oldest line in view.
    EXPECT_EQ(Window->GetState().GetScrollBack(), 7) << "back to the oldest line, no further";
}

namespace
{
// The icon of the row made for the newest line.
std::string NewestRowIcon(hv::UiDriver& Driver, const FZvkChatFakePawn& Pawn)
{
    const std::shared_ptr<hv::Widget> Row = Driver.Find("ChatLog_" + std::to_string(Pawn.Log.size() - 1));
    std::string Icon;
    std::function<void(const std::shared_ptr<hv::Widget>&)> Walk = [&](const std::shared_ptr<hv::Widget>& Widget) {
        // Casting a null pointer gives null, so a missing row is harmless here; the check below is
        // what guards the call on the widget.
        if (const auto Found = std::dynamic_pointer_cast<SZvkIcon>(Widget))
            Icon = Found->GetIconName();
        if (Widget)
            Widget->ForEachChild(Walk);
    };
    Walk(Row);
    return Icon;
}
}

TEST_F(ChatWindow, PresenceLinesShowADoorAndFollowTheNameDirectly)
{
    // Each text begins with its own space because it follows the name directly, with no colon. The
    // capitals in the last case check that the wording is matched without regard to case.
    const struct
    {
        const char* Text;
        const char* Icon;
    } Cases[] = {{" left the server.", "door0"}, {" has joined the spectators.", "door1"}, {" LEFT the race.", "door0"}};
    for (const auto& Case : Cases)
    {
        // Say returns the line held by the pawn, and the flag is set on it before Refresh so that
        // the row is made with it.
        FZvkChatLine& Line = Pawn->Say("^3Ana", Case.Text, EZvkChatLineKind::Room);
        Line.bNameInText = 1;
        Window->Refresh();
        Driver.Frame();
        Driver.Frame();
        EXPECT_EQ(NewestRowIcon(Driver, *Pawn), Case.Icon) << Case.Text;
        EXPECT_NE(ZvkSubtreeText(Driver.Find("ChatLog_" + std::to_string(Pawn->Log.size() - 1))).find(std::string("Ana") + Case.Text), std::string::npos);
    }
    // The words resemble a presence line, but this one is ordinary chat from a racer, so wording
    // alone must not bring up a door.
    Pawn->Say("Ben", "left the building");
    Window->Refresh();
    Driver.Frame();
    EXPECT_EQ(NewestRowIcon(Driver, *Pawn), "") << "a chat message has no door";
}

TEST(ChatScrollBar, TheThumbStandsForTheLinesOnScreen)
{
    const struct
    {
        // The expected offset is (Shown - OnScreen - Back) / Shown, never below 0. For 40, 10 and
        // 12 that is 18 / 40 = 0.45; for a Back of 39 it would be negative and stops at 0. The
        // size is OnScreen / Shown.
        int32_t Shown, OnScreen, Back;
        FZvkScrollThumb Thumb;
    } Cases[] = {
        // 10 of 40 fit: a quarter of the track, at the bottom with the newest line.
        {40, 10, 0, {0.75f, 0.25f}},
        {40, 10, 12, {0.45f, 0.25f}},
        // Scrolled back past the oldest screenful: the thumb stops at the top.
        {40, 10, 39, {0.0f, 0.25f}},
        // Everything fits: no thumb.
        {8, 8, 0, {}},
        {0, 0, 0, {}},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(ZvkChatScrollThumb(Case.Shown, Case.OnScreen, Case.Back), Case.Thumb) << Case.Shown << " " << Case.OnScreen << " " << Case.Back;

    // An 18 x 54 bar at scale 1: 18-pixel buttons leave an 18-pixel track.
    // The quarter thumb at 0.75: top 18 + floor(13.5 + 0.5) = 32, height
    // the 10-pixel least (a quarter is 5), cut at the lower button's 36.
    int32_t Top = 0;
    int32_t Bottom = 0;
    ASSERT_TRUE(ZvkLogScrollThumbSpan(0, 54, 1.0f, {0.75f, 0.25f}, Top, Bottom));
    EXPECT_EQ(Top, 32);
    EXPECT_EQ(Bottom, 36);
    // At scale 2 on a 200-pixel bar: 36-pixel buttons, a 128-pixel track;
    // top 36 + 64 = 100, height max(20, 32) = 32.
    ASSERT_TRUE(ZvkLogScrollThumbSpan(0, 200, 2.0f, {0.5f, 0.25f}, Top, Bottom));
    EXPECT_EQ(Top, 100);
    EXPECT_EQ(Bottom, 132);
    EXPECT_FALSE(ZvkLogScrollThumbSpan(0, 54, 1.0f, {0.0f, 1.0f}, Top, Bottom)) << "everything fits";
    // The two 18-pixel buttons take 36 of the 40 pixels and leave a track of 4, so there is no
    // thumb even though the log does not fit.
    EXPECT_FALSE(ZvkLogScrollThumbSpan(0, 40, 1.0f, {0.0f, 0.5f}, Top, Bottom)) << "a track of 4 pixels or less";
}

TEST_F(ChatWindow, TheScrollBarFollowsTheLog)
{
    // 120 lines are far more than the area holds, so the bar has something to scroll.
    for (int Index = 0; Index < 120; ++Index)
        Pawn->Say("Ben", "line " + std::to_string(Index));
    Window->Refresh();
    Driver.Frame();
    Driver.Frame();
    // Known only after the rows have been laid out, hence the frames before it.
    const int32_t OnScreen = Window->GetRowsOnScreen();
    ASSERT_GT(OnScreen, 3);
    ASSERT_LT(OnScreen, 64) << "the log area holds a screenful, not every row";
    const FZvkScrollThumb Thumb = ZvkChatScrollThumb(Window->GetState().GetShownCount(), OnScreen, 0);
    // At the newest line the thumb ends where the track does. If 120 lines were shown and 20
    // fitted, the offset would be 100 / 120 and the size 20 / 120, which add up to 1.
    EXPECT_NEAR(Thumb.Offset + Thumb.Size, 1.0f, 1e-5f) << "at the bottom with the newest line";
    EXPECT_TRUE(Driver.IsShown("ChatScrollBar"));
}

namespace
{
// The quick chat beside the window, sharing its channel and recipient.
class QuickChat : public ChatWindow
{
protected:
    // The base SetUp leaves the keyboard in the window's entry, so it is moved here; otherwise
    // typed text would land in the window. Both widgets are built on one shared state, so a
    // channel set through the window also shows in the quick chat.
    void SetUp() override
    {
        ChatWindow::SetUp();
        Quick = SZvkQuickChat::Make(Window->GetSharedState());
        Driver.AddLayer(Quick, 10);
        Driver.Frame();
        Driver.GetApp().SetKeyboardFocus(Quick->GetEntry());
    }
    std::shared_ptr<SZvkQuickChat> Quick;
};
}

TEST_F(QuickChat, EnterSendsAndCloses)
{
    EXPECT_EQ(Driver.TextOf("QuickChatPrefix"), "[Global]");
    Driver.Type("gl hf");
    Driver.PressKey("Enter");
    EXPECT_EQ(Pawn->Sent, (std::vector<std::string>{"gl hf"}));
    EXPECT_FALSE(Pawn->bOpen);
    EXPECT_EQ(Quick->GetEntry()->GetText(), "");

    // Empty: closes without sending.
    Pawn->bOpen = true;
    // Spaces alone count as empty. The chat was marked open again just before, because the first
    // Enter had closed it.
    Driver.Type("   ");
    Driver.PressKey("Enter");
    EXPECT_EQ(Pawn->Sent.size(), 1u);
    EXPECT_FALSE(Pawn->bOpen);
}

TEST_F(QuickChat, APrivateLineWithoutARecipientStaysAndSoDoesTheChat)
{
    Pawn->bPrivate = true;
    Pawn->Players = {{"b", "^1Ben", "", "", "", "BBBB-0000-0000-0002"}};
    // Set through the window's state, while the quick chat's prefix is what gets checked.
    Window->GetState().SetChannel(FZvkChatChannels::Private);
    Driver.Frame();
    EXPECT_EQ(Driver.TextOf("QuickChatPrefix"), "[Private]");
    Driver.Type("psst");
    Driver.PressKey("Enter");
    EXPECT_TRUE(Pawn->bOpen);
    // The refused text stays in the entry, so it can be sent once a recipient is chosen.
    EXPECT_EQ(Quick->GetEntry()->GetText(), "psst");
    EXPECT_EQ(Pawn->Notices.back(), "SYSTEM: Choose who to message in the chat window (Enter), or type /msg name message.");

    Window->GetState().SetPrivateRecipient("BBBB-0000-0000-0002");
    Driver.Frame();
    EXPECT_EQ(Driver.TextOf("QuickChatPrefix"), "[Private] to Ben");
    // Nothing is typed again: this Enter sends the "psst" that the refused attempt left behind.
    Driver.PressKey("Enter");
    EXPECT_FALSE(Pawn->bOpen);
    // Asserted, not just expected, because the next line reads the first element.
    ASSERT_EQ(Pawn->PrivateSent.size(), 1u);
    EXPECT_EQ(Pawn->PrivateSent[0].second, "psst");
}
