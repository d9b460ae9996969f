// The transport window has no taskbar button: while a demo plays over the
// race, the menu key is the way back to it.
#include "Game/Demos/Public/Tests/ZvkDemoPlaybackTestFixture.h"
#include "Game/Desktop/Public/ZvkWindowLayer.h"
#include "Game/Desktop/Public/ZvkWindowManager.h"
#include "Game/RecordBook/Public/Slots/ZvkDemoControlsMaker.h"
#include "Platform/Ui/Driver/ZvkUiDriver.h"

namespace
{
// The pawn's keyboard questions with only the transport behind them.
class FTransportOnly final : public IZvkInputWindows
{
public:
    explicit FTransportOnly(std::shared_ptr<IZvkDemoControls> InControls) : Controls(std::move(InControls)) {}
    void CloseOverlayChat() override {}
    void ApplyOverlayChatChannel(int32_t) override {}
    bool FocusDemoControls() override { return Controls->FocusDemoControls(); }
    bool FocusMapVote() override { return false; }
    bool FocusQuickMenu() override { return false; }
    bool FocusMainMenu() override { return false; }
    void FocusGameViewport() override {}
    void MinimizeRecordBook() override {}
    void ReleaseScoreboardCursor() override {}
    void ResyncOverlayChat() override {}
    bool IsTextInputBusy() const override { return false; }

private:
    std::shared_ptr<IZvkDemoControls> Controls;
};
}

TEST_F(FZvkDemoPlaybackTest, TheMenuKeyBringsTheHiddenTransportBackAndClosesAnOpenMenu)
{
    RecordScriptedRun();
    hv::UiDriver Driver;
    auto Manager = FZvkWindowManager::Make();
    Manager->SetMode(EZvkDesktopMode::Session);
    Driver.AddLayer(Manager->DefaultLayer);
    const std::shared_ptr<IZvkDemoControls> Controls = ZvkMakeDemoControls(*Pawn, Manager, Driver.GetApp());
    Pawn->InputWindows.Set(std::make_shared<FTransportOnly>(Controls));

    // Without a demo the key is the menu's as ever.
    Pawn->menu();
    EXPECT_TRUE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Menu));
    EXPECT_FALSE(Manager->HasWindow("Win.DemoTransport"));
    Pawn->SetFrontEndOpen(false, false);

    ASSERT_TRUE(Playback().PlayDemoFile(DemoId)) << Playback().GetStatusText();
    Controls->Step();
    ASSERT_TRUE(Controls->HasDemoControls());
    // The close button only hides the window, and the controls go with it.
    EXPECT_FALSE(Manager->CloseWindow("Win.DemoTransport", false, true));
    Controls->CloseDemoControls();
    ASSERT_FALSE(Controls->HasDemoControls());
    ASSERT_EQ(Manager->GetWindowState("Win.DemoTransport"), EZvkWindowState::Minimized);
    ASSERT_FALSE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Menu));

    Pawn->menu();
    EXPECT_TRUE(Controls->HasDemoControls());
    EXPECT_EQ(Manager->GetWindowState("Win.DemoTransport"), EZvkWindowState::Open);
    EXPECT_FALSE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Menu)) << "no menu over the demo";

    // With the front end open the key closes it, and the controls go too.
    Pawn->SetFrontEndOpen(true, false);
    Pawn->menu();
    EXPECT_FALSE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Menu));
}
