/*
 * Drives the pawn's racer figures through a series of frames, with and without a server, and
 * checks which figures and shadows are left after each. The same figures object lives through the
 * whole series, so what one frame leaves behind is carried into the next. A scene double records
 * the figures handed over to face the camera, which lets the test compare that list with the
 * figures expected.
 */
#include "Game/Figures/Public/Slots/ZvkPawnFigures.h"
#include "Game/Figures/Public/Tests/ZvkFigureContentTest.h"
#include "Game/Figures/Public/ZvkPawnRacerFigures.h"
#include "Game/Figures/Public/ZvkRemoteRacerFigures.h"
#include "Game/Weapons/Public/Slots/ZvkRacersShots.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/World/ZvkActor.h"
#include "Platform/Public/World/ZvkComponents.h"
#include "Platform/Public/World/ZvkWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Keeps the figures each frame turned toward the camera.
class FFacingPawnFigures final : public FZvkNullPawnFigures
{
public:
    using IZvkPawnFigures::FaceToward;
    // Each call replaces the list, so Faced shows the latest call only.
    void FaceToward(const std::function<FZvkViewInfo()>&, std::vector<AZvkRacerFigure*> Figures) override { Faced = std::move(Figures); }

    // These pointers are not owned and may outlast their figures, so the test reads only their
    // count.
    std::vector<AZvkRacerFigure*> Faced;
};

class FZvkPawnRacerFiguresReleaseTest : public FZvkFigureContentTest
{
protected:
    // The owner gets its root component and the world begins play before the figures object is
    // built on that owner.
    void SetUp() override
    {
        FZvkFigureContentTest::SetUp();
        Owner = World.AddActor(std::make_unique<hv::Actor>(), {}, {});
        auto* Root = Owner->NewComponent<hv::SceneComponent>("Root");
        Owner->SetRootComponent(Root);
        Root->RegisterComponent();
        World.BeginPlay();
        Racers = std::make_unique<FZvkPawnRacerFigures>(*Owner, Scene);
    }

    void TearDown() override
    {
        // Released first, while the world and the owner it was built on still exist. The rest is
        // taken down in the reverse order of SetUp.
        Racers.reset();
        World.EndPlay(hv::EndPlayReason::Quit);
        FZvkFigureContentTest::TearDown();
    }

    // One frame with the racers named streamed, or with no server at all.
    void Frame(const std::vector<std::string>& Streamed, bool bServer)
    {
        FZvkRacerTracks Tracks;
        // The map's size is read before the racer is added, so the first stands at 100 and the
        // second at 200.
        for (const std::string& Id : Streamed)
        {
            FZvkRacerState State;
            State.ReceivedAt = hv::MonotonicSeconds();
            // Clear of the camera at the origin.
            State.Position[0] = 100.0 * static_cast<double>(Tracks.size() + 1);
            State.RunState = 1;
            State.bHasFlags = true;
            State.Flags = 0x0001u;
            Tracks[Id].AddSample(State, ZvkRaceTrackDelay);
        }
        FZvkRacerFiguresFrame Frame;
        Frame.World = &World;
        // A null pointer stands for no server, which is not the same as an empty map. The map is
        // local, so the pointer is good only until this function returns.
        Frame.Tracks = bServer ? &Tracks : nullptr;
        Frame.FindPlayer = LookUp();
        Frame.bShowRaceFigures = true;
        Frame.bRacerShadowsAllowed = true;
        Frame.OnPlayersCourse = [](const FZvkLobbyPlayer&) { return true; };
        Frame.Shots = &Shots;
        Frame.View = [] { return FZvkViewInfo{}; };
        Frame.DeltaSeconds = 0.008f;
        Racers->Update(Frame);
    }

    // Members are destroyed in reverse order, so Racers would go before the shots, scene and world
    // it uses even without the reset in TearDown.
    hv::World World;
    hv::Actor* Owner = nullptr;
    FFacingPawnFigures Scene;
    FZvkNullRacersShots Shots;
    std::unique_ptr<FZvkPawnRacerFigures> Racers;
};
}

// Figures come with the streamed racers and go with the server, frame after
// frame: a frame without one takes every figure and racer shadow, and the
// next racers streamed get theirs again, and face the camera again.
TEST_F(FZvkPawnRacerFiguresReleaseTest, FiguresFollowTheServerAcrossFramesWithoutOne)
{
    struct FStep
    {
        std::vector<std::string> Streamed;
        bool bServer;
        std::vector<std::string> Figures;
    };
    // Frames without a server also come in pairs, so the second has nothing left to release. Later
    // steps bring both new ids and ids seen before, such as "ann", whose figure has to be made
    // again.
    const FStep Steps[] = {
        {{"ann"}, true, {"ann"}},
        {{}, false, {}},
        {{}, false, {}},
        {{"bob", "cid"}, true, {"bob", "cid"}},
        {{}, false, {}},
        {{"ann"}, true, {"ann"}},
        {{}, false, {}},
        {{}, false, {}},
        {{"cid"}, true, {"cid"}},
        {{}, false, {}},
    };
    // Every id is looked up at every step, so a figure left over from an earlier step fails as
    // well as a missing one.
    const std::vector<std::string> Everyone{"ann", "bob", "cid"};
    int32_t StepIndex = 0;
    for (const FStep& Step : Steps)
    {
        Frame(Step.Streamed, Step.bServer);
        for (const std::string& Id : Everyone)
        {
            const bool bExpected = std::find(Step.Figures.begin(), Step.Figures.end(), Id) != Step.Figures.end();
            EXPECT_EQ(Racers->GetFigures().FindFigure(Id) != nullptr, bExpected) << "step " << StepIndex << ", " << Id;
        }
        // The test never clears Faced, so a frame without a server that follows one with figures
        // passes only if FaceToward is called with an empty list.
        EXPECT_EQ(Scene.Faced.size(), Step.Figures.size()) << "step " << StepIndex << ": every figure, and only those, faces the camera";
        if (!Step.bServer)
        {
            EXPECT_TRUE(Racers->GetShadows().GetRacers().empty()) << "step " << StepIndex;
        }
        ++StepIndex;
    }
}
