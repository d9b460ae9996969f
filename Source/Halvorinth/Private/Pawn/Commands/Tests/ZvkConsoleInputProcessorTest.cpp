/*
 * Drives FZvkConsoleInputProcessor with key events against a fake that stands in for both of its
 * interfaces, and checks whether an event was consumed and which actions were asked for, in order.
 * A table covers single presses, each on a fresh game and processor. The two tests after it keep
 * one processor through a run of events, since a release or a second press depends on what came
 * before. The fake answers queries from its fields and writes its actions as words into Log, so a
 * case is arranged by setting fields and judged by comparing text.
 */
#include "Game/Pawn/Commands/ZvkConsoleInputProcessor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The game and its windows as plain fields; every action goes into the log.
struct FFakeGame final : IZvkConsoleInputHost, IZvkConsoleKeyWindows
{
    // The defaults are the plain race: the window active, nothing open, nobody typing and no
    // speed. A case sets just what differs from that.
    bool bElsewhere = false, bActive = true, bTyping = false, bFrontEnd = false, bConsole = false, bChatWindow = false, bChatInput = false;
    float Speed = 0.0f;
    // Looked up by exact name, so a bind must be spelled as the key given to HandleKey.
    std::vector<std::string> BoundKeys;
    std::string ChatKey, ChatAction;
    bool bModal = false, bQuickMenuAlone = false, bQuickMenuFocus = false, bVote = false, bEditableFocus = false, bBoard = false,
         bPointer = false, bOverlay = false, bSelection = false, bOverlayTakesB = false, bChatHidden = false, bStartMenu = false,
         bWindowManager = false;
    std::string FocusedWindow;
    std::vector<std::string> Log;

    bool IsInputElsewhere() const override { return bElsewhere; }
    bool IsWindowActive() const override { return bActive; }
    bool IsTypingText() const override { return bTyping; }
    bool IsFrontEndOpen() const override { return bFrontEnd; }
    bool IsConsoleOpen() const override { return bConsole; }
    bool IsChatWindowOpen() const override { return bChatWindow; }
    bool IsChatInputActive() const override { return bChatInput; }
    float GetSpeed() const override { return Speed; }
    bool HasCommandBind(std::string_view Key) const override { return std::find(BoundKeys.begin(), BoundKeys.end(), Key) != BoundKeys.end(); }
    // One key at a time can carry a chat action here; an empty string means that the key has none.
    std::string FindChatActionForKey(std::string_view Key) const override { return Key == ChatKey ? ChatAction : std::string(); }
    void ToggleConsole() override
    {
        // The flag really flips, so that later events in the same test meet the console as this
        // one left it.
        bConsole = !bConsole;
        Log.push_back("toggle console");
    }
    void CloseConsole() override
    {
        bConsole = false;
        Log.push_back("close console");
    }
    void OpenQuickChat() override { Log.push_back("quick chat"); }
    void OpenChatWindow() override { Log.push_back("chat window"); }

    bool HasModalWindow() const override { return bModal; }
    bool IsQuickMenuAlone() const override { return bQuickMenuAlone; }
    bool QuickMenuHasFocus() const override { return bQuickMenuFocus; }
    bool IsVoteShowing() const override { return bVote; }
    bool FocusIsEditableText() const override { return bEditableFocus; }
    bool IsScoreboardShown() const override { return bBoard; }
    bool IsScoreboardPointerMode() const override { return bPointer; }
    bool HasRaceOverlay() const override { return bOverlay; }
    bool OverlayHasBoardSelection() const override { return bSelection; }
    bool OverlayTakesBoardKey() const override { return bOverlayTakesB; }
    bool IsOverlayChatHidden() const override { return bChatHidden; }
    bool IsStartMenuOpen() const override { return bStartMenu; }
    bool HasWindowManager() const override { return bWindowManager; }
    std::string GetFocusedWindow() const override { return FocusedWindow; }
    void OpenModifierLegend() override { Log.push_back("legend"); }
    void SetScoreboardKey() override { Log.push_back("board key"); }
    void ReleaseScoreboardKey() override { Log.push_back("board key up"); }
    void SetScoreboardCursor(bool bOn) override
    {
        // Kept as well as logged: a second press of the right button has to find the pointer
        // already on.
        bPointer = bOn;
        Log.push_back(bOn ? "pointer on" : "pointer off");
    }
    void JoinSelectedRacer() override { Log.push_back("join"); }
    // Leaves bBoard as it is, so a test that needs the board gone clears the field itself.
    void HideScoreboard() override { Log.push_back("hide board"); }
    void ToggleSegmentedBoard() override { Log.push_back("segmented"); }
    void HandleBoardKey(std::string_view Key) override { Log.push_back("board " + std::string(Key)); }
    // The wheel's signs differ between the two scrolls: a notch down is 1 step here but -3 lines
    // in the chat log.
    void ScrollBoard(int32_t Steps) override { Log.push_back("scroll board " + std::to_string(Steps)); }
    void ScrollChatLog(int32_t Lines) override { Log.push_back("scroll chat " + std::to_string(Lines)); }
    void CloseWindow(std::string_view Id) override { Log.push_back("close " + std::string(Id)); }
    void MinimizeWindow(std::string_view Id) override { Log.push_back("minimize " + std::string(Id)); }
    void HideRecordBook() override { Log.push_back("hide record book"); }
    void QuickMenuKeyDown(std::string_view Key) override { Log.push_back("quick menu " + std::string(Key)); }

    // The race with the scoreboard up over it and the overlay there.
    void ShowBoard()
    {
        // The board alone is not enough for its keys: the row "Enter without the overlay" sets
        // bBoard by itself and expects the key to pass.
        bBoard = true;
        bOverlay = true;
    }
};

struct FKeyCase
{
    const char* What;
    // A plain function pointer, so the lambdas in the table must capture nothing.
    void (*Arrange)(FFakeGame&);
    const char* Key;
    bool bRepeat;
    // Kept apart from Log because a key can be consumed with nothing done: "Tab held" expects true
    // and an empty log.
    bool bConsumed;
    std::vector<std::string> Log;
};

TEST(ZvkConsoleInputProcessor, EachReservedKeyGoesWhereItsRuleSays)
{
    // Neighbouring rows often differ by one field, which shows what that field decides. B over the
    // board gives "segmented"; with a bind on B the key passes; with the pointer on as well it
    // gives "segmented" again. Repeats differ by key too: a held Up still reaches the board, while
    // a held Tab or B is consumed without an action.
    const std::vector<FKeyCase> Cases = {
        {"F1 in the menu", [](FFakeGame& G) { G.bFrontEnd = true; }, "F1", false, true, {"legend"}},
        {"F1 in the menu while a vote runs", [](FFakeGame& G) { G.bFrontEnd = true, G.bVote = true; }, "F1", false, false, {}},
        {"F1 carrying a bind", [](FFakeGame& G) { G.bFrontEnd = true, G.BoundKeys = {"F1"}; }, "F1", false, false, {}},
        {"F1 into a text field", [](FFakeGame& G) { G.bFrontEnd = true, G.bEditableFocus = true; }, "F1", false, false, {}},
        {"F1 in the race", [](FFakeGame&) {}, "F1", false, false, {}},
        {"Tab in the race", [](FFakeGame&) {}, "Tab", false, true, {"board key"}},
        {"Tab held", [](FFakeGame&) {}, "Tab", true, true, {}},
        {"Tab while typing", [](FFakeGame& G) { G.bTyping = true; }, "Tab", false, false, {}},
        {"Tab in the menu", [](FFakeGame& G) { G.bFrontEnd = true; }, "Tab", false, false, {}},
        {"Tab under a modal window", [](FFakeGame& G) { G.bModal = true; }, "Tab", false, false, {}},
        {"Enter on a selected racer", [](FFakeGame& G) { G.ShowBoard(), G.bSelection = true; }, "Enter", false, true, {"join"}},
        {"Enter with no selection", [](FFakeGame& G) { G.ShowBoard(); }, "Enter", false, false, {}},
        {"Enter without the overlay", [](FFakeGame& G) { G.bBoard = true, G.bSelection = true; }, "Enter", false, false, {}},
        {"Escape over the board", [](FFakeGame& G) { G.ShowBoard(); }, "Escape", false, true, {"hide board"}},
        {"Escape over the board, start menu open", [](FFakeGame& G) { G.ShowBoard(), G.bStartMenu = true; }, "Escape", false, false, {}},
        {"a quick chat key over the board", [](FFakeGame& G) { G.ShowBoard(), G.ChatKey = "T", G.ChatAction = "QuickChat"; }, "T", false, true,
         {"quick chat"}},
        {"a chat key over the board", [](FFakeGame& G) { G.ShowBoard(), G.ChatKey = "Y", G.ChatAction = "Chat"; }, "Y", false, true,
         {"chat window"}},
        {"B over the board", [](FFakeGame& G) { G.ShowBoard(); }, "B", false, true, {"segmented"}},
        {"B that the overlay takes", [](FFakeGame& G) { G.ShowBoard(), G.bOverlayTakesB = true; }, "B", false, true, {"board B"}},
        {"B held that the overlay takes", [](FFakeGame& G) { G.ShowBoard(), G.bOverlayTakesB = true; }, "B", true, true, {}},
        {"B carrying a bind", [](FFakeGame& G) { G.ShowBoard(), G.BoundKeys = {"B"}; }, "B", false, false, {}},
        {"B carrying a bind, pointing", [](FFakeGame& G) { G.ShowBoard(), G.BoundKeys = {"B"}, G.bPointer = true; }, "B", false, true,
         {"segmented"}},
        {"PageDown over the board", [](FFakeGame& G) { G.ShowBoard(); }, "PageDown", false, true, {"board PageDown"}},
        {"Up held over the board", [](FFakeGame& G) { G.ShowBoard(); }, "Up", true, true, {"board Up"}},
        {"Left carrying a bind", [](FFakeGame& G) { G.ShowBoard(), G.BoundKeys = {"Left"}; }, "Left", false, false, {}},
        {"Escape on the About window", [](FFakeGame& G) { G.bWindowManager = true, G.FocusedWindow = "Win.About"; }, "Escape", false, true,
         {"close Win.About"}},
        {"Escape on the sign-in window", [](FFakeGame& G) { G.bWindowManager = true, G.FocusedWindow = "Win.SignIn"; }, "Escape", false, true,
         {"close Win.SignIn"}},
        {"Escape on the record book", [](FFakeGame& G) { G.bWindowManager = true, G.FocusedWindow = "Win.Database"; }, "Escape", false, true,
         {"hide record book"}},
        {"Escape on a private chat", [](FFakeGame& G) { G.bWindowManager = true, G.FocusedWindow = "Win.IM.ada"; }, "Escape", false, true,
         {"minimize Win.IM.ada"}},
        {"Escape on another window", [](FFakeGame& G) { G.bWindowManager = true, G.FocusedWindow = "Win.Settings"; }, "Escape", false, false, {}},
        {"Escape held on the About window", [](FFakeGame& G) { G.bWindowManager = true, G.FocusedWindow = "Win.About"; }, "Escape", true, false,
         {}},
        {"Escape in the quick menu alone", [](FFakeGame& G) { G.bFrontEnd = true, G.bQuickMenuAlone = true; }, "Escape", false, true,
         {"quick menu Escape"}},
        {"Escape in a focused quick menu", [](FFakeGame& G) { G.bFrontEnd = true, G.bQuickMenuAlone = true, G.bQuickMenuFocus = true; }, "Escape",
         false, false, {}},
        {"Tilde in the race", [](FFakeGame&) {}, "Tilde", false, true, {"toggle console"}},
        {"Tilde held", [](FFakeGame&) {}, "Tilde", true, true, {}},
        {"Tilde with another window active", [](FFakeGame& G) { G.bActive = false; }, "Tilde", false, false, {}},
        {"Tilde during a presentation", [](FFakeGame& G) { G.bElsewhere = true; }, "Tilde", false, false, {}},
        {"a plain key", [](FFakeGame&) {}, "W", false, false, {}},
    };
    for (const FKeyCase& Case : Cases)
    {
        // A new game and processor for each row, so that no note of a held key reaches the next. A
        // row with bRepeat set is therefore a repeat with no first press before it.
        FFakeGame Game;
        Case.Arrange(Game);
        // The one fake is passed twice, as the host and as the windows, so actions from both sides
        // land in one log in the order they came.
        FZvkConsoleInputProcessor Processor(Game, Game);
        // Both checks are EXPECT, so a failing row is named and the rest still run.
        EXPECT_EQ(Processor.HandleKey(Case.Key, hv::InputEvent::Pressed, Case.bRepeat), Case.bConsumed) << Case.What;
        EXPECT_EQ(Game.Log, Case.Log) << Case.What;
    }
}

// One processor lives through all three parts, because what a release does depends on the press
// before it.
TEST(ZvkConsoleInputProcessor, OnePressOfTheConsoleKeyNeverBothOpensAndCloses)
{
    FFakeGame Game;
    FZvkConsoleInputProcessor Processor(Game, Game);
    using hv::InputEvent;
    // Closed: the press opens, the repeats and the release leave it open.
    EXPECT_TRUE(Processor.HandleKey("Tilde", InputEvent::Pressed, false));
    EXPECT_TRUE(Processor.HandleKey("Tilde", InputEvent::Pressed, true));
    // Consumed, yet it must not close: the press it belongs to was the one that opened the
    // console.
    EXPECT_TRUE(Processor.HandleKey("Tilde", InputEvent::Released, false));
    EXPECT_TRUE(Game.bConsole);
    // A single entry also proves that the repeat did not toggle a second time.
    EXPECT_EQ(Game.Log, (std::vector<std::string>{"toggle console"}));
    // Open: the press does nothing, the release closes.
    Game.Log.clear();
    // The press is consumed without an action, and the closing waits for the release.
    EXPECT_TRUE(Processor.HandleKey("Tilde", InputEvent::Pressed, false));
    EXPECT_TRUE(Game.bConsole) << "still open while the key is down";
    EXPECT_TRUE(Processor.HandleKey("Tilde", InputEvent::Released, false));
    EXPECT_FALSE(Game.bConsole);
    EXPECT_EQ(Game.Log, (std::vector<std::string>{"close console"}));
    // A release after the window lost its focus forgets the press.
    Game.Log.clear();
    // The part before closed the console, so it is opened by hand here, without an entry in the
    // log.
    Game.bConsole = true;
    // The result is not checked; this press is here to leave the note that the next release should
    // drop.
    Processor.HandleKey("Tilde", InputEvent::Pressed, false);
    Game.bActive = false;
    EXPECT_FALSE(Processor.HandleKey("Tilde", InputEvent::Released, false));
    Game.bActive = true;
    // Still consumed, though with no press noted it closes nothing. Had the note survived the
    // release at the inactive window, this would log "close console".
    EXPECT_TRUE(Processor.HandleKey("Tilde", InputEvent::Released, false));
    EXPECT_TRUE(Game.bConsole) << "the note of the press went with the focus";
    EXPECT_TRUE(Game.Log.empty());
}

// The sections share one game and one processor. The log is cleared between them but the fields
// are not, so the board, the bind and the pointer carry over, and moving a section changes what
// the later ones start from.
TEST(ZvkConsoleInputProcessor, TheBoardKeyTheRightButtonAndTheWheel)
{
    using hv::InputEvent;
    FFakeGame Game;
    FZvkConsoleInputProcessor Processor(Game, Game);
    EXPECT_TRUE(Processor.HandleKey("Tab", InputEvent::Pressed, false));
    EXPECT_TRUE(Processor.HandleKey("Tab", InputEvent::Released, false));
    // The first release used up the held key, so the second has no press to answer.
    EXPECT_FALSE(Processor.HandleKey("Tab", InputEvent::Released, false)) << "nothing held, no board shown";
    EXPECT_EQ(Game.Log, (std::vector<std::string>{"board key", "board key up"}));

    Game.Log.clear();
    EXPECT_FALSE(Processor.HandleKey("RightMouseButton", InputEvent::Pressed, false)) << "no board to point at";
    Game.ShowBoard();
    // The bind stays for the rest of the test, and the speed decides: at 6 the button is left to
    // its bind, at 5 it turns the pointer on. The limit lies somewhere between, and these two
    // values do not fix it closer.
    Game.BoundKeys = {"RightMouseButton"};
    Game.Speed = 6.0f;
    EXPECT_FALSE(Processor.HandleKey("RightMouseButton", InputEvent::Pressed, false)) << "a bound button at speed fires";
    Game.Speed = 5.0f;
    EXPECT_TRUE(Processor.HandleKey("RightMouseButton", InputEvent::Pressed, false));
    EXPECT_FALSE(Processor.HandleKey("RightMouseButton", InputEvent::Pressed, false)) << "already pointing";
    // This pairs with the press that turned the pointer on; the refused press in between did not
    // disturb that mark.
    EXPECT_TRUE(Processor.HandleKey("RightMouseButton", InputEvent::Released, false));
    EXPECT_FALSE(Processor.HandleKey("RightMouseButton", InputEvent::Released, false)) << "the mark went with the first release";
    // No "pointer off" follows, so the pointer outlasts the button's release, and the wheel checks
    // below rely on it.
    EXPECT_EQ(Game.Log, (std::vector<std::string>{"pointer on"}));

    Game.Log.clear();
    // With the pointer on, the wheel goes to the board.
    EXPECT_TRUE(Processor.HandleKey("MouseScrollDown", InputEvent::Pressed, false));
    EXPECT_TRUE(Processor.HandleKey("MouseScrollUp", InputEvent::Pressed, false));
    // A notch counts on its press alone, or it would scroll twice.
    EXPECT_FALSE(Processor.HandleKey("MouseScrollUp", InputEvent::Released, false));
    // Set directly rather than through SetScoreboardCursor, which would add an entry to the log
    // compared below.
    Game.bPointer = false;
    EXPECT_FALSE(Processor.HandleKey("MouseScrollUp", InputEvent::Pressed, false)) << "no pointer, no chat window";
    // The board is still up, but without the pointer the open chat window gets the wheel.
    Game.bChatWindow = true;
    EXPECT_TRUE(Processor.HandleKey("MouseScrollDown", InputEvent::Pressed, false));
    EXPECT_TRUE(Processor.HandleKey("MouseScrollUp", InputEvent::Pressed, false));
    Game.bChatInput = true;
    EXPECT_TRUE(Processor.HandleKey("MouseScrollUp", InputEvent::Pressed, false)) << "taken, though the typed line keeps the log still";
    // Hidden overlay chat lets the wheel pass even though bChatWindow is still set.
    Game.bChatHidden = true;
    EXPECT_FALSE(Processor.HandleKey("MouseScrollUp", InputEvent::Pressed, false));
    EXPECT_FALSE(Processor.HandleWheel(1e-9f)) << "too small a turn";
    // Five notches were consumed but four entries stand here: the one turned while the chat input
    // was active scrolled nothing.
    EXPECT_EQ(Game.Log, (std::vector<std::string>{"scroll board 1", "scroll board -1", "scroll chat -3", "scroll chat 3"}));

    // The pointer goes when the board does.
    Game.Log.clear();
    Game.bPointer = true;
    // With the board still up, a tick leaves the pointer alone.
    Processor.Tick();
    EXPECT_TRUE(Game.Log.empty());
    Game.bBoard = false;
    // No key event is needed: the tick itself finds the board gone and turns the pointer off
    // through SetScoreboardCursor.
    Processor.Tick();
    EXPECT_EQ(Game.Log, (std::vector<std::string>{"pointer off"}));
    // STREQ compares the characters; a plain EQ on C strings would compare their addresses.
    EXPECT_STREQ(FZvkConsoleInputProcessor::GetDebugName(), "Halvorinth player console");
}
}
