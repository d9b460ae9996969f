// The chat keys over a race with widgets: Y opens the quick chat under the
// chat lines, Enter the chat window on the desktop; each gives the keys back
// to the race when it closes, and neither opens over the menus or while a
// text field types.
#include "Game/Desktop/Public/ZvkWindowManager.h"
#include "Game/FrontEnd/Construction/ZvkDesktopFrontEnd.h"
#include "Game/FrontEnd/Public/Slots/ZvkChatKeys.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Platform/Ui/Controls/ZvkEditableText.h"
#include "Platform/Ui/Core/ZvkUiApp.h"
#include "Platform/Ui/Window/ZvkUiViewportHost.h"
#include "ZvkPawnTestFixture.h"

#include <functional>

namespace
{
constexpr const char* ChatWindow = "Win.Chat";

class FZvkChatKeysTest : public FZvkGameTest
{
protected:
    // The widget host is made before the game starts, because front-end code such as
    // ZvkMakePawnConsoleWindow asks for the current host and makes no window without one. No test
    // here can run without the desktop front end, so the cast is asserted.
    void SetUp() override
    {
        FZvkGameTest::SetUp();
        std::string Error;
        Widgets = hv::UiViewportHost::Create(Error);
        ASSERT_TRUE(Widgets) << Error;
        StartGame();
        Frames(1);
        FrontEnd = dynamic_cast<FZvkDesktopFrontEnd*>(&Pawn->FrontEnd.Get());
        ASSERT_NE(FrontEnd, nullptr);
    }
    // The game goes first: its console window keeps a reference to the host's UiApp and takes its
    // layer off it when destroyed. FrontEnd points into the game and must not be used after this.
    void TearDown() override
    {
        Game.reset();
        Widgets.reset();
        FZvkGameTest::TearDown();
    }
    // SetUp leaves the menu open, and the chat keys do nothing over it, so race tests call this
    // first.
    void EnterRace()
    {
        Pawn->SetFrontEndOpen(false, false);
        ASSERT_FALSE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Menu));
        Frames(2);
    }
    // A game frame, then the widgets' frame the window would paint.
    void Frames(int Count)
    {
        for (int Frame = 0; Frame < Count; ++Frame)
        {
            Game->Step(1, 0.016f);
            App().RunFrame(0.016f);
        }
    }
    // Sends the key through the game's input, as a player's press would come, unlike the tests'
    // ProcessKeyDown calls, which go straight to the widgets. One frame passes with the key down
    // and two after its release, three in all.
    void Tap(const char* Key)
    {
        ASSERT_TRUE(Game->PressKey(Key)) << Key;
        Frames(1);
        ASSERT_TRUE(Game->ReleaseKey(Key)) << Key;
        // The entry takes the keys a frame after the chat opens.
        Frames(2);
    }
    hv::UiApp& App() { return Widgets->GetApp(); }
    // Searches depth first through the app's roots in order and returns the first widget with the
    // tag, or null. If no root leads to it, the chat window's own tree is searched too, so its
    // entry can be found even when the window hangs under no root.
    std::shared_ptr<hv::Widget> Find(const std::string& Tag)
    {
        std::shared_ptr<hv::Widget> Found;
        std::function<void(const std::shared_ptr<hv::Widget>&)> Visit = [&](const std::shared_ptr<hv::Widget>& Widget) {
            // ForEachChild cannot be stopped from here, so once a match is found the remaining
            // visits return at once.
            if (!Widget || Found)
                return;
            if (Widget->Tag == Tag)
            {
                Found = Widget;
                return;
            }
            Widget->ForEachChild(Visit);
        };
        for (const std::shared_ptr<hv::Widget>& Root : App().GetRoots())
            Visit(Root);
        if (!Found)
            if (const std::shared_ptr<SZvkWindow> Window = Manager().GetWindow(ChatWindow))
                Visit(Window);
        return Found;
    }
    // Null both when the tag is missing and when the tagged widget is not an editable text.
    std::shared_ptr<hv::EditableText> Entry(const char* Tag) { return std::dynamic_pointer_cast<hv::EditableText>(Find(Tag)); }
    FZvkWindowManager& Manager() { return *FrontEnd->GetDesktopWindows(); }
    bool ChatOpen() const { return Pawn->Mode().HasOverlay(EZvkPawnOverlay::Chat); }
    // Two separate records have to agree: the pawn's input must not be typing, and the input
    // windows must report no busy text field.
    bool KeysWithTheRace() const { return !Pawn->Input().IsTypingText() && !Pawn->InputWindows->IsTextInputBusy(); }

    std::unique_ptr<hv::UiViewportHost> Widgets;
    FZvkDesktopFrontEnd* FrontEnd = nullptr;
};
}

TEST_F(FZvkChatKeysTest, TheQuickChatKeyOpensTheFieldAndEnterSendsAndCloses)
{
    EnterRace();
    Tap("Y");
    ASSERT_TRUE(ChatOpen());
    EXPECT_TRUE(ZvkIsQuickChatOpen(*Pawn));
    const std::shared_ptr<hv::Widget> Box = Find("QuickChatBox");
    ASSERT_NE(Box, nullptr);
    EXPECT_EQ(Box->GetVisibility(), hv::Visibility::Visible);
    const std::shared_ptr<hv::EditableText> Quick = Entry("QuickChatEntry");
    ASSERT_NE(Quick, nullptr);
    EXPECT_EQ(App().GetFocusedWidget(), Quick) << "the field types at once";
    EXPECT_EQ(Manager().GetWindowState(ChatWindow), EZvkWindowState::Closed) << "quick chat leaves the window closed";
    EXPECT_FALSE(Pawn->FrontEnd->GetRaceOverlay().IsChatHidden()) << "the chat lines stay over the field";

    // Counted before sending, so that the later check proves this line caused a notice and does
    // not pass on an older one.
    const size_t Notices = Pawn->GetNotices().size();
    // Characters go to the UiApp, which hands them to the focused widget; the text check below
    // therefore also proves that the field really has the keyboard.
    for (const char* Letter : {"h", "i"})
        App().ProcessKeyChar({Letter, {}});
    EXPECT_EQ(Quick->GetText(), "hi");
    App().ProcessKeyDown({"Enter", {}, false});
    Frames(1);
    EXPECT_FALSE(ChatOpen()) << "one line, then the chat closes";
    EXPECT_EQ(Quick->GetText(), "");
    EXPECT_EQ(Box->GetVisibility(), hv::Visibility::Collapsed);
    // Offline the line reaches the pawn, which says why it cannot go.
    ASSERT_GT(Pawn->GetNotices().size(), Notices);
    EXPECT_EQ(Pawn->GetNotices().back().Text, "Connect through the Servers menu to chat with other players.");
    EXPECT_NE(App().GetFocusedWidget(), Quick);
    EXPECT_TRUE(KeysWithTheRace());
}

// Both forms of chat raise the same Chat overlay, so ZvkIsQuickChatOpen and the window's state
// tell them apart. Here the window shows the lines itself, so the race overlay hides its own and
// the quick box stays collapsed.
TEST_F(FZvkChatKeysTest, TheChatKeyOpensTheWindowAndHidesTheOverlaysLines)
{
    EnterRace();
    ASSERT_FALSE(Pawn->FrontEnd->GetRaceOverlay().IsChatHidden());
    Tap("Enter");
    ASSERT_TRUE(ChatOpen());
    EXPECT_FALSE(ZvkIsQuickChatOpen(*Pawn));
    EXPECT_EQ(Manager().GetWindowState(ChatWindow), EZvkWindowState::Open);
    EXPECT_TRUE(Pawn->FrontEnd->GetRaceOverlay().IsChatHidden());
    EXPECT_EQ(Find("QuickChatBox")->GetVisibility(), hv::Visibility::Collapsed);
    const std::shared_ptr<hv::EditableText> Typed = Entry("ChatEntry");
    ASSERT_NE(Typed, nullptr);
    EXPECT_EQ(App().GetFocusedWidget(), Typed);
}

// The chat stays open throughout: PageUp changes its form from the quick field to the window,
// moves the text and the focus across, and leaves the quick field empty.
TEST_F(FZvkChatKeysTest, PageUpInQuickChatCarriesTheTextIntoTheWindow)
{
    EnterRace();
    Tap("Y");
    const std::shared_ptr<hv::EditableText> Quick = Entry("QuickChatEntry");
    ASSERT_NE(Quick, nullptr);
    for (const char* Letter : {"g", "g", " ", "w", "p"})
        App().ProcessKeyChar({Letter, {}});
    App().ProcessKeyDown({"PageUp", {}, false});
    // Two frames, as in Tap, because the entry takes the keys a frame after the chat opens.
    Frames(2);
    ASSERT_TRUE(ChatOpen());
    EXPECT_FALSE(ZvkIsQuickChatOpen(*Pawn));
    EXPECT_EQ(Manager().GetWindowState(ChatWindow), EZvkWindowState::Open);
    const std::shared_ptr<hv::EditableText> Typed = Entry("ChatEntry");
    ASSERT_NE(Typed, nullptr);
    EXPECT_EQ(Typed->GetText(), "gg wp");
    EXPECT_EQ(Quick->GetText(), "");
    EXPECT_EQ(App().GetFocusedWidget(), Typed);
    // The cursor went to the end: the next letter follows the text.
    App().ProcessKeyChar({"!", {}});
    EXPECT_EQ(Typed->GetText(), "gg wp!");
}

// A login line carried into the window stays masked there.
TEST_F(FZvkChatKeysTest, ALoginLineCarriedIntoTheWindowStaysMasked)
{
    EnterRace();
    Tap("Y");
    const std::shared_ptr<hv::EditableText> Quick = Entry("QuickChatEntry");
    ASSERT_NE(Quick, nullptr);
    for (const char* Letter : {"/", "a", "d", "m", "i", "n", " ", "l", "o", "g", "i", "n", " ", "p", "w", "9"})
        App().ProcessKeyChar({Letter, {}});
    // Asserted before the move, so the test starts from a line that is known to be masked in the
    // quick field.
    ASSERT_TRUE(Quick->bIsPassword);
    App().ProcessKeyDown({"PageUp", {}, false});
    Frames(2);
    const std::shared_ptr<hv::EditableText> Typed = Entry("ChatEntry");
    ASSERT_NE(Typed, nullptr);
    EXPECT_EQ(Typed->GetText(), "/admin login pw9");
    EXPECT_TRUE(Typed->bIsPassword);
    // GetText still returns the real line, which has to be sent; GetReadableText is the form in
    // which the password must not appear.
    EXPECT_EQ(Typed->GetReadableText().find("pw9"), std::string::npos) << "the password is not shown in the window";
}

TEST_F(FZvkChatKeysTest, ClosingTheWindowFromTheDesktopClosesTheChat)
{
    EnterRace();
    Tap("Enter");
    ASSERT_EQ(Manager().GetWindowState(ChatWindow), EZvkWindowState::Open);
    // Checked while the chat is open, so that the same call returning true after the close shows a
    // change.
    ASSERT_FALSE(KeysWithTheRace());
    const hv::PlayerController* Controller = Pawn->GetController();
    ASSERT_NE(Controller, nullptr);
    EXPECT_EQ(Controller->GetInputMode(), hv::InputMode::GameAndUi) << "the mouse points at the chat";
    EXPECT_TRUE(Controller->bShowMouseCursor);
    // Closes through the window manager and not through the chat, so the overlay, the input mode
    // and the mouse cursor have to follow the window by themselves.
    Manager().CloseWindow(ChatWindow, false, true);
    Frames(2);
    EXPECT_FALSE(ChatOpen());
    EXPECT_TRUE(KeysWithTheRace());
    EXPECT_EQ(Controller->GetInputMode(), hv::InputMode::GameOnly) << "the mouse looks around again";
    EXPECT_FALSE(Controller->bShowMouseCursor);
    EXPECT_FALSE(Pawn->FrontEnd->GetRaceOverlay().IsChatHidden()) << "the lines are back over the race";
    // Closing leaves the window in the taskbar's list, which is what lets the button click below
    // reopen it.
    const std::vector<std::string> Buttons = Manager().GetTaskbarWindows();
    EXPECT_NE(std::find(Buttons.begin(), Buttons.end(), ChatWindow), Buttons.end()) << "the task button stays";

    // Its task button brings the chat back as the window.
    Manager().OnTaskButtonClicked(ChatWindow);
    Frames(2);
    EXPECT_TRUE(ChatOpen());
    EXPECT_FALSE(ZvkIsQuickChatOpen(*Pawn));
    EXPECT_EQ(Manager().GetWindowState(ChatWindow), EZvkWindowState::Open);
    // Escape in the window's entry closes it again.
    App().ProcessKeyDown({"Escape", {}, false});
    Frames(1);
    EXPECT_FALSE(ChatOpen());
    EXPECT_EQ(Manager().GetWindowState(ChatWindow), EZvkWindowState::Closed);
}

TEST_F(FZvkChatKeysTest, ChatStaysShutOverTheMenusAndWhileAFieldTypes)
{
    // EnterRace has not run yet, so this is the menu that the game starts with.
    ASSERT_TRUE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Menu));
    Tap("Y");
    EXPECT_FALSE(ChatOpen()) << "over the menu";
    // The two functions are also called directly, so the refusal is shown to lie in them as well
    // as in the key handling.
    EXPECT_FALSE(ZvkOpenChatWindow(*Pawn));
    EXPECT_FALSE(ZvkOpenQuickChat(*Pawn));
    EXPECT_FALSE(ChatOpen());

    EnterRace();
    // Another field holds the keys: the chat window's entry, typing while
    // its chat is shut.
    App().SetKeyboardFocus(Entry("ChatEntry"));
    // The focused entry is the only obstacle here: the menu is shut and the chat overlay is not
    // up.
    EXPECT_FALSE(ZvkOpenQuickChat(*Pawn));
    EXPECT_FALSE(ChatOpen());
    // Focus is cleared so that the next refusal can come only from the console.
    App().SetKeyboardFocus(nullptr);

    // The console types too.
    Pawn->ToggleConsole();
    ASSERT_TRUE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Console));
    EXPECT_FALSE(ZvkOpenChatWindow(*Pawn));
    Pawn->CloseConsole();
    // The same call that was refused over the menu and the console now succeeds, so those refusals
    // came from the state of the game.
    EXPECT_TRUE(ZvkOpenChatWindow(*Pawn)) << "the race itself lets it open";
}

TEST_F(FZvkChatKeysTest, TheConsolesTaskButtonFollowsTheConsole)
{
    EnterRace();
    // The manager knows the console's window before its first opening; the Closed state below is
    // then that of a real entry.
    ASSERT_TRUE(Manager().HasWindow("Game.Console"));
    EXPECT_EQ(Manager().GetWindowState("Game.Console"), EZvkWindowState::Closed);
    Pawn->ToggleConsole();
    Frames(1);
    EXPECT_EQ(Manager().GetWindowState("Game.Console"), EZvkWindowState::Open);
    Pawn->CloseConsole();
    Frames(1);
    EXPECT_EQ(Manager().GetWindowState("Game.Console"), EZvkWindowState::Closed);
    // Follows the link the other way: the button has to raise the pawn's Console overlay, where
    // the steps above changed the overlay and watched the window's state.
    Manager().OnTaskButtonClicked("Game.Console");
    Frames(1);
    EXPECT_TRUE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Console));
}
