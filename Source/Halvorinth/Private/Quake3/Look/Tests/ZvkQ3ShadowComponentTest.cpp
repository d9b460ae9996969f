// A racer's landing shadow over a floor of the movement library's world.
#include "Game/Quake3/Public/ZvkQ3ShadowComponent.h"

#include "Game/Quake3/Look/Tests/ZvkShadowFloorFixture.h"
#include "Game/Quake3/Map/Tests/ZvkOriginalTestProject.h"

#include "Platform/Public/World/ZvkActor.h"
#include "Platform/Public/World/ZvkWorld.h"

namespace
{
// Updates the component over a flat floor at z = 0 and reads back what it would draw. The world
// owns the actor and its component; the fixture keeps plain pointers to them.
class FZvkQ3ShadowComponentTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Owner = World.AddActor(std::make_unique<hv::Actor>(), {}, {});
        Shadow = Owner->NewComponent<UZvkQ3ShadowComponent>("Q3LandingShadow");
        Shadow->RegisterComponent();
        Collision = Floor.World;
    }

    // Runs before any member is destroyed, so play ends while the floor's collision world and
    // surface tree still exist.
    void TearDown() override { World.EndPlay(hv::EndPlayReason::Quit); }

    // Null until a first piece exists, otherwise section 0 of that piece. Visibility is not looked
    // at, so the tests check it separately.
    const hv::ProceduralMeshSection* Drawn() const
    {
        const auto& Pieces = Shadow->GetPieces();
        return Pieces.empty() || !Pieces.front().Get() ? nullptr : Pieces.front()->GetSection(0);
    }

    FZvkOriginalTestProject Project;
    // Must stay above Tree, which binds to a member of it, and above World: members die in reverse
    // order, so the component goes before the floor it was given.
    FZvkShadowFloor Floor;
    const zvk_world* Collision = nullptr;
    const FZvkSurfaceTree& Tree = Floor.Tree;
    hv::World World;
    hv::Actor* Owner = nullptr;
    UZvkQ3ShadowComponent* Shadow = nullptr;
};
}

// Standing on the floor at scale 2: a 48 x 48 square, 96 engine units a
// side, at full strength; 64 above it half strength (127 / 255); 128 above
// nothing.
TEST_F(FZvkQ3ShadowComponentTest, LiesOnTheFloorAndFadesWithHeight)
{
    Shadow->UpdateShadow(Collision, &Tree, {10, 0, 0.25}, 0.0f, 2.0f, 0.0f, ZvkShadowGroundMark, nullptr);
    const hv::ProceduralMeshSection* Section = Drawn();
    ASSERT_NE(Section, nullptr);
    EXPECT_TRUE(Shadow->IsVisible());
    double Low = 1e9, High = -1e9;
    for (const hv::Vector3& Vertex : Section->Vertices)
    {
        Low = std::min(Low, Vertex.X);
        High = std::max(High, Vertex.X);
        // The vertices come from the floor's triangles and not from where the trace stopped, so
        // they lie at exactly 0.
        EXPECT_NEAR(Vertex.Z, 0.0, 1e-9);
    }
    // At yaw 0 on level ground the box sides run along x and y, so x spans 10 - 24 = -14 to 34, or
    // -28 to 68 after scaling.
    EXPECT_NEAR(Low, (10 - 24) * 2.0, 1e-6);
    EXPECT_NEAR(High, (10 + 24) * 2.0, 1e-6);
    EXPECT_GE(Section->VertexColors.front().R, 254.0f / 255.0f);

    Shadow->UpdateShadow(Collision, &Tree, {10, 0, 64.125}, 0.0f, 2.0f, 0.0f, ZvkShadowGroundMark, nullptr);
    ASSERT_NE(Drawn(), nullptr);
    // floor((1 - h / 128) x 255) is 127 for heights from about 63.75 to 64.25, which leaves room
    // for the small gap a trace keeps from the floor.
    EXPECT_FLOAT_EQ(Drawn()->VertexColors.front().R, 127.0f / 255.0f);

    // A unit over the limit, because the measured height has 0.09375 taken off: from 128 it would
    // still come out below 128.
    Shadow->UpdateShadow(Collision, &Tree, {10, 0, 129}, 0.0f, 2.0f, 0.0f, ZvkShadowGroundMark, nullptr);
    EXPECT_FALSE(Shadow->IsVisible()) << "128 or more above the ground";
    Shadow->UpdateShadow(Collision, &Tree, {10, 0, -8}, 0.0f, 2.0f, 0.0f, ZvkShadowGroundMark, nullptr);
    EXPECT_FALSE(Shadow->IsVisible()) << "inside the floor";
    // The position is the one that drew at the start, so only the mark can be the reason for
    // hiding.
    Shadow->UpdateShadow(Collision, &Tree, {10, 0, 0.25}, 0.0f, 2.0f, 0.0f, -1, nullptr);
    EXPECT_FALSE(Shadow->IsVisible()) << "a Quake III mark without a runtime";
}

TEST_F(FZvkQ3ShadowComponentTest, PiecesAreRemadeOnlyWhenTheMarkChanges)
{
    // The floor's diagonal crosses the box the same way at x = 5 and 6.
    Shadow->UpdateShadow(Collision, &Tree, {5, 0, 1}, 0.0f, 1.0f, 0.0f, ZvkShadowGroundMark, nullptr);
    ASSERT_EQ(Shadow->GetPieces().size(), 1u);
    const hv::ProceduralMeshComponent* First = Shadow->GetPieces().front().Get();
    EXPECT_EQ(First->GetTranslucentSortPriority(), 100);
    // Both boxes give one polygon of five corners and one of three. At x = 0 the diagonal would
    // pass through two corners of the box and leave two triangles, a different layout.
    Shadow->UpdateShadow(Collision, &Tree, {6, 0, 1}, 0.0f, 1.0f, 0.0f, ZvkShadowGroundMark, nullptr);
    EXPECT_EQ(Shadow->GetPieces().front().Get(), First) << "the same mark keeps its pieces";
    EXPECT_EQ(Shadow->GetSectionRebuildCount(), 1) << "the same two clipped triangles, moved";
    Shadow->UpdateShadow(Collision, &Tree, {6, 0, 1}, 0.0f, 1.0f, 0.0f, ZvkShadowGroundIcon, nullptr);
    ASSERT_EQ(Shadow->GetPieces().size(), 1u);
    EXPECT_TRUE(First->IsBeingDestroyed()) << "another mark makes its pieces anew";
    // Hiding keeps the piece and only makes it invisible.
    Shadow->HideShadow();
    EXPECT_FALSE(Shadow->GetPieces().front()->IsVisible());
}
