/*
 * Tests reflection captures and the render commands that run in a frame's draw step. A capture
 * gets its slot when a frame is first gathered; it is drawn through six faces only after an update
 * was asked for, and it holds data only if the renderer really draws. Most steps therefore come in
 * pairs: ask first, then run a frame and look. The command tests use the same rhythm to show in
 * which frame handed-over work runs.
 */
#include "Platform/Public/Objects/ZvkHarness.h"
#include "Platform/Public/Services/ZvkCommandLine.h"
#include "Platform/Public/World/ZvkEngineLoop.h"
#include "Platform/Public/World/ZvkNullRenderer.h"
#include "Platform/Public/World/ZvkWorld.h"
#include "Platform/Scene/ZvkReflectionCapture.h"
#include "SampleGame.h"
#include "ZvkDrawingTestRenderer.h"
#include "ZvkPlatformTestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace
{
const std::string SampleProject = std::string(ZVK_PLATFORM_TEST_DATA) + "/SampleProject";

hv::SphereReflectionCaptureComponent* AddCapture(hv::World& Where, const hv::Vector3& At)
{
    hv::Actor* Holder = Where.SpawnActor<hv::Actor>();
    auto* Capture = Holder->NewComponent<hv::SphereReflectionCaptureComponent>("Capture");
    // Keeps the place independent of the holder, so the faces can be compared with the exact point
    // given.
    Capture->SetUsingAbsoluteLocation(true);
    Capture->SetWorldLocation(At);
    Capture->RegisterComponent();
    return Capture;
}

// Counts how many of the scene's captures are faces of this one, matched by address. The tests
// expect 0 in a frame without a request and 6 in a frame with one.
size_t FacesOf(const hv::SceneContents& Scene, const hv::SphereReflectionCaptureComponent& Capture)
{
    return static_cast<size_t>(std::count_if(Scene.Captures.begin(), Scene.Captures.end(),
                                             [&](const hv::SceneCaptureComponent2D* Seen)
                                             {
                                                 for (const auto& Face : Capture.GetFaces())
                                                     if (Face.get() == Seen)
                                                         return true;
                                                 return false;
                                             }));
}
}

// The render side gives a capture its slot when it first gathers a frame;
// it is drawn through its six faces only in the frame after it was asked
// for, and the null renderer captures nothing.
TEST(ReflectionCapture, TheNullRendererGivesASlotButNoData)
{
    hv::Harness Game({"-ZvkProjectDir=" + SampleProject});
    std::string Error;
    ASSERT_TRUE(Game.Start({}, Error)) << Error;
    hv::SphereReflectionCaptureComponent* Capture = AddCapture(*Game.GetWorld(), {100.0, 200.0, 300.0});
    EXPECT_FALSE(Capture->HasSceneSlot());
    Game.Step(1, 0.01f);
    EXPECT_TRUE(Capture->HasSceneSlot());
    EXPECT_EQ(FacesOf(Game.GetRenderer().GetLastScene(), *Capture), 0u);
    // Only files the request; the faces reach the renderer in the step that follows.
    hv::UpdateReflectionCaptures(*Game.GetWorld());
    Game.Step(1, 0.01f);
    ASSERT_EQ(FacesOf(Game.GetRenderer().GetLastScene(), *Capture), 6u);
    // Six square views from the capture's place, one along each axis.
    const std::vector<hv::Rotator> Expected{{0, 0, 0}, {0, 180, 0}, {0, 90, 0}, {0, -90, 0}, {90, 0, 0}, {-90, 0, 0}};
    // The expected rotators are pitch, yaw and roll. The first four faces turn about the vertical,
    // the last two look up and down; with 90 degrees each, the six square views close to a full
    // surround.
    for (size_t Index = 0; Index < 6; ++Index)
    {
        const hv::SceneCaptureComponent2D& Face = *Capture->GetFaces()[Index];
        EXPECT_EQ(Face.GetComponentLocation(), hv::Vector3(100.0, 200.0, 300.0));
        EXPECT_NEAR(Face.GetComponentRotation().Pitch, Expected[Index].Pitch, 1e-9) << Index;
        EXPECT_NEAR(Face.GetComponentRotation().Yaw, Expected[Index].Yaw, 1e-9) << Index;
        EXPECT_EQ(Face.FieldOfView, 90.0f);
    }
    EXPECT_FALSE(Capture->HasCapturedData());
    // Still dirty, as nothing was captured. Being dirty does not bring the faces back by itself,
    // though: the next frame has none without a new request.
    EXPECT_TRUE(Capture->IsDirtyForRecapture());
    Game.Step(1, 0.01f);
    EXPECT_EQ(FacesOf(Game.GetRenderer().GetLastScene(), *Capture), 0u) << "asked once, drawn once";
}

TEST(ReflectionCapture, ARendererThatDrawsLeavesCapturedDataUntilTheCaptureChanges)
{
    EXPECT_FALSE(hv::DrawsForReal(hv::NullRenderer()));
    EXPECT_TRUE(hv::DrawsForReal(FZvkDrawingTestRenderer()));
    // The engine is run here without the harness, so the test sets the project folder itself and
    // clears it at the end.
    hv::FZvkCommandLine::SetArguments({"-ZvkProjectDir=" + SampleProject});
    {
        hv::Engine Running;
        hv::EngineOptions Options;
        Options.RendererOverride = std::make_shared<FZvkDrawingTestRenderer>();
        std::string Error;
        ASSERT_TRUE(Running.Start(Options, Error)) << Error;
        hv::SphereReflectionCaptureComponent* Capture = AddCapture(*Running.GetWorld(), {0.0, 0.0, 0.0});
        Running.Tick(0.01f);
        EXPECT_FALSE(Capture->HasCapturedData()) << "not asked for yet";
        hv::UpdateReflectionCaptures(*Running.GetWorld());
        Running.Tick(0.01f);
        EXPECT_TRUE(Capture->HasCapturedData());
        EXPECT_FALSE(Capture->IsDirtyForRecapture());
        // The data counts as gone at once, before any frame has run, and comes back only through a
        // new request and another tick.
        Capture->MarkDirtyForRecapture();
        EXPECT_FALSE(Capture->HasCapturedData());
        hv::UpdateReflectionCaptures(*Running.GetWorld());
        Running.Tick(0.01f);
        EXPECT_TRUE(Capture->HasCapturedData());
        Running.Stop();
    }
    hv::FZvkCommandLine::SetArguments({});
}

// Handed-over work runs in the next frame's draw step, after that frame's
// scene was drawn, once.
TEST(ReflectionCapture, RenderCommandsRunOnceAfterTheFramesScene)
{
    hv::Harness Game({"-ZvkProjectDir=" + SampleProject});
    std::string Error;
    ASSERT_TRUE(Game.Start({}, Error)) << Error;
    Game.Step(1, 0.01f);
    // Taken after a first frame, so the command's reading can be told as a distance from a known
    // count.
    const uint64_t ScenesBefore = Game.GetRenderer().GetScenesRendered();
    std::vector<uint64_t> SeenAt;
    // Captures locals by reference, so they must live until the frame that runs it.
    hv::EnqueueRenderCommand([&] { SeenAt.push_back(Game.GetRenderer().GetScenesRendered()); });
    EXPECT_TRUE(SeenAt.empty());
    // Two frames, though one would run the command: the second would reveal a command that stays
    // queued and runs again.
    Game.Step(2, 0.01f);
    ASSERT_EQ(SeenAt.size(), 1u);
    // One more than before means that the scene of the first frame was already drawn when the
    // command ran, and that of the second was not.
    EXPECT_EQ(SeenAt[0], ScenesBefore + 1);
}

// A command handed over by a running command, or from another thread between
// frames, waits for the next frame and runs there once.
TEST(ReflectionCapture, RenderCommandsHandedOverWhileRunningWaitForTheNextFrame)
{
    hv::Harness Game({"-ZvkProjectDir=" + SampleProject});
    std::string Error;
    ASSERT_TRUE(Game.Start({}, Error)) << Error;
    Game.Step(1, 0.01f);
    std::vector<std::string> Ran;
    hv::EnqueueRenderCommand(
        [&]
        {
            Ran.push_back("first");
            // Handed over while the queue is being worked off. It must wait, or a command that
            // hands itself over again would keep the frame from ending.
            hv::EnqueueRenderCommand([&] { Ran.push_back("handed over while running"); });
        });
    Game.Step(1, 0.01f);
    EXPECT_EQ(Ran, (std::vector<std::string>{"first"}));
    Game.Step(1, 0.01f);
    EXPECT_EQ(Ran, (std::vector<std::string>{"first", "handed over while running"}));
    // Joining before the step makes sure the command is queued. Only the handing over happens on
    // the worker; the list is still empty of its entry until a frame runs.
    std::thread([&] { hv::EnqueueRenderCommand([&] { Ran.push_back("from a worker"); }); }).join();
    Game.Step(3, 0.01f);
    EXPECT_EQ(Ran, (std::vector<std::string>{"first", "handed over while running", "from a worker"}));
}
