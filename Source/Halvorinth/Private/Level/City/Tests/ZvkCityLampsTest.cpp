#include "ZvkPawnTestFixture.h"

#include "Game/Level/Architecture/Tests/ZvkCityTestCourse.h"
#include "Game/Level/City/ZvkCityLamps.h"
#include "Game/Level/City/ZvkCityLights.h"
#include "Game/Level/Public/ZvkLevel.h"
#include "Platform/Public/World/ZvkEngineLoop.h"
#include "Platform/Public/World/ZvkNullRenderer.h"
#include "Platform/Public/World/ZvkWorld.h"
#include "ZvkDrawingTestRenderer.h"

#include <string>
#include <vector>

namespace
{
// Brushes under a worldspawn.
class FZvkCollision : public FZvkCityTestCourse
{
public:
    explicit FZvkCollision(const std::string& Brushes) : FZvkCityTestCourse(ZvkCityTestWorldspawn(Brushes)) {}
};

// An engine without a start-up map, drawing with Drawing (null: the null
// renderer).
std::unique_ptr<hv::Engine> StartEmptyEngine(std::shared_ptr<hv::Renderer> Drawing)
{
    hv::FZvkCommandLine::SetArguments({});
    auto Running = std::make_unique<hv::Engine>();
    hv::EngineOptions Options;
    Options.StartupMapJson = R"({"actors": []})";
    Options.RendererOverride = std::move(Drawing);
    std::string Error;
    EXPECT_TRUE(Running->Start(Options, Error)) << Error;
    return Running;
}

FZvkCityLampAnchor AnchorAt(double X)
{
    return {{X, 0.0, 0.0}, {0.0, 1.0, 0.0}, 10.0, 100.0};
}
}

// From the reference at 0: anchors at 0, 500, 1000 and 2000 give 0, then
// 2000 (farthest), then 1000 (1000 from both), then 500 is 500 from 0,
// within 650.
TEST(ZvkCityLamps, LampLightsSpreadFromTheStart)
{
    const std::vector<FZvkCityLampAnchor> Anchors{AnchorAt(500), AnchorAt(0), AnchorAt(1000), AnchorAt(2000)};
    std::vector<double> Picked;
    for (const FZvkCityLampAnchor& Anchor : ZvkPickLampLightAnchors(Anchors, {0.0, 0.0, 0.0}, 1.0f))
        Picked.push_back(Anchor.Position.X);
    EXPECT_EQ(Picked, (std::vector<double>{0.0, 2000.0, 1000.0}));
    // Everything within 650 (scaled) of the first pick: one light.
    EXPECT_EQ(ZvkPickLampLightAnchors(Anchors, {0.0, 0.0, 0.0}, 4.0f).size(), 1u);
    // Equally far: the earlier anchor.
    const std::vector<FZvkCityLampAnchor> Tied{AnchorAt(0), AnchorAt(1000), AnchorAt(-1000)};
    const auto Both = ZvkPickLampLightAnchors(Tied, {0.0, 0.0, 0.0}, 1.0f);
    ASSERT_EQ(Both.size(), 3u);
    EXPECT_EQ(Both[1].Position.X, 1000.0);
    std::vector<FZvkCityLampAnchor> Many;
    for (int Index = 0; Index < 100; ++Index)
        Many.push_back(AnchorAt(Index * 1000.0));
    EXPECT_EQ(ZvkPickLampLightAnchors(Many, {0.0, 0.0, 0.0}, 1.0f).size(), ZvkMostCityLampLights);
    EXPECT_TRUE(ZvkPickLampLightAnchors({}, {0.0, 0.0, 0.0}, 1.0f).empty());
}

// The ray runs from 4 to 96 along the anchor's direction: a wall at 50
// stops it at fraction 46 / 92 = 0.5 (less the trace's 1/32 gap), so the
// lamp stands 92 x 0.5 - 4 = 42 off; nothing in the way gives 96; an
// anchor in solid 4.
TEST(ZvkCityLamps, ALampStandsOffItsAnchorShortOfWhatIsInTheWay)
{
    FZvkCollision Course(ZvkTestBox(50, -100, 0, 80, 100, 200) + ZvkTestBox(-500, -100, 0, -300, 100, 200));
    struct FCase
    {
        hv::Vector3 Position;
        hv::Vector3 Direction;
        double StandOff;
    };
    // Engine space: y is map -y, scale 2 doubles positions.
    for (const FCase& Case : {FCase{{0.0, 0.0, 200.0}, {1.0, 0.0, 0.0}, 42.0 - 1.0 / 32.0}, FCase{{0.0, 0.0, 200.0}, {0.0, -1.0, 0.0}, 96.0},
                              FCase{{-800.0, 0.0, 200.0}, {1.0, 0.0, 0.0}, 4.0}})
        EXPECT_NEAR(ZvkLampStandOff(*Course.World, {Case.Position, Case.Direction, 10.0, 100.0}, 2.0f), Case.StandOff, 0.01)
            << Case.Position.X << " along " << Case.Direction.X << "," << Case.Direction.Y;
}

// Over a floor from -6000 to 6000: the reference first, then the farthest
// (x 9000 has no floor below and is passed over), 5000 and -5000 (5000
// from both others), then 2000 lies within 3600 of the start.
TEST(ZvkCityLamps, CapturesSpreadOverTheFloor)
{
    FZvkCollision Course(ZvkTestBox(-6000, -6000, -16, 6000, 6000, 0));
    const std::vector<hv::Vector3> Candidates{{0, 0, 128}, {2000, 0, 128}, {9000, 0, 128}, {5000, 0, 128}, {-5000, 0, 128}};
    const std::vector<hv::Vector3> Placed = ZvkPlaceCapturePoints(Candidates, *Course.World, 1.0f);
    EXPECT_EQ(Placed, (std::vector<hv::Vector3>{{0, 0, 128}, {5000, 0, 128}, {-5000, 0, 128}}));
    // A start 400 above the floor finds none within 300: the next nearest
    // candidate stands in.
    const std::vector<hv::Vector3> High = ZvkPlaceCapturePoints({{0, 0, 400}, {300, 0, 128}, {5000, 0, 128}}, *Course.World, 1.0f);
    EXPECT_EQ(High, (std::vector<hv::Vector3>{{300, 0, 128}, {5000, 0, 128}}));
    // 81 candidates 1000 apart over a wide floor at scale 0.25 (3600 x 0.25
    // = 900): twelve captures at most.
    FZvkCollision Wide(ZvkTestBox(-20000, -20000, -16, 20000, 20000, 0));
    std::vector<hv::Vector3> Grid;
    for (int X = -4; X <= 4; ++X)
        for (int Y = -4; Y <= 4; ++Y)
            Grid.push_back({X * 1000.0, Y * 1000.0, 64.0});
    EXPECT_EQ(ZvkPlaceCapturePoints(Grid, *Wide.World, 0.25f).size(), ZvkMostCityCaptures);
}

// The warm-up asks for the captures every frame and hands a counting job
// to the render side every twelfth; it stops once the job counts every
// capture in its slot.
TEST(ZvkCityLamps, TheWarmUpEndsWhenTheRenderSideCountsEveryCapture)
{
    FZvkCollision Course(ZvkTestBox(-6000, -6000, -16, 6000, 6000, 0));
    struct FCase
    {
        std::shared_ptr<hv::Renderer> Drawing;
        int32_t Data;
    };
    for (const FCase& Case : {FCase{std::make_shared<FZvkDrawingTestRenderer>(), 2}, FCase{std::make_shared<hv::NullRenderer>(), 0}})
    {
        std::unique_ptr<hv::Engine> Running = StartEmptyEngine(Case.Drawing);
        ASSERT_TRUE(Running->IsRunning());
        hv::Actor* Owner = Running->GetWorld()->SpawnActor<hv::Actor>();
        FZvkCityLamps Lamps;
        FZvkCityLamps::FPlacement Placement;
        Placement.World = Course.World;
        Placement.CaptureCandidates = {{0, 0, 128}, {5000, 0, 128}};
        Placement.bRendersForReal = true;
        Placement.Now = 100.0;
        ASSERT_TRUE(Lamps.Place(*Owner, Placement));
        ASSERT_EQ(Lamps.Captures.size(), 2u);
        EXPECT_EQ(Lamps.Captures[0]->InfluenceRadius, 3200.0f);
        int32_t Frames = 0;
        while (Lamps.TickWarmUp(Running->GetWorld(), 100.0) && Frames < 100)
        {
            Running->Tick(0.01f);
            ++Frames;
        }
        // Frame 12 hands the job over; its count is read on the next tick.
        EXPECT_EQ(Frames, 12);
        EXPECT_EQ(Lamps.ReflectionInitFrame, 0);
        EXPECT_EQ(Lamps.CaptureReadyCount->load(), 2);
        EXPECT_EQ(Lamps.CaptureDataCount->load(), Case.Data);
        Lamps.Restore();
        Running->Tick(0.01f);
        EXPECT_TRUE(Owner->GetComponents().empty());
        Running->Stop();
    }
}

TEST(ZvkCityLamps, TheWarmUpGivesUpAfterAMinute)
{
    FZvkCollision Course(ZvkTestBox(-6000, -6000, -16, 6000, 6000, 0));
    std::unique_ptr<hv::Engine> Running = StartEmptyEngine(nullptr);
    ASSERT_TRUE(Running->IsRunning());
    hv::Actor* Owner = Running->GetWorld()->SpawnActor<hv::Actor>();
    FZvkCityLamps Lamps;
    FZvkCityLamps::FPlacement Placement;
    Placement.World = Course.World;
    Placement.CaptureCandidates = {{0, 0, 128}};
    Placement.bRendersForReal = true;
    ASSERT_TRUE(Lamps.Place(*Owner, Placement));
    // The null renderer never gathers a frame here: nothing takes a slot.
    EXPECT_TRUE(Lamps.TickWarmUp(Running->GetWorld(), 59.0));
    EXPECT_FALSE(Lamps.TickWarmUp(Running->GetWorld(), 61.0));
    EXPECT_EQ(Lamps.ReflectionInitFrame, 3) << "the count stays until the next restore";
    Placement.bRendersForReal = false;
    EXPECT_FALSE(Lamps.Place(*Owner, Placement)) << "no warm-up without a real renderer";
    Running->Stop();
}

// A city course with a wall 1000 wide by the start: its two light bars lie
// 266 apart, one anchor, one lamp light 96 out in the open; the start
// carries the first capture. The null renderer runs no warm-up; unloading
// takes everything away.
TEST_F(FZvkGameTest, ACityCourseGetsItsLampsAndCaptures)
{
    FZvkTestFolder Courses;
    std::string Text = ZvkTestEntity({{"classname", "worldspawn"}, {"visual_style", "city"}},
                                     ZvkTestBox(-512, -512, -16, 4096, 512, 0, "city/floor") + ZvkTestBox(1000, -500, 0, 1016, 500, 240, "city/wall"));
    Text += ZvkTestEntity({{"classname", "info_player_start"}, {"origin", "0 0 32"}});
    ZvkTestWriteFile(Courses / "lamps.map", Text);
    StartGame(ZvkStartupMapJson(Courses / "lamps.map"));
    ASSERT_NE(Level->LoadedCourse.world, nullptr) << Level->GetLoadError();
    UZvkCityLights* Lights = ZvkFindCityLights(*Level);
    ASSERT_NE(Lights, nullptr);
    EXPECT_EQ(Lights->Architecture.PanelsPlaced, 4);
    EXPECT_EQ(Lights->Architecture.SectionsMade, 3);
    ASSERT_EQ(Lights->LampAnchors.size(), 1u);
    ASSERT_EQ(Lights->Lamps.LampLights.size(), 1u);
    const hv::Vector3 Light = Lights->Lamps.LampLights[0]->GetComponentLocation();
    const bool bPlusX = Light.X > 1008.0;
    EXPECT_NEAR(Light.X, bPlusX ? 1016.0 + 1.98 + 96.0 : 1000.0 - 1.98 - 96.0, 1e-3);
    EXPECT_NEAR(Light.Y, (bPlusX ? 1.0 : -1.0) * (250.0 - 0.24 * 488.0), 1e-3);
    EXPECT_NEAR(Light.Z, 120.0, 1e-3);
    EXPECT_FLOAT_EQ(Lights->Lamps.LampLights[0]->AttenuationRadius, 1100.0f);
    EXPECT_FLOAT_EQ(Lights->Lamps.LampLights[0]->SoftSourceRadius, 24.0f);
    EXPECT_FLOAT_EQ(Lights->Lamps.LampLights[0]->VolumetricScatteringIntensity, 0.25f);
    EXPECT_FLOAT_EQ(Lights->Lamps.LampLights[0]->SpecularScale, 0.45f);
    ASSERT_FALSE(Lights->Lamps.Captures.empty());
    EXPECT_EQ(Lights->Lamps.Captures[0]->GetComponentLocation(), (hv::Vector3{0.0, 0.0, 128.0}));
    EXPECT_EQ(Lights->Lamps.ReflectionInitFrame, 0);
    EXPECT_FALSE(Lights->IsComponentTickEnabled());
    EXPECT_GE(Lights->RouteEdges.TrimmedEdges, 1);

    Level->MapFile = Courses / "missing.map";
    Level->RebuildFromMap();
    Game->Step(1, 0.01f);
    EXPECT_TRUE(Lights->Lamps.LampLights.empty());
    EXPECT_TRUE(Lights->Lamps.Captures.empty());
    EXPECT_TRUE(Lights->LampAnchors.empty());
    EXPECT_TRUE(Lights->CaptureCandidates.empty());
    for (hv::ActorComponent* Component : Level->GetComponents())
        EXPECT_EQ(dynamic_cast<hv::SphereReflectionCaptureComponent*>(Component), nullptr);
}
