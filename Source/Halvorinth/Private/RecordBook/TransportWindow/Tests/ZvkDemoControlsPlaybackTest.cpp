#include "Game/Demos/Public/Tests/ZvkDemoPlaybackTestFixture.h"
#include "Game/Desktop/Public/ZvkWindowLayer.h"
#include "Game/Desktop/Public/ZvkWindowManager.h"
#include "Game/RecordBook/Public/Slots/ZvkDemoControlsMaker.h"
#include "Game/RecordBook/TransportWindow/ZvkDemoControls.h"
#include "Platform/Public/World/ZvkGameFramework.h"
#include "Platform/Ui/Driver/ZvkUiDriver.h"

namespace
{
// 975 frames of 8 ms.
constexpr double RunLength = 974 * 0.008;
}

// The transport window over a recorded run: it opens with the demo in its
// desktop window, its buttons and keys seek and change the rate of the real
// playback (which clamps them), and it goes when playback stops.
TEST_F(FZvkDemoPlaybackTest, TheTransportWindowDrivesARecordedRun)
{
    RecordScriptedRun();
    hv::UiDriver Driver;
    auto Manager = FZvkWindowManager::Make();
    Manager->SetMode(EZvkDesktopMode::Session);
    Driver.AddLayer(Manager->DefaultLayer);
    const std::shared_ptr<IZvkDemoControls> Controls = ZvkMakeDemoControls(*Pawn, Manager, Driver.GetApp());

    Controls->ShowDemoControls();
    EXPECT_FALSE(Controls->HasDemoControls()) << "no demo plays";
    EXPECT_FALSE(Manager->HasWindow("Win.DemoTransport"));

    ASSERT_TRUE(Playback().PlayDemoFile(DemoId)) << Playback().GetStatusText();
    Controls->Step();
    ASSERT_TRUE(Controls->HasDemoControls());
    EXPECT_EQ(Manager->GetWindowState("Win.DemoTransport"), EZvkWindowState::Open);
    EXPECT_TRUE(Manager->GetTaskbarWindows().empty()) << "no taskbar button";
    Driver.Frame();
    ASSERT_TRUE(Driver.IsShown("DemoControlPosition"));
    // Centred on the 1920 desktop, its bottom 166 above the desktop's.
    const FZvkDesktopPoint At = Manager->GetWindowPosition("Win.DemoTransport");
    EXPECT_DOUBLE_EQ(At.X, 440.0);
    const float WindowHeight = Manager->GetWindow("Win.DemoTransport")->GetLastGeometry().Size.Y;
    EXPECT_GT(WindowHeight, 100.0f);
    EXPECT_NEAR(At.Y, 1080.0 - 166.0 - WindowHeight, 0.5);
    EXPECT_EQ(Driver.TextOf("DemoControlDuration"), "Duration 00:07.792");
    EXPECT_TRUE(Controls->GetWidget()->HasFocusWithin() || Controls->GetWidget()->HasKeyboardFocus()) << "the controls take the keyboard";
    ASSERT_NE(Pawn->GetController(), nullptr);
    EXPECT_EQ(Pawn->GetController()->GetInputMode(), hv::InputMode::UiOnly) << "and the mouse";
    EXPECT_TRUE(Pawn->GetController()->bShowMouseCursor);

    // Paused at the start, then stepped through with the buttons and keys.
    ASSERT_TRUE(Driver.Click("DemoControlPlayPause"));
    ASSERT_TRUE(Playback().IsPaused());
    Playback().Seek(0.0);
    const auto Key = [&](const char* Name, bool bRepeat) {
        return Controls->GetWidget()->OnPreviewKeyDown(Controls->GetWidget()->GetLastGeometry(), {Name, {}, bRepeat}).IsHandled();
    };
    struct FStep
    {
        const char* Button;
        const char* KeyName;
        bool bRepeat;
        double Time;
        const char* Shown;
    };
    const FStep Steps[] = {
        {"DemoControlForward", nullptr, false, 5.0, "00:05.000"},
        {nullptr, "Right", false, RunLength, "00:07.792"},  // clamped to the end
        {nullptr, "Right", true, RunLength, "00:07.792"},   // and held there
        {"DemoControlBack", nullptr, false, RunLength - 5.0, "00:02.792"},
        {nullptr, "Left", true, 0.0, "00:00.000"},          // clamped to the start
        {"DemoControlBack", nullptr, false, 0.0, "00:00.000"},
    };
    for (const FStep& Step : Steps)
    {
        if (Step.Button)
            ASSERT_TRUE(Driver.Click(Step.Button)) << Step.Button;
        else
            ASSERT_TRUE(Key(Step.KeyName, Step.bRepeat)) << Step.KeyName;
        Driver.Frame();
        EXPECT_NEAR(Playback().GetTime(), Step.Time, 1e-9) << Step.Shown;
        EXPECT_EQ(Driver.TextOf("DemoControlPosition"), Step.Shown);
        ExpectShownAt(Playback().GetTime(), Step.Shown);
    }

    // The rate: Slower twice from 1, Faster, then 1x; the readout follows.
    struct FRate
    {
        const char* Button;
        float Rate;
        const char* Shown;
    };
    for (const FRate& Rate : {FRate{"DemoControlSlower", 0.75f, "0.75x"}, FRate{"DemoControlSlower", 0.5f, "0.50x"}, FRate{"DemoControlFaster", 0.75f, "0.75x"},
                              FRate{"DemoControlNormal", 1.0f, "1.00x"}, FRate{"DemoControlFaster", 1.5f, "1.50x"}})
    {
        ASSERT_TRUE(Driver.Click(Rate.Button));
        Driver.Frame();
        EXPECT_FLOAT_EQ(Playback().GetRate(), Rate.Rate) << Rate.Button;
        EXPECT_EQ(Driver.TextOf("DemoControlRate"), Rate.Shown);
    }

    // Closing the window while the demo plays only hides it.
    EXPECT_FALSE(Manager->CloseWindow("Win.DemoTransport", false, true));
    EXPECT_EQ(Manager->GetWindowState("Win.DemoTransport"), EZvkWindowState::Minimized);
    Controls->CloseDemoControls();
    EXPECT_FALSE(Controls->HasDemoControls());
    // The chat closing over the playing demo hands it back: a new transport
    // comes into the same window.
    EXPECT_TRUE(Controls->FocusDemoControls());
    ASSERT_TRUE(Controls->HasDemoControls());
    EXPECT_EQ(Manager->GetWindowState("Win.DemoTransport"), EZvkWindowState::Open);
    Driver.Frame();
    EXPECT_TRUE(Driver.IsShown("DemoControlSeek"));

    // Stop: playback ends, and the next step takes the window away.
    ASSERT_TRUE(Driver.Click("DemoControlStop"));
    EXPECT_FALSE(Playback().IsPlaying());
    Controls->Step();
    EXPECT_FALSE(Controls->HasDemoControls());
    EXPECT_EQ(Manager->GetWindowState("Win.DemoTransport"), EZvkWindowState::Closed);
    EXPECT_FALSE(Controls->FocusDemoControls());
    EXPECT_EQ(Pawn->GetController()->GetInputMode(), hv::InputMode::GameOnly) << "the race has the keys again";
    EXPECT_FALSE(Pawn->GetController()->bShowMouseCursor);
}

// Without a desktop the transport stands alone on the viewport, framed in
// its own window, and leaves with the demo.
TEST_F(FZvkDemoPlaybackTest, WithoutADesktopTheTransportStandsOnTheViewport)
{
    RecordScriptedRun();
    hv::UiDriver Driver({1280.0f, 720.0f});
    const std::shared_ptr<IZvkDemoControls> Controls = ZvkMakeDemoControls(*Pawn, nullptr, Driver.GetApp());
    ASSERT_TRUE(Playback().PlayDemoFile(DemoId)) << Playback().GetStatusText();
    Controls->Step();
    ASSERT_TRUE(Controls->HasDemoControls());
    Driver.Frame();
    Driver.Frame();
    EXPECT_TRUE(Driver.IsShown("DemoTransportFrame"));
    const hv::UiRect Frame = Driver.GeometryOf("DemoTransportFrame");
    EXPECT_NEAR(Frame.Y + Frame.H, 720.0f - 720.0f * 166.0f / 1080.0f, 0.01f);
    ASSERT_TRUE(Driver.Click("DemoControlForward"));
    EXPECT_NEAR(Playback().GetTime(), 5.0, 0.1) << "from where it ran to";
    Playback().Stop();
    Controls->Step();
    Driver.Frame();
    EXPECT_FALSE(Controls->HasDemoControls());
    EXPECT_EQ(Driver.Find("DemoTransportFrame"), nullptr);
}

// A watched presentation never goes into the desktop window, even with a
// desktop there: the watcher's panel stands on the viewport.
TEST_F(FZvkDemoPlaybackTest, AWatchedShowsControlsStandOnTheViewport)
{
    RecordScriptedRun();
    FZvkDemoArchive Archive;
    std::string Error;
    ASSERT_TRUE(ZvkLoadDemoFile(ZvkListDemoFiles().front().Path, Archive, Error)) << Error;
    hv::UiDriver Driver({1280.0f, 720.0f});
    auto Manager = FZvkWindowManager::Make();
    Manager->SetMode(EZvkDesktopMode::Session);
    Driver.AddLayer(Manager->DefaultLayer);
    const std::shared_ptr<IZvkDemoControls> Controls = ZvkMakeDemoControls(*Pawn, Manager, Driver.GetApp());
    ASSERT_TRUE(Playback().OpenDemo(std::move(Archive), EZvkDemoPlayerMode::Watching)) << Playback().GetStatusText();
    ASSERT_TRUE(Playback().IsWatchingPresentation());
    Controls->Step();
    ASSERT_TRUE(Controls->HasDemoControls());
    EXPECT_FALSE(Manager->HasWindow("Win.DemoTransport"));
    Driver.Frame();
    EXPECT_TRUE(Driver.IsShown("DemoViewerPanel"));
    EXPECT_EQ(Driver.Find("DemoControlSeek"), nullptr);
    const hv::UiRect Panel = Driver.GeometryOf("DemoViewerPanel");
    EXPECT_FLOAT_EQ(Panel.Y + Panel.H, 720.0f - 166.0f);
    // The presenter holds the clock: the watcher's Space does nothing.
    EXPECT_FALSE(Controls->GetWidget()->OnPreviewKeyDown(Controls->GetWidget()->GetLastGeometry(), {"SpaceBar", {}, false}).IsHandled());
    ASSERT_TRUE(Driver.Click("DemoControlQuit"));
    EXPECT_FALSE(Playback().IsPlaying()) << "Leave stream";
    Controls->Step();
    Driver.Frame();
    EXPECT_FALSE(Controls->HasDemoControls());
    EXPECT_EQ(Driver.Find("DemoViewerPanel"), nullptr);
}
