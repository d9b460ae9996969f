#include "Game/Weapons/Public/Tests/ZvkEffectOwnerFixture.h"

#include "Game/Weapons/Effects/ZvkEffectMesh.h"
#include "Game/Weapons/Public/ZvkGrenadeModel.h"
#include "Game/Weapons/Public/ZvkRocketLoopAudio.h"
#include "Game/Weapons/Public/ZvkWeaponEffectMesh.h"

#include "Platform/Public/World/ZvkNullAudio.h"

#include <cmath>

namespace
{
constexpr double Pi = 3.14159265358979323846;

// At the origin looking along +x: right is +y, up +z.
const FZvkWeaponsView Camera{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 0.0, 0.0};

using FZvkWeaponEffectMeshTest = FZvkEffectOwnerTest;

void ExpectNear(const hv::Vector3& Got, const hv::Vector3& Want, double Tolerance, const std::string& What)
{
    EXPECT_NEAR(Got.X, Want.X, Tolerance) << What;
    EXPECT_NEAR(Got.Y, Want.Y, Tolerance) << What;
    EXPECT_NEAR(Got.Z, Want.Z, Tolerance) << What;
}
}

TEST(WeaponEffectBeam, ABeamOpensAcrossItsLengthAndTheView)
{
    hv::ProceduralMeshSection Section;
    // 100 ahead, running along +y: across it and the view is z, 2.7 x 2 each side.
    ZvkAddBeam(Section, {100, 0, 0}, {100, 38, 0}, 2.7, Camera, 2.0);
    ASSERT_EQ(Section.Vertices.size(), 4u);
    // d = (B - A) x (-forward) made unit: (0, 38, 0) x (-1, 0, 0) points along +z.
    ExpectNear(Section.Vertices[0], {100, 0, -5.4}, 1e-12, "A - d");
    ExpectNear(Section.Vertices[1], {100, 0, 5.4}, 1e-12, "A + d");
    ExpectNear(Section.Vertices[2], {100, 38, 5.4}, 1e-12, "B + d");
    ExpectNear(Section.Vertices[3], {100, 38, -5.4}, 1e-12, "B - d");
    EXPECT_EQ(Section.Normals[2], (hv::Vector3{-1, 0, 0}));
    EXPECT_EQ(Section.UV0[1], (hv::Vector2{0, 1}));
    EXPECT_EQ(Section.Triangles, (std::vector<int32_t>{0, 1, 2, 0, 2, 3}));

    // A beam pointing at the camera has no width.
    ZvkAddBeam(Section, {100, 0, 0}, {50, 0, 0}, 2.7, Camera, 1.0);
    EXPECT_EQ(Section.Vertices[4], (hv::Vector3{100, 0, 0}));
    EXPECT_EQ(Section.Vertices[5], (hv::Vector3{100, 0, 0}));
}

TEST_F(FZvkWeaponEffectMeshTest, EachKindHasItsSectionOfStreaksAndRings)
{
    FZvkWeaponEffectMesh Mesh;
    // A rocket flying along +y, a plasma bolt and a grenade, and a rocket
    // flash 0.16 s old.
    const std::vector<FZvkProjectileRecord> Flying = {
        {0, 1, 900, {200, 0, 0}, {0, 1, 0}}, {1, 2, 900, {200, 50, 0}, {0, 1, 0}}, {2, 3, 900, {200, -50, 0}, {0, 1, 0}}};
    const std::vector<FZvkShotFlash> Flashes = {{{300, 0, 0}, 0.16f, 1}};
    int32_t Rebuilds = 0;
    Mesh.Build(*Owner, Flying, Flashes, Camera, 1.0, &Rebuilds);
    ASSERT_NE(Mesh.GetMesh(), nullptr);
    EXPECT_EQ(Rebuilds, 3) << "three sections made";

    // Rockets: the streak, the cross at the head, then 24 ring beams.
    const hv::ProceduralMeshSection& Rockets = *Mesh.GetMesh()->GetSection(0);
    ASSERT_EQ(Rockets.Vertices.size(), 4u * (3u + 24u));
    // (B - A) x (-forward) = (0, -38, 0) x (-1, 0, 0) points down, so B - d is above.
    ExpectNear(Rockets.Vertices[3], {200, -38, 2.7}, 1e-12, "the streak ends 38 behind");
    ExpectNear(Rockets.Vertices[4], {200, 2, -4}, 1e-12, "the upright arm of the cross");
    // 0.16 s (as a float) of 0.32: radius (0.5 + 0.3) 58 = 46.4 and half width (1 - 0.5) 2.4 = 1.2.
    const hv::Vector3 RingStart{300, 46.4, 0};
    const hv::Vector3 RingNext{300, 46.4 * std::cos(Pi / 12.0), 46.4 * std::sin(Pi / 12.0)};
    ExpectNear((Rockets.Vertices[12] + Rockets.Vertices[13]) * 0.5, RingStart, 1e-5, "the ring's first point");
    ExpectNear((Rockets.Vertices[14] + Rockets.Vertices[15]) * 0.5, RingNext, 1e-5, "the ring's second point");
    EXPECT_NEAR((Rockets.Vertices[13] - Rockets.Vertices[12]).Length(), 2.4, 1e-6);

    const hv::ProceduralMeshSection& Plasma = *Mesh.GetMesh()->GetSection(1);
    ASSERT_EQ(Plasma.Vertices.size(), 12u);
    ExpectNear(Plasma.Vertices[3], {200, 34, 1.8}, 1e-12, "the bolt's streak is 16 long");
    // The grenade: a ball of 6 x 12 quads of radius 8 and an 18-unit streak.
    const hv::ProceduralMeshSection& Grenades = *Mesh.GetMesh()->GetSection(2);
    ASSERT_EQ(Grenades.Vertices.size(), 4u * (72u + 1u));
    for (size_t Index = 0; Index < 4u * 72u; ++Index)
        EXPECT_NEAR((Grenades.Vertices[Index] - hv::Vector3{200, -50, 0}).Length(), 8.0, 1e-9);

    // The same counts next frame: updated in place, nothing rebuilt.
    Mesh.Build(*Owner, Flying, Flashes, Camera, 1.0, &Rebuilds);
    EXPECT_EQ(Rebuilds, 3);
    // Nothing left: each section that had geometry is cleared.
    Mesh.Build(*Owner, {}, {}, Camera, 1.0, &Rebuilds);
    EXPECT_EQ(Rebuilds, 6);
    EXPECT_TRUE(Mesh.GetMesh()->GetSection(0) == nullptr || Mesh.GetMesh()->GetSection(0)->Vertices.empty());
}

// A rocket 10 further along +y next frame keeps its section's counts: the
// section is written in place (the mesh's layout stays) with the streak
// moved; a second rocket changes the counts and the section is made anew.
TEST_F(FZvkWeaponEffectMeshTest, AFrameOfTheSameCountsIsWrittenInPlace)
{
    FZvkWeaponEffectMesh Mesh;
    Mesh.Build(*Owner, {{0, 1, 900, {200, 0, 0}, {0, 1, 0}}}, {}, Camera, 1.0);
    ASSERT_NE(Mesh.GetMesh(), nullptr);
    const uint64_t Layout = Mesh.GetMesh()->GetLayoutRevision();
    const uint64_t Section = Mesh.GetMesh()->GetSectionRevision(0);
    Mesh.Build(*Owner, {{0, 1, 900, {200, 10, 0}, {0, 1, 0}}}, {}, Camera, 1.0);
    EXPECT_EQ(Mesh.GetMesh()->GetLayoutRevision(), Layout);
    EXPECT_NE(Mesh.GetMesh()->GetSectionRevision(0), Section);
    ExpectNear(Mesh.GetMesh()->GetSection(0)->Vertices[3], {200, -28, 2.7}, 1e-12, "the streak moved with the rocket");
    Mesh.Build(*Owner, {{0, 1, 900, {200, 10, 0}, {0, 1, 0}}, {1, 1, 900, {200, 60, 0}, {0, 1, 0}}}, {}, Camera, 1.0);
    EXPECT_NE(Mesh.GetMesh()->GetLayoutRevision(), Layout);
    EXPECT_EQ(Mesh.GetMesh()->GetSection(0)->Vertices.size(), 2u * 4u * 3u);
}

// A section of other triangles, or of other arrays, is made anew; one of
// the same triangles and arrays is written in place.
TEST_F(FZvkWeaponEffectMeshTest, PuttingASectionUpdatesItOnlyWhereItsShapeIsTheSame)
{
    auto* Mesh = Owner->NewComponent<hv::ProceduralMeshComponent>("Effects");
    hv::ProceduralMeshSection Quad;
    Quad.Vertices = {{0, 0, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}};
    Quad.Triangles = {0, 1, 2, 0, 2, 3};
    EXPECT_TRUE(ZvkPutEffectSection(*Mesh, 0, Quad)) << "none there yet";
    hv::ProceduralMeshSection Moved = Quad;
    Moved.Vertices[0] = {5, 0, 0};
    EXPECT_FALSE(ZvkPutEffectSection(*Mesh, 0, Moved)) << "the same shape";
    EXPECT_EQ(Mesh->GetSection(0)->Vertices[0], (hv::Vector3{5, 0, 0}));
    hv::ProceduralMeshSection Flipped = Quad;
    Flipped.Triangles = {0, 2, 1, 0, 3, 2};
    EXPECT_TRUE(ZvkPutEffectSection(*Mesh, 0, Flipped)) << "other triangles";
    EXPECT_EQ(Mesh->GetSection(0)->Triangles, Flipped.Triangles);
    hv::ProceduralMeshSection Coloured = Flipped;
    Coloured.VertexColors.assign(4, {1.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_TRUE(ZvkPutEffectSection(*Mesh, 0, Coloured)) << "colours it had none of";
    EXPECT_TRUE(ZvkPutEffectSection(*Mesh, 0, Flipped)) << "no colours, where an update would keep the old ones";
    EXPECT_TRUE(Mesh->GetSection(0)->VertexColors.empty());
}

TEST_F(FZvkWeaponEffectMeshTest, RocketLoopsAreSpatialisedVoicesOfTheOwner)
{
    // A looping flight sound of one second.
    auto Flight = hv::NewSharedObject<hv::SoundWave>(nullptr, "S_weapon_flight");
    Flight->bLooping = true;
    std::string Error;
    ASSERT_TRUE(Flight->SetPcm({1000, 1, std::vector<int16_t>(1000, 100)}, Error)) << Error;
    hv::AssetRegistry::Get().AddInMemory(FZvkRocketLoopAudio::FlightSoundPath, Flight);
    hv::NullAudioDevice Device;
    Universe.SetAudioDevice(&Device);

    auto Voices = std::make_shared<FZvkRocketLoopAudio>(*Owner, [] { return 2.0; });
    FZvkRocketLoops Loops;
    // Nine rockets in range: the eight nearest get loops.
    std::vector<FZvkRocketCandidate> Rockets;
    for (int32_t Slot = 0; Slot < 9; ++Slot)
        Rockets.push_back({0, Slot, 100.0 * (Slot + 1), {100.0 * (Slot + 1), 0, 0}, 1000});
    Loops.Update(Rockets, 1.0f, *Voices);
    ASSERT_EQ(Voices->GetComponents().size(), 8u);
    const hv::AudioComponent& Nearest = *Voices->GetComponents()[0];
    EXPECT_TRUE(Nearest.bAllowSpatialization);
    // Full within 48 units, silent past 192, times the world scale 2.
    EXPECT_FLOAT_EQ(Nearest.AttenuationSettings.InnerRadius, 96.0f);
    EXPECT_FLOAT_EQ(Nearest.AttenuationSettings.FalloffDistance, 288.0f);
    EXPECT_EQ(Nearest.GetComponentLocation(), (hv::Vector3{100, 0, 0}));
    // 100 units away: 0.15 x (1 - 100 / 1500).
    EXPECT_NEAR(Nearest.GetVolumeMultiplier(), 0.15 * (1.0 - 100.0 / 1500.0), 1e-6);
    EXPECT_TRUE(Nearest.IsPlaying());
    EXPECT_FLOAT_EQ(Nearest.GetPitchMultiplier(), 1.0f) << "serial 0 plays at pitch 1";
    EXPECT_FLOAT_EQ(Voices->GetComponents()[1]->GetPitchMultiplier(), 1.03f);

    // The nearest goes: the ninth takes its loop, restarting with serial 8.
    Rockets.erase(Rockets.begin());
    Loops.Update(Rockets, 1.0f, *Voices);
    EXPECT_EQ(Nearest.GetComponentLocation(), (hv::Vector3{900, 0, 0}));
    EXPECT_FLOAT_EQ(Nearest.GetPitchMultiplier(), 1.015f) << "1 + 0.03 x 0.5 for serial 8";

    // None left: every loop fades out over 0.05 s.
    Loops.Update({}, 1.0f, *Voices);
    Universe.Tick(0.06f, 0.06);
    for (const hv::AudioComponent* Voice : Voices->GetComponents())
        EXPECT_FALSE(Voice->IsPlaying());
    hv::AssetRegistry::Get().Reset();
}

// With the grenade trial's look a grenade in flight is its model at four
// times the world scale: shell in section 3, core in section 4, nothing in
// the grenade streak section; a rocket beside it keeps its streak.
TEST_F(FZvkWeaponEffectMeshTest, GrenadesInFlightAreTheTrialsModelsInTheirOwnSections)
{
    FZvkWeaponEffectMesh Mesh;
    const hv::Vector3 At{200, -50, 0};
    const std::vector<FZvkProjectileRecord> Flying = {{0, 1, 900, {200, 0, 0}, {0, 1, 0}}, {2, 3, 2100, At, {0, 1, 0}}};
    int32_t Rebuilds = 0;
    Mesh.Build(*Owner, Flying, {}, Camera, 2.0, &Rebuilds, true);
    ASSERT_NE(Mesh.GetMesh(), nullptr);
    EXPECT_EQ(Rebuilds, 3) << "the rockets, the shells and the cores";
    ASSERT_NE(Mesh.GetMesh()->GetSection(0), nullptr);
    EXPECT_EQ(Mesh.GetMesh()->GetSection(0)->Vertices.size(), 12u);
    EXPECT_TRUE(Mesh.GetMesh()->GetSection(2) == nullptr || Mesh.GetMesh()->GetSection(2)->Vertices.empty());
    const struct
    {
        int32_t Section;
        const FZvkMeshBuilder& Model;
    } Parts[] = {{FZvkWeaponEffectMesh::GrenadeShellSection, ZvkGrenadeShell()}, {FZvkWeaponEffectMesh::GrenadeCoreSection, ZvkGrenadeCore()}};
    for (const auto& Part : Parts)
    {
        const hv::ProceduralMeshSection* Drawn = Mesh.GetMesh()->GetSection(Part.Section);
        ASSERT_NE(Drawn, nullptr) << Part.Section;
        ASSERT_EQ(Drawn->Vertices.size(), Part.Model.Positions.size()) << Part.Section;
        // Turned and spun, each point keeps its distance from the centre: 4 x 2 times the model's.
        for (size_t Index = 0; Index < Drawn->Vertices.size(); ++Index)
            EXPECT_NEAR((Drawn->Vertices[Index] - At).Length(), 8.0 * Part.Model.Positions[Index].Length(), 1e-9) << Part.Section << " " << Index;
    }

    Mesh.Build(*Owner, Flying, {}, Camera, 2.0, &Rebuilds, true);
    EXPECT_EQ(Rebuilds, 3) << "the same counts move in place";
    Mesh.Build(*Owner, {Flying[0]}, {}, Camera, 2.0, &Rebuilds, true);
    EXPECT_EQ(Rebuilds, 5) << "both grenade sections cleared";
    EXPECT_TRUE(Mesh.GetMesh()->GetSection(FZvkWeaponEffectMesh::GrenadeShellSection)->Vertices.empty());
}
