// The race view as its readers find it: refreshed where each of them reads
// within the engine's frame, so none reads what the frame has since changed.
#include "ZvkPawnTestFixture.h"

#include "Platform/Public/World/ZvkWorld.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace
{
class FZvkPawnRaceViewTest : public FZvkGameTest
{
protected:
    void SetUp() override
    {
        FZvkGameTest::SetUp();
        StartGame();
        LeaveMenu();
    }
};

// The world's timers run after the pawns' ticks and before the HUD draws:
// a command a timer runs shows in the frame it ran in.
TEST_F(FZvkPawnRaceViewTest, TheHudDrawsWhatTheWorldsTimersLeft)
{
    ASSERT_EQ(Pawn->RaceView().StyleName, "CPM") << "the default style";
    Pawn->later(0.01f, "move vq3");
    // The frame's clock passes the timer's time before the actors tick, so
    // the timer runs in this frame, after the pawn's tick.
    Game->Step(1, 0.02f);
    ASSERT_NE(Pawn->Run().GetStyleName(), "CPM") << "the timer ran";
    EXPECT_EQ(Pawn->RaceView().StyleName, Pawn->Run().GetStyleName());
    EXPECT_EQ(Pawn->RaceView().Rules.style, Pawn->Run().GetRules().style);
}
}

// The names are written only when the style or the set changes: each step
// changes one of them, or neither, and the view names both as the menus do.
TEST_F(FZvkPawnRaceViewTest, TheStyleAndSetNamesFollowEverySwitch)
{
    struct FStep
    {
        const char* Line;
        const char* Style;
        const char* Set;
    };
    const FStep Steps[] = {
        {"", "CPM", ""},
        {"move vq3", "LEGACY", ""},
        {"loadout fj", "LEGACY", "FJ"},
        {"move slick", "SLICK", "FJ"},
        {"move slick", "SLICK", "FJ"},
        {"loadout rlpg", "SLICK", "RLPG"},
        {"loadout off", "SLICK", ""},
        {"move cpm", "CPM", ""},
        {"loadout hs", "CPM", "HS"},
        {"move flux", "FLUX", "HS"},
    };
    for (const FStep& Step : Steps)
    {
        SCOPED_TRACE(Step.Line);
        if (*Step.Line)
            Pawn->ExecuteConsoleLine(Step.Line, EZvkCommandSource::Typed);
        Game->Step(1, 0.008f);
        EXPECT_EQ(Pawn->RaceView().StyleName, Step.Style);
        EXPECT_EQ(Pawn->RaceView().LoadoutName, Step.Set);
        Pawn->RefreshRaceView();
        EXPECT_EQ(Pawn->RaceView().StyleName, Step.Style) << "refreshed again with nothing changed";
        EXPECT_EQ(Pawn->RaceView().LoadoutName, Step.Set);
    }
}

// The HUD's seconds go by the tick length, the state line's by the rules'
// command time; a switch of either shows at the next refresh. Running from
// tick 100 a quarter in, tick 199 ends 99.75 ticks on.
TEST_F(FZvkPawnRaceViewTest, TheRunSecondsGoByTheTickAndTheShownSecondsByTheCommandTime)
{
    struct FCase
    {
        int64_t TickMicros;
        int32_t CommandMs;
        float RunSeconds;
        float DisplaySeconds;
    };
    const FCase Cases[] = {
        {8000, 8, 0.798f, 0.798f},
        {8000, 16, 0.798f, 1.596f},
        {8000, 8, 0.798f, 0.798f},
        {8000, 4, 0.798f, 0.399f},
        {4000, 4, 0.399f, 0.399f},
        {4000, 8, 0.399f, 0.798f},
    };
    zvk_timer& Timer = Pawn->Run().EditTimer();
    Timer.state = ZVK_TIMER_RUNNING;
    Timer.start_tick = 100;
    Timer.start_fraction = 0.25f;
    Pawn->Run().EditSim().tick_count = 199;
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(testing::Message() << Case.TickMicros << " us a tick, " << Case.CommandMs << " ms a command");
        Pawn->Run().EditSim().tick_length = Case.TickMicros;
        Pawn->Run().EditRules().command_msec = Case.CommandMs;
        Pawn->RefreshRaceView();
        EXPECT_FLOAT_EQ(Pawn->RaceView().RunSeconds, Case.RunSeconds);
        EXPECT_FLOAT_EQ(Pawn->RaceView().DisplaySeconds, Case.DisplaySeconds);
        EXPECT_EQ(Pawn->RaceView().DisplaySeconds, Pawn->GetDisplaySeconds()) << "as the scripts read it";
    }
}

// The view's mask holds the checkpoints passed among the course's own, the
// first checkpoint_total: an entry past them, left by another course or a
// restore, never shows.
TEST_F(FZvkPawnRaceViewTest, TheCheckpointMaskHoldsThePassedCheckpointsOfTheCourseAlone)
{
    struct FCase
    {
        const char* Name;
        int32_t Total;
        std::vector<int32_t> Passed;
        uint64_t Mask;
    };
    const FCase Cases[] = {
        {"no checkpoints", 0, {}, 0},
        {"none on the course, entries left", 0, {0, 5}, 0},
        {"a count below none", -3, {0, 1}, 0},
        {"the first of three", 3, {0}, 0x1},
        {"the last of three", 3, {2}, 0x4},
        {"all of three, one past them", 3, {0, 1, 2, 3}, 0x7},
        {"only entries past the course", 3, {3, 40, 63}, 0},
        {"the 33rd of forty", 40, {32}, 0x100000000ull},
        {"the first and last of sixty-three", 63, {0, 62, 63}, 0x4000000000000001ull},
        {"the first and last of sixty-four", 64, {0, 63}, 0x8000000000000001ull},
        {"a count past sixty-four", 90, {1, 63}, 0x8000000000000002ull},
    };
    zvk_timer& Timer = Pawn->Run().EditTimer();
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        std::fill(std::begin(Timer.checkpoint_hit), std::end(Timer.checkpoint_hit), 0);
        for (const int32_t Passed : Case.Passed)
            Timer.checkpoint_hit[Passed] = Passed + 1;
        Timer.checkpoint_total = Case.Total;
        Pawn->RefreshRaceView();
        EXPECT_EQ(Pawn->RaceView().CheckpointMask, Case.Mask);
        EXPECT_EQ(Pawn->RaceView().CheckpointCount, Case.Total);
    }
}

// The command shown is the one the held keys make now: each change of a key
// or an axis shows at the next refresh, under the same rules. Walking moves
// at 64 of 127, rounding half up.
TEST_F(FZvkPawnRaceViewTest, TheShownCommandFollowsEveryChangeOfTheKeys)
{
    struct FStep
    {
        const char* What;
        float Forward;
        float Right;
        bool bWalk;
        bool bCrouch;
        bool bJump;
        int32_t ForwardMove;
        int32_t RightMove;
        int32_t UpMove;
        uint32_t Buttons;
    };
    const FStep Steps[] = {
        {"nothing held", 0.0f, 0.0f, false, false, false, 0, 0, 0, 0},
        {"forward", 1.0f, 0.0f, false, false, false, 127, 0, 0, 0},
        {"half left", 1.0f, -0.5f, false, false, false, 127, -63, 0, 0},
        {"walking", 1.0f, -0.5f, true, false, false, 64, -32, 0, 0},
        {"crouching", 1.0f, -0.5f, true, true, false, 64, -32, -64, 0},
        {"jumping too", 1.0f, -0.5f, true, true, true, 64, -32, 64, ZVK_BUTTON_JUMP},
        {"only the axes left", 1.0f, -0.5f, false, false, false, 127, -63, 0, 0},
        {"let go", 0.0f, 0.0f, false, false, false, 0, 0, 0, 0},
    };
    ASSERT_EQ(Pawn->Run().GetRules().style, static_cast<uint32_t>(ZVK_STYLE_CPM));
    ASSERT_EQ(Pawn->Run().GetRules().loadout, 0u);
    FZvkPawnInput& Input = Pawn->Input();
    for (const FStep& Step : Steps)
    {
        SCOPED_TRACE(Step.What);
        Input.SetForwardAxis(Step.Forward);
        Input.SetRightAxis(Step.Right);
        Input.SetHeld(EZvkHeldKey::Walk, Step.bWalk);
        Input.SetHeld(EZvkHeldKey::Crouch, Step.bCrouch);
        Input.SetHeld(EZvkHeldKey::Jump, Step.bJump);
        Pawn->RefreshRaceView();
        const FZvkRaceView& View = Pawn->RaceView();
        EXPECT_EQ(View.ForwardMove, Step.ForwardMove);
        EXPECT_EQ(View.RightMove, Step.RightMove);
        EXPECT_EQ(View.UpMove, Step.UpMove);
        EXPECT_EQ(View.Buttons, Step.Buttons);
    }
}

// Under the same held keys (forward, walk, crouch and jump), any byte of the
// rules that changes what they mean shows at the next refresh, the Force
// Jump version alone included: under FLUX with version 5 the walk keeps
// the charge's pace of 46, crouching takes the jump back and walking grips.
TEST_F(FZvkPawnRaceViewTest, TheShownCommandFollowsEveryChangeOfTheRules)
{
    struct FStep
    {
        const char* What;
        uint32_t Style;
        uint32_t Loadout;
        int32_t ForceJumpVersion;
        int32_t ForwardMove;
        int32_t UpMove;
        uint32_t Buttons;
    };
    const FStep Steps[] = {
        {"CPM", ZVK_STYLE_CPM, 0, 4, 64, 64, ZVK_BUTTON_JUMP},
        {"SLICK grips", ZVK_STYLE_SLICK, 0, 4, 64, 64, ZVK_BUTTON_JUMP | ZVK_BUTTON_GRIP},
        {"FLUX with Force Jump 4", ZVK_STYLE_FLUX, ZVK_LOADOUT_FJ, 4, 64, 64, ZVK_BUTTON_JUMP},
        {"Force Jump 5", ZVK_STYLE_FLUX, ZVK_LOADOUT_FJ, 5, 46, 0, ZVK_BUTTON_GRIP},
        {"CPM with Force Jump 5", ZVK_STYLE_CPM, ZVK_LOADOUT_FJ, 5, 64, 64, ZVK_BUTTON_JUMP | ZVK_BUTTON_GRIP},
        {"no Force Jump", ZVK_STYLE_CPM, 0, 5, 64, 64, ZVK_BUTTON_JUMP},
    };
    FZvkPawnInput& Input = Pawn->Input();
    Input.SetForwardAxis(1.0f);
    Input.SetHeld(EZvkHeldKey::Walk, true);
    Input.SetHeld(EZvkHeldKey::Crouch, true);
    Input.SetHeld(EZvkHeldKey::Jump, true);
    // Every other step goes in whole, as a demo's rules do.
    bool bWhole = false;
    for (const FStep& Step : Steps)
    {
        SCOPED_TRACE(Step.What);
        zvk_rules Rules = Pawn->Run().GetRules();
        Rules.style = Step.Style;
        Rules.loadout = Step.Loadout;
        Rules.forcejump_version = Step.ForceJumpVersion;
        if (bWhole)
            Pawn->Run().SetRules(Rules, Pawn->Run().GetLoadoutMask());
        else
            Pawn->Run().EditRules() = Rules;
        bWhole = !bWhole;
        Pawn->RefreshRaceView();
        const FZvkRaceView& View = Pawn->RaceView();
        EXPECT_EQ(View.ForwardMove, Step.ForwardMove);
        EXPECT_EQ(View.RightMove, 0);
        EXPECT_EQ(View.UpMove, Step.UpMove);
        EXPECT_EQ(View.Buttons, Step.Buttons);
        EXPECT_EQ(View.Rules.forcejump_version, Step.ForceJumpVersion) << "the rules copied with any byte changed";
    }
}

// The refresh before the run gives the figures that step with it the rules,
// the command the held keys make under them and the best replay; a refresh
// of the whole view after it still follows rules changed in between.
TEST_F(FZvkPawnRaceViewTest, TheRunsRefreshTakesTheRulesTheCommandAndTheReplayTheFiguresRead)
{
    FZvkPawnInput& Input = Pawn->Input();
    Input.SetForwardAxis(1.0f);
    Input.SetHeld(EZvkHeldKey::Walk, true);
    Input.SetHeld(EZvkHeldKey::Crouch, true);
    Input.SetHeld(EZvkHeldKey::Jump, true);
    zvk_rules& Rules = Pawn->Run().EditRules();
    Rules.style = ZVK_STYLE_FLUX;
    Rules.loadout = ZVK_LOADOUT_FJ;
    Rules.forcejump_version = 5;
    Pawn->RefreshRaceViewRun();
    const FZvkRaceView& View = Pawn->RaceView();
    EXPECT_EQ(View.Rules.forcejump_version, 5);
    EXPECT_EQ(View.ForwardMove, 46);
    EXPECT_EQ(View.UpMove, 0);
    EXPECT_EQ(View.Buttons, ZVK_BUTTON_GRIP);
    EXPECT_EQ(View.BestReplay, &Pawn->Run().GetBestReplay());
    EXPECT_EQ(View.bBestReplayLoaded, Pawn->Run().IsBestReplayLoaded());

    Pawn->Run().EditRules().forcejump_version = 4;
    Pawn->RefreshRaceView();
    EXPECT_EQ(View.ForwardMove, 64);
    EXPECT_EQ(View.UpMove, 64);
    EXPECT_EQ(View.Buttons, ZVK_BUTTON_JUMP);
}

// The movement keys are mapped as axes, not actions: the HUD's arrows light
// from the keys bound to "Forward", "Left", "Back" and "Right" themselves,
// bits 0 to 3, and follow a new binding once it is saved.
TEST_F(FZvkPawnRaceViewTest, TheHeldMoveKeysAreTheBoundKeysThatAreDown)
{
    hv::PlayerController* Controller = Pawn->GetController();
    ASSERT_NE(Controller, nullptr);
    hv::PlayerInput& Input = Controller->GetPlayerInput();
    const auto Shown = [this] {
        Pawn->RefreshRaceView();
        return Pawn->RaceView().HeldMoveKeys;
    };
    struct FStep
    {
        const char* Key;
        hv::InputEvent Event;
        uint32_t Bits;
    };
    const FStep Steps[] = {
        {"W", hv::InputEvent::Pressed, 1u},
        {"A", hv::InputEvent::Pressed, 1u | 2u},
        {"W", hv::InputEvent::Released, 2u},
        {"S", hv::InputEvent::Pressed, 2u | 4u},
        {"D", hv::InputEvent::Pressed, 2u | 4u | 8u},
        {"Q", hv::InputEvent::Pressed, 2u | 4u | 8u},
        {"A", hv::InputEvent::Released, 4u | 8u},
        {"S", hv::InputEvent::Released, 8u},
        {"D", hv::InputEvent::Released, 0u},
    };
    EXPECT_EQ(Shown(), 0u) << "nothing held";
    for (const FStep& Step : Steps)
    {
        SCOPED_TRACE(std::string(Step.Key) + (Step.Event == hv::InputEvent::Pressed ? " down" : " up"));
        Input.InputKey(Step.Key, Step.Event);
        EXPECT_EQ(Shown(), Step.Bits);
    }

    Input.InputKey("D", hv::InputEvent::Pressed);
    EXPECT_EQ(Shown(), 8u);
    Input.FlushPressedKeys();
    EXPECT_EQ(Shown(), 0u) << "every key let go at once";

    FZvkPreferences Rebound = FZvkLocalProfile::Get().GetPreferences();
    Rebound.ActionKeys.Set("Forward", hv::FZvkKey("Up"));
    ASSERT_TRUE(FZvkLocalProfile::Get().Save(Rebound)) << FZvkLocalProfile::Get().GetLastError();
    Input.InputKey("W", hv::InputEvent::Pressed);
    EXPECT_EQ(Shown(), 0u) << "the old key, once rebound";
    Input.InputKey("Up", hv::InputEvent::Pressed);
    EXPECT_EQ(Shown(), 1u) << "the new key";
}

namespace
{
class FZvkPawnRaceViewSceneTest : public FZvkGameTest
{
protected:
    void SetUp() override
    {
        FZvkGameTest::SetUp();
        ZvkTestWriteFile(Courses / "flat.map", ZvkTestFlatCourse("100 200 24"));
        StartGame(ZvkStartupMapJson(Courses / "flat.map"));
        ASSERT_NE(Pawn->GetCollisionWorld(), nullptr);
    }

    FZvkTestFolder Courses;
};
}

// The frame's first refresh takes only the scene, for the sky: a scale set
// between frames sizes the sky in the very next frame, each time. The floor
// runs from -4096 to 4096 and -16 to 0; the sky is the course's diagonal
// and a margin of 8192, a fiftieth of that in the mesh's scale.
TEST_F(FZvkPawnRaceViewSceneTest, TheSkyReadsTheScaleTheFrameBeginsWith)
{
    // In place before the first frame, whose sky looks for it.
    hv::Actor* SkyActor = Game->GetWorld()->SpawnActor<hv::Actor>();
    auto* Mesh = SkyActor->NewComponent<hv::StaticMeshComponent>("SkySphere");
    SkyActor->SetRootComponent(Mesh);
    Mesh->SetMaterial(0, hv::NewSharedObject<hv::MaterialInterface>(nullptr, "neonsky_dark"));
    Mesh->RegisterComponent();
    for (const float Scale : {2.0f, 0.5f, 1.25f, 1.0f})
    {
        SCOPED_TRACE(Scale);
        Pawn->WorldScale = Scale;
        Game->Step(1, 1.0f / 60.0f);
        const double Size = (std::hypot(8192.0, 8192.0, 16.0) + 8192.0) * Scale;
        EXPECT_NEAR(SkyActor->GetActorScale3D().X, Size * 0.02, 1e-2);
    }
}

namespace
{
// The game as a headless program runs it, out of the menu; the harness
// keeps a renderer of its own, whose frames are seen.
class FZvkPawnUnseenRaceViewTest : public FZvkGameTest
{
protected:
    void SetUp() override
    {
        FZvkGameTest::SetUp();
        hv::EngineOptions Options;
        Options.StartupMapPath = "Content/Maps/Startup.json";
        Options.GameModeClass = "/Script/Halvorinth.ZvkGameMode";
        Options.ViewportClientClass = "/Script/Halvorinth.ZvkGameViewportClient";
        Options.RendererOverride = std::make_shared<FZvkUnseenTestRenderer>();
        std::string Error;
        ASSERT_TRUE(Headless.Start(Options, Error)) << Error;
        Player = Headless.GetWorld()->GetFirstPlayerController();
        ASSERT_NE(Player, nullptr);
        Pawn = dynamic_cast<AZvkPawn*>(Player->GetPawn());
        ASSERT_NE(Pawn, nullptr);
        Headless.Tick(0.0f);
        Player->GetPlayerInput().InputKey("Escape", hv::InputEvent::Pressed);
        Player->GetPlayerInput().InputKey("Escape", hv::InputEvent::Released);
        Headless.Tick(0.0f);
        ASSERT_FALSE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Menu));
    }

    void TearDown() override
    {
        Headless.Stop();
        FZvkGameTest::TearDown();
    }

    hv::Engine Headless;
    hv::PlayerController* Player = nullptr;
};
}

// Where no HUD draws, the draw leaves the whole view to its first reader:
// one between frames, as a console line or a headless game's last widget
// frame, finds what the frame left, frame after frame of a run under way,
// keys held and a key let go.
TEST_F(FZvkPawnUnseenRaceViewTest, AReaderBetweenUnseenFramesFindsWhatTheFrameLeft)
{
    hv::PlayerInput& Input = Player->GetPlayerInput();
    const auto ExpectViewOfRun = [this](uint32_t Keys) {
        const FZvkRaceView& View = Pawn->RaceView();
        const zvk_player_state& State = Pawn->Run().GetSim().current;
        EXPECT_EQ(View.HeldMoveKeys, Keys);
        EXPECT_EQ(View.Speed, zvk_ps_horizontal_speed(&State));
        EXPECT_EQ(View.bGrounded, State.walking != 0);
        EXPECT_EQ(View.ForwardMove, Pawn->Input().KeyCommand().forwardmove);
        EXPECT_EQ(View.RightMove, Pawn->Input().KeyCommand().rightmove);
    };
    Input.InputKey("W", hv::InputEvent::Pressed);
    Input.InputKey("D", hv::InputEvent::Pressed);
    for (int Frame = 0; Frame < 40; ++Frame)
    {
        SCOPED_TRACE(Frame);
        Headless.Tick(0.008f);
        ExpectViewOfRun(1u | 8u);
    }
    EXPECT_GT(Pawn->RaceView().Speed, 0.0f) << "the run moved";
    Input.InputKey("D", hv::InputEvent::Released);
    Headless.Tick(0.008f);
    ExpectViewOfRun(1u);
}
