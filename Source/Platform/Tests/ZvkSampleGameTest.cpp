/*
 * Runs the sample game headless, from its start-up map to its stop, and checks what the platform
 * calls and in which order. The game writes lines to one shared trace, and the fixture adds a line
 * for each step of the frame, so game code and engine steps can be compared in a single sequence.
 * Input, console lines and widgets go in through the harness; results are read from the actors,
 * the null renderer and the null audio. Because the trace is shared, it is cleared before each
 * stretch that is to be compared.
 */
#include "Platform/Public/Objects/ZvkHarness.h"
#include "Platform/Public/Objects/ZvkModules.h"
#include "Platform/Public/Services/ZvkConsoleManager.h"
#include "Platform/Public/World/ZvkCanvas.h"
#include "Platform/Public/World/ZvkNullAudio.h"
#include "Platform/Public/World/ZvkNullRenderer.h"
#include "Platform/Public/World/ZvkUnseenFrames.h"
#include "SampleGame.h"
#include "ZvkPlatformTestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
const std::string SampleProject = std::string(ZVK_PLATFORM_TEST_DATA) + "/SampleProject";

// The sample game started headless from its project folder.
class SampleGame : public testing::Test
{
protected:
    SampleGame() : Game({"-ZvkProjectDir=" + SampleProject}) {}

    void SetUp() override
    {
        // Cleared before the start and not after it, so the lines of modules starting and play
        // beginning are there for the first test.
        SampleTrace().clear();
        std::string Error;
        ASSERT_TRUE(Game.Start({}, Error)) << Error;
        // Borrowed from the world. Once the racer has been destroyed and frames have run, the
        // pointer must not be used.
        Racer = Game.Find<ASampleRacer>("Racer");
        ASSERT_NE(Racer, nullptr);
        hv::PlayerInput& Input = Game.GetPlayer()->GetPlayerInput();
        // W and S drive one axis with opposite scales, so holding S moves the racer back.
        Input.AddAxisMapping({"MoveForward", "W", 1.0f});
        Input.AddAxisMapping({"MoveForward", "S", -1.0f});
        Input.AddAxisMapping({"Turn", "MouseX", 1.0f});
        Input.AddActionMapping({"Jump", "SpaceBar"});
        Input.AddActionMapping({"Jump", "MouseScrollUp"});
        // Hooked in only after the start, so the trace of starting up holds no step lines.
        Game.GetEngine().OnFrameStep = [](const char* Step) { SampleTrace().push_back(std::string("step ") + Step); };
    }

    // The trace of each frame stepped, from its "step time" on.
    std::vector<std::vector<std::string>> Frames(int Count, float DeltaSeconds)
    {
        SampleTrace().clear();
        Game.Step(Count, DeltaSeconds);
        std::vector<std::vector<std::string>> Split;
        for (const std::string& Line : SampleTrace())
        {
            // Opens a new group at the first step of each frame. A line that comes before the
            // first such step has no group and is dropped.
            if (Line == "step time")
                Split.emplace_back();
            if (!Split.empty())
                Split.back().push_back(Line);
        }
        return Split;
    }

    hv::Harness Game;
    ASampleRacer* Racer = nullptr;
};

TEST_F(SampleGame, StartsFromTheStartupMapWithTheConfiguredClasses)
{
    EXPECT_EQ(hv::GetProjectName(), "SampleGame");
    EXPECT_TRUE(SampleModuleStarted());
    EXPECT_TRUE(hv::ModuleManager::Get().GetModule("SampleGame")->IsGameModule());

    hv::World* World = Game.GetWorld();
    ASSERT_NE(dynamic_cast<ASampleGameMode*>(World->GetGameMode()), nullptr);
    ASSERT_NE(dynamic_cast<USampleViewportClient*>(Game.GetEngine().GetGameViewport()), nullptr);
    auto* Controller = dynamic_cast<ASamplePlayerController*>(Game.GetPlayer());
    ASSERT_NE(Controller, nullptr);
    EXPECT_EQ(Controller->GetPawn(), Racer) << "player 0 possesses the map's pawn";
    EXPECT_EQ(World->GetActorsOf<hv::Pawn>().size(), 1u) << "the game mode spawns no default pawn";
    auto* PlayerHud = dynamic_cast<ASampleHud*>(Controller->GetHUD());
    ASSERT_NE(PlayerHud, nullptr);
    EXPECT_EQ(PlayerHud->GetOwningPawn(), Racer);

    EXPECT_FLOAT_EQ(Racer->WorldScale, 2.0f);
    EXPECT_EQ(Racer->Label, "sample");
    // The map names the level actor, and the property ends up pointing at that same actor.
    EXPECT_EQ(Racer->Level, Game.Find<ASampleLevel>("Level"));
    EXPECT_EQ(Game.ReadProperty("Level", "MapFile"), "Maps/hv_vector.map");
    EXPECT_EQ(Game.ReadProperty("Racer", "Speed"), 400.0) << "unset properties keep the constructor's defaults";
    EXPECT_NEAR(Racer->GetActorLocation().Z, 64.0, 1e-9);
    EXPECT_NEAR(Racer->GetActorRotation().Yaw, 90.0, 1e-9);

    std::vector<std::string> Names;
    for (hv::Actor* Each : World->GetActors())
        Names.push_back(Each->GetName());
    // Actors from the map come first, in its order, then the game mode, the controller and the HUD
    // made for play.
    EXPECT_EQ(Names, (std::vector<std::string>{"Level", "Racer", "SampleGameMode_0", "SamplePlayerController_0", "SampleHUD_0"}));

    EXPECT_EQ(SampleTrace(), (std::vector<std::string>{"module start", "begin Level", "begin Racer.Trail", "begin Racer possessed level Level"}))
        << "modules start before the map loads; play begins in spawn order with the pawn already possessed";
}

TEST_F(SampleGame, AHundredFramesWithInputFollowTheFrameOrder)
{
    // Three kinds of input: a key held throughout, a key pressed and let go, and a single mouse
    // movement.
    ASSERT_TRUE(Game.PressKey("W"));
    ASSERT_TRUE(Game.TapKey("SpaceBar"));
    ASSERT_TRUE(Game.MoveAxis("MouseX", 3.0f));
    const auto Trace = Frames(100, 0.01f);
    ASSERT_EQ(Trace.size(), 100u);

    // Ticking does not follow spawn order: the level was spawned first but ticks after the racer
    // and its trail.
    const std::vector<std::string> Steady = {"step time",  "step input",    "step tick",     "tick Racer", "tick Racer.Trail", "tick Level",
                                             "step timers", "step widgets", "step draw",     "draw viewport", "draw hud",      "step cleanup"};
    std::vector<std::string> First = Steady;
    // Index 2 lies between "step input" and "step tick", so the jump handler belongs to the input
    // step of the first frame alone.
    First.insert(First.begin() + 2, "input jump");
    EXPECT_EQ(Trace[0], First) << "input handlers run before the pawn's tick of the same frame";
    for (size_t Frame = 1; Frame < Trace.size(); ++Frame)
        ASSERT_EQ(Trace[Frame], Steady) << "frame " << Frame + 1;

    EXPECT_EQ(Racer->JumpCount, 1);
    EXPECT_FALSE(Racer->bJumpHeld);
    EXPECT_FLOAT_EQ(Racer->TurnTotal, 3.0f) << "mouse movement counts in one frame only";
    EXPECT_EQ(Racer->KeysSeen, (std::vector<std::string>{"W", "SpaceBar"}));
    // 400 units a second over 100 frames of 0.01 s make 400.
    EXPECT_NEAR(Racer->Distance, 400.0f, 1e-3f);
    // The world scale of 2 from the map doubles the distance travelled, so the racer stands near X
    // = 800.
    EXPECT_NEAR(Racer->GetActorLocation().X, Racer->Distance * 2.0, 1e-6);
    EXPECT_EQ(Racer->Ticks, 100);
    EXPECT_NEAR(Game.GetWorld()->GetTimeSeconds(), 1.0, 1e-5);
    EXPECT_NEAR(Game.GetWorld()->GetRealTimeSeconds(), 1.0, 1e-6) << "real time comes from the fake clock";

    const hv::NullRenderer& Renderer = Game.GetRenderer();
    EXPECT_EQ(Renderer.GetFramesBegun(), 100u);
    EXPECT_EQ(Renderer.GetFramesEnded(), 100u);
    const hv::SceneViewFamily& Family = Renderer.GetLastFamily();
    ASSERT_EQ(Family.Views.size(), 1u);
    // Read after the last step, when the racer no longer moves, so it must match the view the
    // renderer was given in that frame.
    const hv::Vector3 CameraAt = Racer->Camera->GetComponentLocation();
    EXPECT_NEAR(Family.Views[0].Location.X, CameraAt.X, 1e-9);
    EXPECT_NEAR(Family.Views[0].Location.Z, 26.0, 1e-9) << "the view is the pawn's camera";
    EXPECT_NEAR(Family.Views[0].Rotation.Yaw, 90.0, 1e-9);
    EXPECT_FLOAT_EQ(Family.Views[0].NearClipPlane, 4.0f) << "the pawn's camera override sets the near clip plane";
    EXPECT_EQ(Family.Views[0].Viewer, Racer) << "the player's view is its pawn's, for owner-only primitives";
    EXPECT_FLOAT_EQ(Family.DisplayGamma, 2.2f);
    EXPECT_EQ(Family.FrameNumber, 100u);
    const hv::SceneContents& Scene = Renderer.GetLastScene();
    ASSERT_EQ(Scene.Primitives.size(), 1u);
    EXPECT_EQ(Scene.Primitives[0].ComponentName, "Body");
    EXPECT_EQ(Scene.Primitives[0].Triangles, 1);
    EXPECT_NEAR(Scene.Primitives[0].WorldTransform.Location.X, Racer->GetActorLocation().X, 1e-9);
    ASSERT_EQ(Scene.Lights.size(), 1u);
    EXPECT_FLOAT_EQ(Scene.Lights[0].Intensity, 5000.0f);
    EXPECT_NEAR(Scene.Lights[0].Location.Z, 40.0, 1e-9);
    const auto& Items = Renderer.GetLastCanvasItems();
    ASSERT_EQ(Items.size(), 1u);
    // Builds the text from the racer's own float, since the sum of a hundred small steps may land
    // just under 400 and be cut to 399.
    EXPECT_EQ(Items[0].Text, "distance " + std::to_string(static_cast<int>(Racer->Distance)));

    Game.ReleaseKey("W");
    Game.PressKey("S");
    // The second argument carries the change down to the children, which is why both the body and
    // the light leave the scene.
    Racer->Root->SetVisibility(false, true);
    Game.Step(10, 0.01f);
    // Ten frames backwards take off 400 * 0.01 * 10 = 40, and 400 - 40 = 360. Hiding the
    // components does not stop the racer from moving.
    EXPECT_NEAR(Racer->Distance, 360.0f, 1e-3f);
    EXPECT_TRUE(Renderer.GetLastScene().Primitives.empty()) << "hidden components are not drawn";
    EXPECT_TRUE(Renderer.GetLastScene().Lights.empty());
}

TEST_F(SampleGame, ConsoleLinesGoToThePawnThenTheHudThenTheControllerThenTheConsole)
{
    auto* PlayerHud = dynamic_cast<ASampleHud*>(Game.GetPlayer()->GetHUD());
    auto* Controller = dynamic_cast<ASamplePlayerController*>(Game.GetPlayer());
    // Bears the same name as a command of the pawn. Its trace line must not appear, as the pawn is
    // asked first.
    hv::AutoConsoleCommand Shadowed("shared", "A console command the pawn's command hides.",
                                    [](const std::vector<std::string>&, hv::World*) { SampleTrace().push_back("console shared"); });
    SampleTrace().clear();

    struct FCase
    {
        const char* Line;
        bool bHandled;
        const char* Output;
    };
    // Shows the forms a line may take: command names ignore case, "say" receives its text with the
    // double space intact, a quoted "b c" counts as one argument, and a variable without a value
    // prints its current one. A line nobody takes comes back whole in the message.
    const FCase Cases[] = {
        {"shared 5", true, ""},
        {"hudorcontroller 3", true, ""},
        {"controlleronly 4", true, ""},
        {"SPEED 5000", true, ""},
        {"say hello there  world", true, ""},
        {"sample.ping a \"b c\"", true, ""},
        {"sample.Gravity", true, "sample.Gravity = \"800\""},
        {"sample.Gravity 9.8", true, ""},
        {"GetDistance", false, "Command not recognized: GetDistance"},
        {"nonsense 1 2", false, "Command not recognized: nonsense 1 2"},
        {"", false, ""},
    };
    for (const FCase& Case : Cases)
    {
        const hv::ConsoleResult Result = Game.Console(Case.Line);
        EXPECT_EQ(Result.bHandled, Case.bHandled) << Case.Line;
        EXPECT_EQ(Result.Output, Case.Output) << Case.Line;
    }
    EXPECT_EQ(Racer->LastShared, 5);
    // Stays 0 because a line taken by the pawn goes no further.
    EXPECT_EQ(PlayerHud->LastShared, 0);
    EXPECT_EQ(PlayerHud->LastHudOrController, 3);
    EXPECT_EQ(Controller->LastValue, 4);
    // The command asked for 5000, but the racer limits its speed to 2000.
    EXPECT_FLOAT_EQ(Racer->Speed, 2000.0f);
    EXPECT_EQ(Racer->LastSaid, "hello there  world");
    EXPECT_EQ(SampleTrace(), (std::vector<std::string>{"ping a b c"}));
    EXPECT_FLOAT_EQ(hv::ConsoleManager::Get().FindVariable("sample.Gravity")->GetFloat(), 9.8f);

    Game.Console("hud 0");
    const auto Trace = Frames(1, 0.01f);
    ASSERT_EQ(Trace.size(), 1u);
    EXPECT_EQ(std::count(Trace[0].begin(), Trace[0].end(), "draw hud"), 0) << "a hidden HUD draws nothing";
}

TEST_F(SampleGame, ADelayedCommandRunsOnlyWhileItsPawnLives)
{
    Game.Console("later 0.5 speed 10");
    // 49 frames reach 0.49 s, just short of the delay. The two frames after that pass 0.5 s with
    // room for rounding.
    Game.Step(49, 0.01f);
    EXPECT_FLOAT_EQ(Racer->Speed, 400.0f);
    Game.Step(2, 0.01f);
    EXPECT_FLOAT_EQ(Racer->Speed, 10.0f);

    // Leaves a command waiting while its pawn is destroyed; the steps below run to 0.2 s, well
    // past its delay of 0.1 s.
    Game.Console("later 0.1 say too late");
    // Watches the racer without keeping it alive, so the end can be checked once the raw pointer
    // is no longer fit for use.
    hv::Handle<ASampleRacer> Handle(Racer);
    SampleTrace().clear();
    // Play ends within this call, with its reason in the trace, and the controller loses its pawn
    // before another frame runs.
    Racer->Destroy();
    EXPECT_EQ(SampleTrace(), (std::vector<std::string>{"end Racer Destroyed"}));
    EXPECT_EQ(Game.GetPlayer()->GetPawn(), nullptr) << "the controller's handle reads null at once";
    Game.Step(20, 0.01f);
    EXPECT_FALSE(Handle.IsValid());
    EXPECT_EQ(Game.Find<ASampleRacer>("Racer"), nullptr);
    EXPECT_EQ(Game.GetRenderer().GetLastCanvasItems().at(0).Text, "distance -1") << "the HUD draws on without its pawn";
    EXPECT_EQ(Game.Console("speed 5").Output, "Command not recognized: speed 5") << "the gone pawn's commands are gone with it";
}

// A layer that paints only its own name and counts its ticks, so the canvas items show the order
// of painting.
class FLayerWidget : public hv::ViewportWidget
{
public:
    explicit FLayerWidget(std::string InName) : Name(std::move(InName)) {}
    void Tick(float) override { ++Ticks; }
    void Paint(hv::Canvas& Target) override { Target.DrawText(Name, 0, 0, {1, 1, 1, 1}); }
    std::string Name;
    int Ticks = 0;
};

TEST_F(SampleGame, WidgetLayersPaintOverTheHudInZOrder)
{
    hv::GameViewportClient* Viewport = Game.GetEngine().GetGameViewport();
    auto Shell = std::make_shared<FLayerWidget>("shell");
    auto Overlay = std::make_shared<FLayerWidget>("overlay");
    auto Boot = std::make_shared<FLayerWidget>("boot");
    auto Vote = std::make_shared<FLayerWidget>("vote");
    // Added out of order on purpose. Painting goes from low to high, and the two layers at 40 keep
    // the order in which they were added.
    Viewport->AddViewportWidgetContent(Shell, 95);
    Viewport->AddViewportWidgetContent(Overlay, 40);
    Viewport->AddViewportWidgetContent(Boot, 150);
    Viewport->AddViewportWidgetContent(Vote, 40);
    Game.Step(1, 0.01f);
    std::vector<std::string> Painted;
    std::vector<int32_t> Layers;
    for (const hv::CanvasItem& Item : Game.GetRenderer().GetLastCanvasItems())
    {
        // Keeps the first word, so the HUD's "distance" item compares equal whatever number
        // follows it.
        Painted.push_back(Item.Text.substr(0, Item.Text.find(' ')));
        Layers.push_back(Item.Layer);
    }
    EXPECT_EQ(Painted, (std::vector<std::string>{"distance", "overlay", "vote", "shell", "boot"}));
    // The HUD's item has layer -1, below the layers of the widgets.
    EXPECT_EQ(Layers, (std::vector<int32_t>{-1, 40, 40, 95, 150}));
    EXPECT_EQ(Boot->Ticks, 1);

    Viewport->RemoveViewportWidgetContent(Boot);
    auto* Sample = dynamic_cast<USampleViewportClient*>(Viewport);
    Sample->Gamma = 0.5f;
    Sample->bFullbright = true;
    // Set on the viewport itself, so it lasts and is copied into each frame, unlike the lighting
    // flag, which the hook changes in the copy.
    Viewport->EngineShowFlags.Set(hv::ShowFlag::Fog, false);
    Game.GetEngine().RequestScreenshot("hv.png", true, false);
    Game.Step(1, 0.01f);
    // The HUD's line and the three widgets that remain.
    EXPECT_EQ(Game.GetRenderer().GetLastCanvasItems().size(), 4u);
    const hv::SceneViewFamily& Family = Game.GetRenderer().GetLastFamily();
    // The client's gamma scales the display gamma: 2.2 * 0.5 = 1.1.
    EXPECT_FLOAT_EQ(Family.DisplayGamma, 1.1f);
    EXPECT_FALSE(Family.EngineShowFlags.Get(hv::ShowFlag::Lighting)) << "the view-family hook sees every frame";
    EXPECT_TRUE(Viewport->EngineShowFlags.Get(hv::ShowFlag::Lighting)) << "the hook changes only the frame's copy";
    EXPECT_FALSE(Family.EngineShowFlags.Get(hv::ShowFlag::Fog));
    ASSERT_EQ(Family.Views.size(), 1u) << "a frame that is seen has the player's view";
    hv::Vector3 Eye;
    hv::Rotator Facing;
    Game.GetPlayer()->GetPlayerViewPoint(Eye, Facing);
    EXPECT_EQ(Family.Views[0].Location, Eye);
    EXPECT_EQ(Family.Views[0].Viewer, Game.GetPlayer()->GetPawn());
    EXPECT_EQ(Sample->LastViewCount, 1u) << "the hook sees the views";
    ASSERT_EQ(Game.GetRenderer().GetScreenshots().size(), 1u);
    EXPECT_EQ(Game.GetRenderer().GetScreenshots()[0].FileName, "hv.png");
    // The request was made between the two frames, so it is served by the second.
    EXPECT_EQ(Game.GetRenderer().GetScreenshots()[0].FrameNumber, 2u);
}

TEST_F(SampleGame, StoppingEndsPlayAndAssetsLoadFromTheContentFolder)
{
    const auto Beep = hv::LoadAsset<hv::SoundBase>("/Game/Audio/S_beep.S_beep");
    ASSERT_NE(Beep, nullptr);
    EXPECT_EQ(Beep->GetPath(), "/Game/Audio/S_beep.S_beep");
    EXPECT_EQ(hv::LoadAsset<hv::SoundBase>("/Game/Audio/S_beep.S_beep"), Beep) << "a loaded asset is shared";
    EXPECT_EQ(hv::LoadAsset<hv::SoundBase>("/Game/Audio/S_missing.S_missing"), nullptr);
    // A path that climbs out of the content folder yields no asset.
    EXPECT_EQ(hv::LoadAsset<hv::SoundBase>("/Game/../Config/Game"), nullptr);

    Game.GetWorld()->PlaySound2D(Beep, 0.5f);
    ASSERT_EQ(Game.GetAudio().GetEvents().size(), 1u);
    EXPECT_EQ(Game.GetAudio().GetEvents()[0].SoundPath, "/Game/Audio/S_beep.S_beep");

    // Drops the lines from starting up, so that only what stopping causes is compared.
    SampleTrace().clear();
    Game.Stop();
    EXPECT_EQ(SampleTrace(), (std::vector<std::string>{"end Racer Quit"}));
    EXPECT_EQ(Game.GetWorld(), nullptr);
    EXPECT_EQ(hv::Engine::GetRunning(), nullptr);
}

// The game runs on as it would, but nothing is gathered or laid out for a
// renderer whose frames nobody sees.
TEST(SampleGameUnseen, ARendererNobodySeesGetsNeitherSceneNorHud)
{
    // Adds no code of its own: the second base class is what marks its frames as unseen, and the
    // counters come from the null renderer.
    class FUnseenRenderer final : public hv::NullRenderer, public hv::UnseenFrames
    {
    };
    // Not started; it is here for the project argument. Declared before the engine, it is
    // destroyed after it, so the argument holds for the engine's whole life.
    const hv::Harness Project({"-ZvkProjectDir=" + SampleProject});
    hv::Engine Game;
    hv::EngineOptions Options;
    const auto Unseen = std::make_shared<FUnseenRenderer>();
    Options.RendererOverride = Unseen;
    std::string Error;
    ASSERT_TRUE(Game.Start(Options, Error)) << Error;
    SampleTrace().clear();
    for (int Frame = 0; Frame < 3; ++Frame)
        Game.Tick(0.01f);
    // A reference to the live trace, so it has to be read before anything else writes to it.
    const std::vector<std::string>& Trace = SampleTrace();
    EXPECT_EQ(std::count(Trace.begin(), Trace.end(), "tick Racer"), 3);
    EXPECT_EQ(std::count(Trace.begin(), Trace.end(), "draw viewport"), 3) << "the viewport still draws its frame";
    EXPECT_EQ(std::count(Trace.begin(), Trace.end(), "draw hud"), 0);
    // Frames still begin and end as usual; only the scene and the canvas items are left out.
    EXPECT_EQ(Unseen->GetFramesEnded(), 3u);
    EXPECT_EQ(Unseen->GetScenesRendered(), 0u);
    EXPECT_TRUE(Unseen->GetLastCanvasItems().empty());
    const auto* Viewport = dynamic_cast<const USampleViewportClient*>(Game.GetGameViewport());
    ASSERT_NE(Viewport, nullptr);
    EXPECT_EQ(Viewport->FamiliesSeen, 3) << "the view-family hook sees every frame, as what it sets may outlive the frame";
    EXPECT_EQ(Viewport->LastViewCount, 0u) << "no camera is looked through for a frame nobody sees";
    Game.Stop();
}

// One harness goes through three failed starts and then a good one, so a failed start must leave
// nothing behind that blocks the next. The options are reused, which means that each fault has to
// be put right before the next is tried.
TEST(SampleGameStart, AFaultyStartupMapStopsTheStartWithItsSentence)
{
    hv::Harness Game({"-ZvkProjectDir=" + SampleProject});
    hv::EngineOptions Options;
    Options.StartupMapJson = R"({"actors": [{"class": "SampleRacer", "properties": {"Secret": 3}}]})";
    std::string Error;
    EXPECT_FALSE(Game.Start(Options, Error));
    EXPECT_EQ(Error, "The property Secret of SampleRacer cannot be set in a map.");
    EXPECT_FALSE(Game.GetEngine().IsRunning());

    // Removes the faulty map text, so the start now fails on the class alone: SampleRacer is
    // registered, but it is no game mode.
    Options.StartupMapJson.clear();
    Options.GameModeClass = "SampleRacer";
    EXPECT_FALSE(Game.Start(Options, Error));
    EXPECT_EQ(Error, "The class SampleRacer is no registered GameMode class.");

    Options.GameModeClass = "GameMode";
    // A relative path is taken from the project folder, as the full path in the message shows.
    Options.StartupMapPath = "Maps/Missing.json";
    EXPECT_FALSE(Game.Start(Options, Error));
    EXPECT_EQ(Error, "The start-up map " + SampleProject + "/Maps/Missing.json does not exist.");

    Options.StartupMapPath = "Maps/Startup.json";
    ASSERT_TRUE(Game.Start(Options, Error)) << Error;
    EXPECT_EQ(Game.GetWorld()->GetActorsOf<hv::Pawn>().size(), 1u) << "the map's pawn is possessed, so the engine's game mode adds none";
    EXPECT_NE(dynamic_cast<hv::Hud*>(Game.GetPlayer()->GetHUD()), nullptr);
}
}
