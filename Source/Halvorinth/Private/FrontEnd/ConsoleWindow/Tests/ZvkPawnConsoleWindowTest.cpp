/*
 * Drives a pawn's console window with key presses, typed characters and printed lines, then checks
 * the pawn's overlay state, the widget's visibility and who holds the keyboard. The helpers step
 * the game before the widgets, so a change in the pawn can reach the window within one frame. One
 * test opens and closes the console by key; the other clears and destroys it.
 */
#include "Game/FrontEnd/ConsoleWindow/ZvkConsoleWindowLayer.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Platform/Ui/Window/ZvkUiViewportHost.h"
#include "ZvkWidgetGameFixture.h"

#include <algorithm>

// The pawn's console window on a widget host, the game headless: the host's
// frames are run by the test, as the window's painter would run them.
class FZvkPawnConsoleWindowTest : public FZvkWidgetGameTest
{
protected:
    void Frame(float Seconds = 0.016f)
    {
        Game->Step(1, Seconds);
        Widgets->GetApp().RunFrame(Seconds);
    }
    // Sends one character event per byte, so the text has to be ASCII, and runs a single frame
    // after the last one.
    void Type(const std::string& Text)
    {
        for (char Each : Text)
            Widgets->GetApp().ProcessKeyChar({std::string(1, Each), {}});
        Frame();
    }
    bool Logged(const std::string& Text) const
    {
        const std::vector<FZvkChatLine>& Log = Pawn->Chat().GetChatLog();
        return std::any_of(Log.begin(), Log.end(), [&](const FZvkChatLine& Line) { return Line.Text == Text; });
    }
    // Searches the host's roots afresh on every call, so null means that no root carries the tag,
    // not that the console is merely hidden.
    std::shared_ptr<hv::Widget> Console() const
    {
        for (const std::shared_ptr<hv::Widget>& Root : Widgets->GetApp().GetRoots())
            if (Root->Tag == "GameConsole")
                return Root;
        return nullptr;
    }

};

TEST_F(FZvkPawnConsoleWindowTest, TheConsoleKeyOpensTheWindowWhoseTypedLinesRunInThePawn)
{
    ASSERT_TRUE(Console()) << "the pawn put its console on the host";
    EXPECT_EQ(Console()->GetVisibility(), hv::Visibility::Collapsed);

    ASSERT_TRUE(Game->PressKey("Tilde"));
    EXPECT_TRUE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Console)) << "open on the press";
    ASSERT_TRUE(Game->ReleaseKey("Tilde"));
    Frame();
    EXPECT_TRUE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Console)) << "the release of that press leaves it open";
    EXPECT_EQ(Console()->GetVisibility(), hv::Visibility::Visible);
    ASSERT_TRUE(Widgets->HoldsKeyboard()) << "the entry has the keyboard";

    Type("echo typed in the window");
    Widgets->GetApp().ProcessKeyDown({"Enter", {}, false});
    Frame();
    // The log line lacks the word "echo", which shows that the command ran and was not just copied
    // from the entry.
    EXPECT_TRUE(Logged("typed in the window"));
    EXPECT_TRUE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Console));

    ASSERT_TRUE(Game->PressKey("Tilde"));
    EXPECT_TRUE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Console)) << "a press that finds it open waits for its release";
    ASSERT_TRUE(Game->ReleaseKey("Tilde"));
    EXPECT_FALSE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Console));
    // Checked before the next frame: the release itself must give the keyboard back, while the
    // slide still needs frames.
    EXPECT_FALSE(Widgets->HoldsKeyboard()) << "the game has the keyboard back";
    Frame();
    EXPECT_EQ(Console()->GetVisibility(), hv::Visibility::HitTestInvisible) << "sliding out, taking no clicks";
    // Thirty frames of 0.016 s give the slide 0.48 s more to finish.
    for (int32_t Each = 0; Each < 30; ++Each)
        Frame();
    EXPECT_EQ(Console()->GetVisibility(), hv::Visibility::Collapsed);
}

TEST_F(FZvkPawnConsoleWindowTest, ClearHidesTheLinesSoFarAndTheConsoleLeavesWithThePawn)
{
    Pawn->ToggleConsole();
    Frame();
    Pawn->ConsolePrint("CONSOLE", "before the clear");
    Pawn->SubmitConsoleInput("clear");
    Pawn->ConsolePrint("CONSOLE", "after the clear");
    Frame();
    auto* Shown = dynamic_cast<SZvkConsole*>(Console().get());
    ASSERT_NE(Shown, nullptr);
    // Comparing the whole list also proves that the submitted "clear" leaves no line of its own.
    EXPECT_EQ(Shown->GetPlainLines(), (std::vector<std::string>{"LOCAL    CONSOLE: after the clear"}));

    Pawn->DestroyConsole();
    EXPECT_EQ(Console(), nullptr);
}
