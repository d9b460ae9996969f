#include "Game/Weapons/Public/Tests/ZvkEffectOwnerFixture.h"

#include "Game/Weapons/Public/ZvkPlasmaEffects.h"
#include "Game/Weapons/Public/ZvkRocketProjectileEffects.h"

#include "zvk.h"

#include <cmath>
#include <limits>

namespace
{
const hv::Vector3 ViewAt{0, 0, 0};
const hv::Vector3 Right{0, 1, 0};
const hv::Vector3 Up{0, 0, 1};

class FZvkEnergyEffectsTest : public FZvkEffectOwnerTest
{
protected:
    void SetUp() override
    {
        FZvkEffectOwnerTest::SetUp();
        hv::AssetRegistry::Get().AddInMemory(ZvkPlasmaEnergyMaterialPath, hv::NewSharedObject<hv::Material>(nullptr, "M_PlasmaEnergy"));
        hv::AssetRegistry::Get().AddInMemory(UZvkRocketProjectileEffects::SmokeMaterialPath, hv::NewSharedObject<hv::Material>(nullptr, "M_RocketSmoke"));
        Plasma = Owner->NewComponent<UZvkPlasmaEffects>("PlasmaEffects");
        Plasma->RegisterComponent();
        Rockets = Owner->NewComponent<UZvkRocketProjectileEffects>("RocketEffects");
        Rockets->RegisterComponent();
    }

    void TearDown() override
    {
        FZvkEffectOwnerTest::TearDown();
        hv::AssetRegistry::Get().Reset();
    }

    void StepPlasma(float Dt, const std::vector<FZvkProjectileSample>& Bolts = {}) { Plasma->Update(Bolts, Dt, ViewAt, Right, Up, 1.0f); }
    void StepRockets(float Dt, const std::vector<FZvkProjectileSample>& Flying) { Rockets->Update(Flying, Dt, ViewAt, Right, Up, 1.0f); }

    UZvkPlasmaEffects* Plasma = nullptr;
    UZvkRocketProjectileEffects* Rockets = nullptr;
};

struct FWorldDeleter
{
    void operator()(zvk_world* World) const { zvk_world_free(World); }
};

// A wall whose face is the library plane x = 100, its surface flags as given.
std::unique_ptr<zvk_world, FWorldDeleter> WallAt100(int32_t SurfaceFlags)
{
    std::unique_ptr<zvk_world, FWorldDeleter> World(zvk_world_create());
    const zvk_plane Planes[6] = {{{1, 0, 0}, 116}, {{-1, 0, 0}, -100}, {{0, 1, 0}, 512}, {{0, -1, 0}, 512}, {{0, 0, 1}, 512}, {{0, 0, -1}, 512}};
    zvk_world_add_brush(World.get(), Planes, 6, ZVK_CONTENTS_SOLID, SurfaceFlags);
    zvk_world_build_index(World.get());
    return World;
}
}

TEST_F(FZvkEnergyEffectsTest, PlasmaLooksKeepTheirFactorsInRange)
{
    const float NotANumber = std::numeric_limits<float>::quiet_NaN();
    Plasma->SetLook({0.22f, 1.0f, 0.26f, 1.0f}, 0.0f, 100.0f);
    EXPECT_FLOAT_EQ(Plasma->GetProjectileSize(), 0.1f);
    EXPECT_FLOAT_EQ(Plasma->GetBurstSize(), 8.0f);
    Plasma->SetShotSize(NotANumber, 2.2f);
    EXPECT_FLOAT_EQ(Plasma->GetProjectileSize(), 1.0f);
    EXPECT_FLOAT_EQ(Plasma->GetBurstSize(), 2.2f);
}

TEST_F(FZvkEnergyEffectsTest, APlasmaBurstLivesForItsLifeOnly)
{
    // A long frame adds a quarter second; one that is not a number adds nothing.
    StepPlasma(1.0f);
    EXPECT_FLOAT_EQ(Plasma->GetClock(), 0.25f);
    StepPlasma(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(Plasma->GetClock(), 0.25f);
    EXPECT_EQ(Plasma->GetMesh(), nullptr) << "nothing drawn, no mesh made";

    Plasma->AddShot({50, 0, 0}, {-1, 0, 0}, 1.0f);
    StepPlasma(0.0f);
    // A burst: 24 ring ribbons, a 16-segment flash and five spark ribbons.
    EXPECT_EQ(Plasma->GetBuffers().Triangles.size(), 3u * (48u + 16u + 10u));
    ASSERT_NE(Plasma->GetMesh(), nullptr);
    EXPECT_TRUE(Plasma->GetMesh()->IsVisible());
    StepPlasma(0.25f);
    EXPECT_EQ(Plasma->GetShots().size(), 1u);
    StepPlasma(0.04f);
    EXPECT_TRUE(Plasma->GetShots().empty()) << "gone once 0.28 s old";
    EXPECT_FALSE(Plasma->GetMesh()->IsVisible()) << "an empty update hides the mesh";

    // The 33rd burst takes the place of the oldest.
    for (int32_t Shot = 0; Shot < 33; ++Shot)
    {
        Plasma->AddShot({50, 1.0 * Shot, 0}, {-1, 0, 0}, 1.0f);
        StepPlasma(0.001f);
    }
    ASSERT_EQ(Plasma->GetShots().size(), 32u);
    EXPECT_EQ(Plasma->GetShots()[0].Position.Y, 32.0);
    EXPECT_EQ(Plasma->GetShots()[1].Position.Y, 1.0);
}

TEST_F(FZvkEnergyEffectsTest, ABoltFlyingAlongTheViewTrailsSidewaysOnTheRight)
{
    StepPlasma(0.0f, {{3, 900, {100, 0, 0}, {900, 0, 0}}});
    const FZvkEffectMesh& Drawn = Plasma->GetBuffers();
    // A tail ribbon and two 16-segment discs.
    EXPECT_EQ(Drawn.Triangles.size(), 3u * 34u);
    // The tail starts 1.8 to each side along the view's right.
    EXPECT_EQ(Drawn.Vertices[0], (hv::Vector3{100, -1.8, 0}));
    EXPECT_EQ(Drawn.Vertices[1], (hv::Vector3{100, 1.8, 0}));
    EXPECT_EQ(Drawn.Vertices[2], (hv::Vector3{100 - 24, 1.8, 0}));
    EXPECT_FLOAT_EQ(Drawn.Colors[0].A, 0.65f * 0.72f);
    EXPECT_FLOAT_EQ(Drawn.Colors[2].A, 0.0f);

    // Of 65 bolts the first 64 are drawn.
    std::vector<FZvkProjectileSample> Bolts;
    for (int32_t Slot = 0; Slot < 65; ++Slot)
        Bolts.push_back({Slot, 900, {100, 0, 4.0 * Slot}, {900, 0, 0}});
    StepPlasma(0.0f, Bolts);
    EXPECT_EQ(Plasma->GetBuffers().Triangles.size(), 64u * 3u * 34u);
    EXPECT_NEAR(Plasma->GetBuffers().Vertices.back().Z, 4.0 * 63, 1e-9) << "the last drawn is the 64th";
}

TEST_F(FZvkEnergyEffectsTest, ABurstWithoutANormalFindsTheNearbySurface)
{
    const auto Wall = WallAt100(0);
    Plasma->SetCollision(Wall.get(), nullptr);
    // 5 short of the wall: the x probes find it, facing back along -x.
    Plasma->AddShot({95, 0, 0}, {0, 0, 0}, 1.0f);
    ASSERT_EQ(Plasma->GetShots().size(), 1u);
    EXPECT_NEAR(Plasma->GetShots()[0].Position.X, 100.0, 0.05);
    EXPECT_EQ(Plasma->GetShots()[0].Normal, (hv::Vector3{-1, 0, 0}));
    // 20 short: out of reach, so it stays and faces the viewer.
    Plasma->AddShot({80, 0, 0}, {0, 0, 0}, 1.0f);
    EXPECT_EQ(Plasma->GetShots()[1].Position, (hv::Vector3{80, 0, 0}));
    EXPECT_EQ(Plasma->GetShots()[1].Normal, (hv::Vector3{}));

    const auto Sky = WallAt100(4);
    Plasma->SetCollision(Sky.get(), nullptr);
    Plasma->AddShot({95, 0, 0}, {0, 0, 0}, 1.0f);
    EXPECT_EQ(Plasma->GetShots().size(), 2u) << "a burst against the sky is not added";
    Plasma->Clear();
    Plasma->AddShot({95, 0, 0}, {0, 0, 0}, 1.0f);
    EXPECT_EQ(Plasma->GetShots()[0].Position.X, 95.0) << "after Clear no surface is searched";
}

TEST_F(FZvkEnergyEffectsTest, AStillRocketFacesForwardAndLeavesNoSmoke)
{
    StepRockets(0.025f, {{0, 1000, {200, 0, 0}, {0, 0, 0}}});
    ASSERT_EQ(Rockets->GetBodies().size(), 1u);
    const hv::Transform Body = Rockets->GetBodies()[0]->GetComponentTransform();
    EXPECT_NEAR(Body.Rotation.Rotate({1, 0, 0}).X, 1.0, 1e-12);
    EXPECT_TRUE(Rockets->GetBodies()[0]->IsVisible());
    EXPECT_TRUE(Rockets->GetPuffs().empty());
    // Two crossed flames of four vertices behind the nozzle, 6.05 back.
    ASSERT_EQ(Rockets->GetFlames().Vertices.size(), 8u);
    EXPECT_EQ(Rockets->GetFlames().Vertices[0], (hv::Vector3{200 - 6.05, 0, 0}));
}

TEST_F(FZvkEnergyEffectsTest, ALongFrameEmitsEightPuffsAlongThePath)
{
    // Flying along +x at 1000: the first update starts the trail with one puff 8 behind.
    StepRockets(0.025f, {{0, 1000, {0, 100, 0}, {1000, 0, 0}}});
    ASSERT_EQ(Rockets->GetPuffs().size(), 1u);
    EXPECT_EQ(Rockets->GetPuffs()[0].Position, (hv::Vector3{-8, 100, 0}));
    // Half a second more counts a quarter: the clock goes to 0.275 and the
    // rocket 250 on. Ten puffs are due (0.05 to 0.275); eight come, each
    // placed by its due time: the puff due at 0.05 at 0.1 of the way.
    StepRockets(0.5f, {{0, 975, {250, 100, 0}, {1000, 0, 0}}});
    const std::vector<FZvkSmokePuff>& Puffs = Rockets->GetPuffs();
    ASSERT_EQ(Puffs.size(), 8u) << "the first puff is gone, 0.25 s old";
    EXPECT_NEAR(Puffs[0].Position.X, 25.0 - 8.0, 1e-4);
    EXPECT_FLOAT_EQ(Puffs[0].BirthTime, 0.05f);
    EXPECT_NEAR(Puffs[7].Position.X, 25.0 * 8.0 - 8.0, 1e-4);
    EXPECT_FLOAT_EQ(Rockets->GetTracks()[0].NextPuffTime, 0.3f) << "the backlog is dropped";

    // A newer rocket in the same slot (more life left) starts a trail of its
    // own instead of smoking along the jump back.
    StepRockets(0.025f, {{0, 1000, {0, -100, 0}, {1000, 0, 0}}});
    EXPECT_EQ(Rockets->GetTracks()[0].LastPosition, (hv::Vector3{0, -100, 0}));
    EXPECT_EQ(Rockets->GetPuffs().back().Position, (hv::Vector3{-8, -100, 0}));
}

// A rocket seen at x = 0 (clock 0.025, next puff due at 0.05) turns up a
// frame of 0.11 s later Jump units on in the same slot. Within 512 units it
// is the same rocket: the puffs due at 0.05, 0.075, 0.1 and 0.125 smoke
// along the way, the first 0.025 / 0.11 of it along (1 - 0.085 / 0.11).
// Beyond 512 it is another rocket whose trail starts where it is: one
// puff, 8 behind it.
TEST_F(FZvkEnergyEffectsTest, ARocketFarFromItsLastPlaceStartsATrailOfItsOwn)
{
    struct FRow
    {
        double Jump;
        size_t NewPuffs;
        double FirstX;
    };
    const FRow Rows[] = {{500.0, 4u, 0.025 / 0.11 * 500.0 - 8.0}, {600.0, 1u, 600.0 - 8.0}};
    for (const FRow& Row : Rows)
    {
        Rockets->Clear();
        StepRockets(0.025f, {{0, 1000, {0, 0, 0}, {1000, 0, 0}}});
        const size_t Before = Rockets->GetPuffs().size();
        StepRockets(0.11f, {{0, 990, {Row.Jump, 0, 0}, {1000, 0, 0}}});
        ASSERT_EQ(Rockets->GetPuffs().size() - Before, Row.NewPuffs) << Row.Jump;
        EXPECT_NEAR(Rockets->GetPuffs()[Before].Position.X, Row.FirstX, 1e-3) << Row.Jump;
    }
}

TEST_F(FZvkEnergyEffectsTest, PuffsNearTheViewerFadeAndTheOldestGoFirst)
{
    // Sixty-five rockets: only the first 64 are read, each emitting 8 puffs
    // in a quarter-second frame, of which the newest 384 stay.
    std::vector<FZvkProjectileSample> Flying;
    for (int32_t Slot = 0; Slot < 65; ++Slot)
        Flying.push_back({Slot, 1000, {100, 10.0 * Slot, 0}, {1000, 0, 0}});
    StepRockets(0.0f, Flying);
    EXPECT_EQ(Rockets->GetTracks().size(), 64u);
    for (FZvkProjectileSample& Rocket : Flying)
        Rocket.Position.X += 1.0;
    StepRockets(0.25f, Flying);
    ASSERT_EQ(Rockets->GetPuffs().size(), 384u);
    EXPECT_NEAR(Rockets->GetPuffs().front().Position.Y, 10.0 * 16, 1e-9) << "rockets 0 to 15's puffs pushed out";

    // One puff per distance, fresh: alpha 0.42 x clamp((d - 8) / 18).
    const std::pair<double, float> Fades[] = {{5.0, 0.0f}, {17.0, 0.21f}, {26.0, 0.42f}};
    for (const auto& [Distance, Alpha] : Fades)
    {
        Rockets->Clear();
        StepRockets(0.0f, {{0, 1000, {Distance + 8.0, 0, 0}, {1000, 0, 0}}});
        ASSERT_EQ(Rockets->GetSmoke().Colors.size(), 4u);
        EXPECT_NEAR(Rockets->GetSmoke().Colors[0].A, Alpha, 1e-6) << Distance;
    }

    // No rockets: bodies hide, and the smoke mesh once its puffs are gone.
    StepRockets(0.01f, {});
    EXPECT_FALSE(Rockets->GetBodies()[0]->IsVisible());
    EXPECT_TRUE(Rockets->GetEffects()->IsVisible()) << "the last puff still shows";
    StepRockets(0.2f, {});
    EXPECT_FALSE(Rockets->GetEffects()->IsVisible());
}
