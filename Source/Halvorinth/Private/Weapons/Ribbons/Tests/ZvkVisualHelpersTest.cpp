/*
 * These tests pin down the ribbon quads, the lightning geometry built from them, and the component
 * that shows it on a model. The geometry tests replay the random stream with a plain stream of the
 * same seed and recompute chosen vertices by hand, so the number and order of draws in the
 * production code are part of what they check. The fixture tests need a world, an actor and a
 * project folder, because there the arcs are a real component whose material is loaded from disk.
 * Changing a seed, a draw or the order of ribbons moves the vertex indices or values expected
 * here.
 */
#include "Game/Level/Public/Tests/ZvkPlainRandomStream.h"
#include "Game/Weapons/Public/ZvkArcForkLightning.h"
#include "Platform/Public/Objects/ZvkClassRegistry.h"
#include "Platform/Public/Services/ZvkCommandLine.h"
#include "Platform/Public/World/ZvkActor.h"
#include "Platform/Public/World/ZvkComponents.h"
#include "Platform/Public/World/ZvkWorld.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace
{
TEST(ZvkRibbonBuilder, ASegmentBecomesAnUpFacingQuadAroundIt)
{
    FZvkRibbonBuilder Ribbons;
    // A ribbon of no length comes first just to take up vertices 0 to 3, so that the second one
    // shows its triangle indices counting from 4 and not from 0.
    Ribbons.AppendRibbon({9.0, 9.0, 9.0}, {9.0, 9.0, 9.0}, {1.0, 0.0, 0.0}, 1.0f, {});
    Ribbons.AppendRibbon({0.0, 0.0, 0.0}, {10.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, 2.0f, {0.5f, 0.25f, 1.0f, 0.3f});
    ASSERT_EQ(Ribbons.Section.Vertices.size(), 8u);
    const std::vector<hv::Vector3> Second(Ribbons.Section.Vertices.begin() + 4, Ribbons.Section.Vertices.end());
    // The side vector is (0, 1, 0) times 2, so each end of the segment gives one corner at y = -2
    // and one at y = 2.
    EXPECT_EQ(Second, (std::vector<hv::Vector3>{{0.0, -2.0, 0.0}, {0.0, 2.0, 0.0}, {10.0, -2.0, 0.0}, {10.0, 2.0, 0.0}}));
    // The two triangles share the diagonal between vertices 5 and 6.
    EXPECT_EQ(std::vector<int32_t>(Ribbons.Section.Triangles.begin() + 6, Ribbons.Section.Triangles.end()), (std::vector<int32_t>{4, 5, 6, 5, 7, 6}));
    EXPECT_EQ(Ribbons.Section.Normals[5], (hv::Vector3{0.0, 0.0, 1.0}));
    EXPECT_EQ(Ribbons.Section.VertexColors[7], (hv::LinearColor{0.5f, 0.25f, 1.0f, 0.3f}));
}

// The stream of frame 0 is seeded with 107; the trunk starts at
// (16.55, -1.65, 0), where the jitter is 0, and its second point moves by
// the second set of three draws times sin(0.31415927).
TEST(ZvkArcForkLightning, TheArcsFollowTheirFramesStream)
{
    FZvkPlainRandomStream Stream{107};
    const auto Next = [&Stream] { return Stream.Next(); };
    // Skips the three draws of trunk point 0, whose jitter is multiplied by sin(0) and so leaves
    // no trace in the result.
    for (int Draw = 0; Draw < 3; ++Draw)
        Next();
    // The declarators are evaluated from left to right, which keeps the draws in stream order. The
    // first draw moves z, the second y and the third x.
    const double F1 = Next(), F2 = Next(), F3 = Next();
    // The sine is taken in single precision and then widened, as in the code under test; a
    // double-precision sine would differ by more than the 1e-12 allowed below.
    const double H = static_cast<double>(std::sin(0.31415927f));
    const hv::Vector3 Second{16.55 + (static_cast<double>(1.4f) * F3 - static_cast<double>(0.7f)) * H,
                             -1.65 + 3.3 * static_cast<double>(0.1f) + (static_cast<double>(1.1f) * F2 - static_cast<double>(0.55f)) * H,
                             (static_cast<double>(0.9f) * F1 - static_cast<double>(0.45f)) * H};

    const hv::ProceduralMeshSection Arcs = ZvkArcForkLightningSection(0.0f, {0.24f, 0.65f, 1.0f, 1.0f});
    // Ten trunk segments with two crossed planes of glow and core give 40 ribbons, and three forks
    // of two ribbons add 6. That makes 46 quads, so 184 vertices and 92 triangles.
    ASSERT_EQ(Arcs.Vertices.size(), 184u);
    EXPECT_EQ(Arcs.Triangles.size(), 92u * 3u);
    // The first ribbon: the glow across x, half width 0.45 (in single precision).
    EXPECT_EQ(Arcs.Vertices[0], (hv::Vector3{16.55 - static_cast<double>(0.45f), -1.65, 0.0}));
    // Vertex 2 is the first corner at the far end of the first ribbon, so it is trunk point 1 less
    // the glow's half width along x.
    const hv::Vector3 Expected = Second - hv::Vector3{static_cast<double>(0.45f), 0.0, 0.0};
    EXPECT_NEAR(Arcs.Vertices[2].X, Expected.X, 1e-12);
    EXPECT_NEAR(Arcs.Vertices[2].Y, Expected.Y, 1e-12);
    EXPECT_NEAR(Arcs.Vertices[2].Z, Expected.Z, 1e-12);
    EXPECT_EQ(Arcs.VertexColors[0], (hv::LinearColor{0.24f, 0.65f, 1.0f, 0.3f}));
    // Vertex 4 opens the second ribbon, the core, whose colour is drawn towards white: green goes
    // from 0.65 to 0.35 x 0.65 + 0.65 = 0.8775, and blue stays at 1.
    EXPECT_EQ(Arcs.VertexColors[4], (hv::LinearColor{0.35f * 0.24f + 0.65f, 0.35f * 0.65f + 0.65f, 0.35f * 1.0f + 0.65f, 1.0f})) << "the core";
}

// Frame 240 (time 10 s) seeds its stream with 240 x 196613 + 107. The
// first fork leaves trunk point 3 (the tenth to twelfth draws) with the
// five draws after the trunk's 33; its second ribbon (vertices 164 to 167,
// after the trunk's 40 ribbons and the fork's first) ends 0.4 further along
// x, its half width 0.017 across z.
TEST(ZvkArcForkLightning, TheFirstForkContinuesTheStreamAfterTheTrunk)
{
    FZvkPlainRandomStream Stream{240u * 196613u + 107u};
    std::vector<double> Draws;
    // Eleven trunk points with three draws each take 33 draws, and the first fork takes the next
    // five.
    for (int Draw = 0; Draw < 38; ++Draw)
        Draws.push_back(Stream.Next());
    const auto Single = [](float Value) { return static_cast<double>(Value); };
    const double H = Single(std::sin(0.31415927f * 3.0f));
    // Point 3 uses draws 3 x 3 = 9 to 11, counted from zero.
    const double F1 = Draws[9], F2 = Draws[10], F3 = Draws[11];
    const hv::Vector3 Branch{16.55 + (Single(1.4f) * F3 - Single(0.7f)) * H,
                             -1.65 + 3.3 * (Single(0.1f) * 3.0) + (Single(1.1f) * F2 - Single(0.55f)) * H,
                             (Single(0.9f) * F1 - Single(0.45f)) * H};
    const double G1 = Draws[33], G2 = Draws[34], G3 = Draws[35], G4 = Draws[36], G5 = Draws[37];
    // The fork's draws are not used in axis order: the third moves x, the second y and the first
    // z.
    const hv::Vector3 Mid = Branch + hv::Vector3{Single(0.3f) + Single(0.7f) * G3, Single(1.4f) * G2 - Single(0.7f), G1 - 0.5};
    const hv::Vector3 End = Mid + hv::Vector3{0.4, Single(1.4f) * G5 - Single(0.7f), Single(0.8f) * G4 - 0.4};

    const hv::ProceduralMeshSection Arcs = ZvkArcForkLightningSection(10.0f, {0.24f, 0.65f, 1.0f, 1.0f});
    ASSERT_EQ(Arcs.Vertices.size(), 184u);
    const hv::Vector3 Across{0.0, 0.0, Single(0.017f)};
    // Ribbon 41, counted from zero, starts at vertex 41 x 4 = 164. Its corners are the middle less
    // and plus the side, then the end less and plus the side, so 166 and 167 both belong to the
    // end.
    for (const auto& [Index, Expected] : {std::pair{164, Mid - Across}, std::pair{166, End - Across}, std::pair{167, End + Across}})
    {
        EXPECT_NEAR(Arcs.Vertices[Index].X, Expected.X, 1e-12) << Index;
        EXPECT_NEAR(Arcs.Vertices[Index].Y, Expected.Y, 1e-12) << Index;
        EXPECT_NEAR(Arcs.Vertices[Index].Z, Expected.Z, 1e-12) << Index;
    }
    // The outer half of a fork is fainter than the inner half, with alpha 0.5 against 0.8.
    EXPECT_EQ(Arcs.VertexColors[164], (hv::LinearColor{0.24f, 0.65f, 1.0f, 0.5f}));
}

TEST(ZvkArcForkLightning, TheArcsChangeTwentyFourTimesASecond)
{
    const hv::LinearColor Blue{0.24f, 0.65f, 1.0f, 1.0f};
    struct FCase
    {
        float First;
        float Second;
        bool bSame;
    };
    // 10.0 and 10.03 both fall in frame 240 (24 x 10.03 = 240.72), while 10.05 reaches 241.
    // Negative times count as 0, and time wraps after 1000 seconds, so 1000.5 and 0.5 are both
    // frame 12.
    for (const FCase& Case : {FCase{10.0f, 10.03f, true}, FCase{10.0f, 10.05f, false}, FCase{-3.0f, 0.0f, true}, FCase{1000.5f, 0.5f, true}})
        EXPECT_EQ(ZvkArcForkLightningSection(Case.First, Blue).Vertices == ZvkArcForkLightningSection(Case.Second, Blue).Vertices, Case.bSame)
            << Case.First << " and " << Case.Second;
}
}

namespace
{
// A model on an actor of a world, in a project with the arc material or
// without it.
class FZvkArcForkLightningTest : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string Error;
        ASSERT_TRUE(hv::ClassRegistry::Get().ProcessRecords(Error)) << Error;
        hv::FZvkCommandLine::SetArguments({"-ZvkProjectDir=" + Project.Path});
        hv::AssetRegistry::Get().Reset();
        // The world takes ownership of the actor; the fixture keeps plain pointers that are valid
        // only while the world lives.
        Owner = World.AddActor(std::make_unique<hv::Actor>(), {}, {});
        Model = Owner->NewComponent<hv::StaticMeshComponent>("Baton");
        Model->RegisterComponent();
    }

    void TearDown() override
    {
        // Play ends while the assets are still registered, and only then are the registry and the
        // command line put back for the next test.
        World.EndPlay(hv::EndPlayReason::Quit);
        hv::AssetRegistry::Get().Reset();
        hv::FZvkCommandLine::SetArguments({});
    }

    void WriteArcMaterial()
    {
        ZvkTestWriteFile(Project / "Content/Materials/M_ArcForkLightning.json",
                         R"({"Family": "Unlit", "Blend": "Additive", "Inputs": {"Color": {"Default": [1, 1, 1, 1]}}})");
    }

    // Looks the arcs up by name among the model's children, and returns null while none have been
    // made. Comparing its results shows whether a later call reused the component.
    hv::ProceduralMeshComponent* Arcs() const
    {
        for (hv::SceneComponent* Child : Model->GetAttachChildren())
            if (Child->GetName() == ZvkArcForkLightningTag)
                return dynamic_cast<hv::ProceduralMeshComponent*>(Child);
        return nullptr;
    }

    FZvkTestFolder Project;
    hv::World World;
    hv::Actor* Owner = nullptr;
    hv::StaticMeshComponent* Model = nullptr;
};

// The first call that shows arcs makes them, first person or not as asked;
// hiding them keeps the component; without the material nothing is made.
TEST_F(FZvkArcForkLightningTest, ArcsAreMadeOnceAndDrawAsTheirViewAsks)
{
    // The project folder is still empty, so the load fails and the call leaves the model without a
    // child.
    ZvkBuildArcForkLightning(Model, 1.0f, true, true);
    EXPECT_EQ(Arcs(), nullptr) << "no material, no arcs";

    WriteArcMaterial();
    // The registry is reset once the file exists, so the calls below look for the material afresh.
    hv::AssetRegistry::Get().Reset();
    ZvkBuildArcForkLightning(Model, 1.0f, false, true);
    EXPECT_EQ(Arcs(), nullptr) << "hidden arcs are not made";
    ZvkBuildArcForkLightning(Model, 1.0f, true, true);
    hv::ProceduralMeshComponent* Made = Arcs();
    ASSERT_NE(Made, nullptr);
    EXPECT_EQ(Made->FirstPersonPrimitiveType, hv::FirstPersonPrimitive::FirstPerson);
    EXPECT_TRUE(Made->GetOnlyOwnerSee()) << "first-person arcs are the holder's alone";
    EXPECT_FALSE(Made->GetCastShadow());
    ASSERT_NE(Made->GetSection(0), nullptr);
    EXPECT_EQ(Made->GetSection(0)->Vertices.size(), 184u);
    EXPECT_TRUE(Made->IsVisible());

    ZvkBuildArcForkLightning(Model, 1.0f, false, true);
    EXPECT_EQ(Arcs(), Made);
    EXPECT_FALSE(Made->IsVisible());
    // A later time rebuilds the mesh section, yet the component found by name must stay the one
    // made first.
    ZvkBuildArcForkLightning(Model, 2.0f, true, true);
    EXPECT_EQ(Arcs(), Made) << "shown again, the same component";
    EXPECT_TRUE(Made->IsVisible());

    hv::StaticMeshComponent* Held = Owner->NewComponent<hv::StaticMeshComponent>("HeldBaton");
    Held->RegisterComponent();
    // A second model gets arcs of its own. The view argument is left out here, and the checks
    // below expect the third-person setup.
    ZvkBuildArcForkLightning(Held, 1.0f, true);
    // Stops the test unless there is exactly one child, which the front() and the unchecked cast
    // below rely on.
    ASSERT_EQ(Held->GetAttachChildren().size(), 1u);
    const auto* ThirdPerson = static_cast<hv::PrimitiveComponent*>(Held->GetAttachChildren().front());
    EXPECT_EQ(ThirdPerson->FirstPersonPrimitiveType, hv::FirstPersonPrimitive::None) << "a third-person figure's arcs";
    EXPECT_FALSE(ThirdPerson->GetOnlyOwnerSee()) << "everyone sees a third-person figure's arcs";
}
}
