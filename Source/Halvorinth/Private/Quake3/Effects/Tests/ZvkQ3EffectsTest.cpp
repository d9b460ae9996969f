// The Quake III effects of weapon fire, worked by hand from the records'
// formulas, the generator's first draws and a small world of brushes.
#include "Game/Quake3/Public/ZvkQ3Effects.h"

#include "Game/Pawn/Public/Tests/ZvkWavTestFiles.h"
#include "Game/Profile/Public/ZvkUiColorMath.h"
#include "Game/Quake3/Public/Tests/ZvkQ3ScriptRuntime.h"
#include "Platform/Public/World/ZvkActor.h"
#include "Platform/Public/World/ZvkWorld.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
const char* const EffectScripts = R"(
smokePuff
{
	{
		map gfx/fx.tga
		blendfunc blend
		rgbGen entity
		alphaGen entity
	}
}
rocketExplosion
{
	{
		map gfx/fx.tga
		blendfunc add
	}
}
grenadeExplosion
{
	{
		map gfx/fx.tga
		blendfunc add
	}
}
gfx/damage/burn_med_mrk
{
	{
		map gfx/fx.tga
		blendfunc gl_zero gl_one_minus_src_color
		rgbGen identityLighting
	}
}
gfx/damage/bullet_mrk
{
	{
		map gfx/fx.tga
		blendfunc gl_zero gl_one_minus_src_color
		rgbGen identityLighting
	}
}
gfx/damage/plasma_mrk
{
	{
		map gfx/fx.tga
		blendfunc add
		rgbGen identityLighting
	}
}
gfx/misc/tracer
{
	{
		map gfx/fx.tga
		blendfunc add
	}
}
)";

constexpr double Scale = 2.0;

// The first draws of a generator seeded 85146193, from its formula:
// seed x 196314165 + 907633515 modulo 2^32, the upper 23 bits as a fraction.
double Draw(int32_t Number)
{
    uint32_t Seed = 85146193u;
    double Fraction = 0.0;
    for (int32_t Step = 0; Step < Number; ++Step)
    {
        Seed = Seed * 196314165u + 907633515u;
        Fraction = static_cast<double>(Seed >> 9) / 8388608.0;
    }
    return Fraction;
}

void ExpectNear(const hv::Vector3& Got, const hv::Vector3& Want, double Tolerance, const std::string& What)
{
    EXPECT_NEAR(Got.X, Want.X, Tolerance) << What;
    EXPECT_NEAR(Got.Y, Want.Y, Tolerance) << What;
    EXPECT_NEAR(Got.Z, Want.Z, Tolerance) << What;
}

class FZvkQ3EffectsTest : public FZvkQ3ScriptRuntimeTest
{
protected:
    void SetUp() override
    {
        MountArchive({{"scripts/fx.shader", EffectScripts, 8}, {"gfx/fx.tga", ZvkSolidTga(1, 1, {255, 255, 255, 255}), 0}});
        Owner = World.AddActor(std::make_unique<hv::Actor>(), {}, {});
        Effects = Owner->NewComponent<UZvkQ3Effects>("Q3Effects");
        Effects->SetRuntimeSource([this] { return Runtime; });
        Effects->RegisterComponent();
        Collision = zvk_world_create();
    }

    void TearDown() override
    {
        World.EndPlay(hv::EndPlayReason::Quit);
        zvk_world_free(Collision);
    }

    // A box in library units.
    void AddBox(const std::array<float, 3>& Low, const std::array<float, 3>& High, int32_t Contents, int32_t Flags = 0)
    {
        const zvk_plane Planes[6] = {{{1, 0, 0}, High[0]},  {{-1, 0, 0}, -Low[0]}, {{0, 1, 0}, High[1]},
                                     {{0, -1, 0}, -Low[1]}, {{0, 0, 1}, High[2]},  {{0, 0, -1}, -Low[2]}};
        zvk_world_add_brush(Collision, Planes, 6, Contents, Flags);
        Effects->SetTraceWorld(Collision, nullptr);
    }

    void AddFloor() { AddBox({-2000, -2000, -16}, {2000, 2000, 0}, 1); }

    void Frame(float Dt, const std::vector<FZvkQ3ProjectileInput>& Inputs = {}, const hv::Vector3& View = {0, 0, 1000})
    {
        Effects->UpdateFromState(Inputs, Dt, View, {0, 1, 0}, {0, 0, 1}, static_cast<float>(Scale), 1.0f);
    }

    static const hv::ProceduralMeshSection* Drawn(const hv::ProceduralMeshComponent* Mesh)
    {
        return Mesh && Mesh->IsVisible() ? Mesh->GetSection(0) : nullptr;
    }

    hv::World World;
    hv::Actor* Owner = nullptr;
    UZvkQ3Effects* Effects = nullptr;
    zvk_world* Collision = nullptr;
};
}

// Stage A's third value is the colour source, its fourth the alpha source:
// entity (5) and identity (0) alpha become vertex (3), and so do a damage
// mark's identitylighting (1) colour; other colours stay.
TEST_F(FZvkQ3EffectsTest, EffectMaterialsTakeTheirFadeFromTheVertexColours)
{
    Frame(0.0f);
    struct FCase
    {
        const char* Shader;
        float Colour, Alpha;
    };
    for (const FCase& Case : {FCase{"smokePuff", 7, 3}, FCase{"gfx/damage/burn_med_mrk", 3, 3}, FCase{"gfx/misc/tracer", 0, 3}})
    {
        const FZvkQ3Materials Made = Effects->GetShaderMaterials(Case.Shader, false);
        ASSERT_EQ(Made.size(), 1u) << Case.Shader;
        hv::LinearColor Codes;
        ASSERT_TRUE(Made[0]->GetVectorParameterValue("Stage0A", Codes)) << Case.Shader;
        EXPECT_EQ(Codes.B, Case.Colour) << Case.Shader;
        EXPECT_EQ(Codes.A, Case.Alpha) << Case.Shader;
        EXPECT_EQ(Effects->GetShaderMaterials(Case.Shader, false), Made) << "cached";
        EXPECT_NE(Effects->GetShaderMaterials(Case.Shader, true), Made) << "fresh instances of their own";
    }
}

// Muzzle (0, 0, 0) to (1000, 0, 0) at scale 2: 500 units. The tracer
// starts 50 + r1 x 440 units out and runs to the end; the casing starts at
// s (right x 4 + forward x 8 - up x 2) and flies up and right by r2, r3.
TEST_F(FZvkQ3EffectsTest, ABulletDrawsItsTracerForOneFrameAndEjectsACasing)
{
    Frame(0.0f);
    Effects->SpawnBrass({0, 0, 0}, {1000, 0, 0}, {}, false, 1.0f, true);
    ASSERT_EQ(Effects->GetTracers().size(), 1u);
    const double TracerStart = Scale * (50.0 + Draw(1) * 440.0);
    ExpectNear(Effects->GetTracers()[0].Start, {TracerStart, 0, 0}, 1e-3, "tracer start");
    ExpectNear(Effects->GetTracers()[0].End, {1000, 0, 0}, 1e-6, "tracer end");
    EXPECT_TRUE(Effects->GetImpacts().empty()) << "no hit, no impact";
    ASSERT_EQ(Effects->GetBrass().size(), 1u);
    const FZvkQ3Brass Casing = Effects->GetBrass()[0];
    ExpectNear(Casing.Position, {16, 8, -4}, 1e-9, "casing start");
    ExpectNear(Casing.Velocity, {0, Scale * (10 + 80 * Draw(2)), Scale * (50 + 100 * Draw(3))}, 1e-3, "casing velocity");
    EXPECT_EQ(Casing.Roll, std::trunc(32 * Draw(4)));
    EXPECT_EQ(Casing.Yaw, std::trunc(32 * Draw(5)));
    EXPECT_EQ(Casing.Pitch, std::trunc(32 * Draw(6)));
    EXPECT_NEAR(Casing.StartTime, -std::trunc(16 * Draw(7)) / 1000.0, 1e-6);
    EXPECT_NEAR(Casing.Lifetime, 1.5 + 0.375 * Draw(8), 1e-6);

    // Seen from (500, 0, 100) the tracer's half width, 5 s, lies along -y.
    Frame(0.1f, {}, {500, 0, 100});
    const hv::ProceduralMeshSection* Tracer = Drawn(Effects->GetTracerMesh());
    ASSERT_NE(Tracer, nullptr);
    ASSERT_EQ(Tracer->Vertices.size(), 4u);
    ExpectNear(Tracer->Vertices[0], {TracerStart, 10, 0}, 1e-3, "first corner");
    ExpectNear(Tracer->Vertices[2], {1000, -10, 0}, 1e-3, "third corner");
    // No world: the casing falls freely, 400 s dt^2 lower and turning.
    const hv::Vector3 Moved = hv::Vector3{16, 8, -4} + Casing.Velocity * 0.1 - hv::Vector3{0, 0, Scale * 400 * 0.01};
    ExpectNear(Effects->GetBrass()[0].Position, Moved, 1e-3, "casing flight");
    EXPECT_NEAR(Effects->GetBrass()[0].Pitch, std::trunc(32 * Draw(6)) + 0.2, 1e-5);

    Frame(0.1f, {}, {500, 0, 100});
    EXPECT_TRUE(Effects->GetTracers().empty());
    EXPECT_EQ(Drawn(Effects->GetTracerMesh()), nullptr) << "a tracer shows for one frame";
}

// A casing ejected under water, between a wall at the engine's y 8.5 and a
// floor at z -20: it starts at a tenth of its speed, keeps 4 % of it off
// the wall and bounces on though slow, and rests on the floor.
TEST_F(FZvkQ3EffectsTest, ACasingInWaterIsSlowAndRestsOnlyOnAFloor)
{
    AddBox({-100, -50, -50}, {100, -4.25f, 100}, 1);
    AddBox({-100, -4.25f, -50}, {100, 50, -10}, 1);
    AddBox({-100, -4.25f, -10}, {100, 50, 100}, 16);
    Frame(0.0f);
    // 5 units: no tracer, so the casing takes the first draws.
    Effects->SpawnBrass({0, 0, 0}, {10, 0, 0}, {}, false, 1.0f, true);
    ASSERT_EQ(Effects->GetBrass().size(), 1u);
    const hv::Vector3 Ejected{0, 0.1 * Scale * (10 + 80 * Draw(1)), 0.1 * Scale * (50 + 100 * Draw(2))};
    ExpectNear(Effects->GetBrass()[0].Velocity, Ejected, 1e-4, "a tenth of the speed in water");

    // The first 0.1 s reaches the wall: gravity first (800 s dt), then the
    // mirror in the wall's normal (0, -1, 0), then 4 % for the water.
    Frame(0.1f);
    const FZvkQ3Brass& Casing = Effects->GetBrass()[0];
    ExpectNear(Casing.Velocity, hv::Vector3{0, -Ejected.Y, Ejected.Z - 800 * Scale * 0.1} * 0.04, 1e-4, "off the wall");
    EXPECT_FALSE(Casing.bLanded) << "a wall never holds a casing, however slow";
    EXPECT_LT(Casing.Position.Y, 8.5 - 0.1 * Scale + 0.1);

    for (int32_t Step = 0; Step < 5 && !Effects->GetBrass()[0].bLanded; ++Step)
        Frame(0.1f);
    ASSERT_TRUE(Effects->GetBrass()[0].bLanded);
    EXPECT_EQ(Effects->GetBrass()[0].Velocity, hv::Vector3{});
    const hv::Vector3 Resting = Effects->GetBrass()[0].Position;
    EXPECT_NEAR(Resting.Z, -20 + 0.1 * Scale, 0.2) << "on the floor, 0.1 units off it";
    Frame(0.1f);
    EXPECT_EQ(Effects->GetBrass()[0].Position, Resting);
}

TEST_F(FZvkQ3EffectsTest, TracersNeedAHundredUnitsAndSkyTakesNoImpact)
{
    AddFloor();
    AddBox({200, -50, 0}, {210, 50, 100}, 1, 4);
    Frame(0.0f);
    struct FCase
    {
        const char* Name;
        hv::Vector3 End;
        bool bHit;
        size_t Tracers, Impacts, Marks, Casings;
    };
    // Engine x 198 is 99 units at scale 2; x 400 meets the sky wall's face.
    for (const FCase& Case : {FCase{"99 units", {198, 0, 10}, false, 0, 0, 0, 1}, FCase{"100 units", {200, 0, 10}, false, 1, 0, 0, 1},
                              FCase{"on the floor", {100, 0, 0}, true, 0, 1, 1, 1}, FCase{"on the sky", {400, 0, 100}, true, 1, 0, 0, 1}})
    {
        Effects->ClearAll();
        const size_t Tracers = Effects->GetTracers().size();
        const size_t Marks = Effects->GetMarks().size();
        auto Live = [](const auto& Records, float Now) {
            return std::count_if(Records.begin(), Records.end(), [Now](const auto& R) { return R.Lifetime > Now - R.StartTime; });
        };
        Effects->SpawnBrass({0, 0, 10}, Case.End, Case.bHit ? hv::Vector3{0, 0, 1} : hv::Vector3{}, Case.bHit, 1.0f, false);
        EXPECT_EQ(Effects->GetTracers().size() - Tracers, Case.Tracers) << Case.Name;
        EXPECT_EQ(static_cast<size_t>(Live(Effects->GetImpacts(), Effects->GetClock())), Case.Impacts) << Case.Name;
        EXPECT_EQ(Effects->GetMarks().size() - Marks, Case.Marks) << Case.Name;
        EXPECT_EQ(static_cast<size_t>(Live(Effects->GetBrass(), Effects->GetClock())), Case.Casings) << Case.Name;
    }
}

// A rocket hits the floor's top (z 0) at the origin: the library's trace
// stops 1/32 unit (1/16 engine) short of the surface and the mark lies 0.05
// above that, 64 units (128 engine) in radius, its axes (1, 0, 0) and
// (0, 1, 0) turned about the normal by 2 pi r3; the explosion lights 300 s
// while less than half done.
TEST_F(FZvkQ3EffectsTest, ARocketImpactLeavesAMarkAndALight)
{
    AddFloor();
    Frame(0.0f);
    Effects->SpawnImpact(1, {0, 0, 0}, {0, 0, 1}, false);
    ASSERT_EQ(Effects->GetImpacts().size(), 1u);
    const FZvkQ3Impact& Impact = Effects->GetImpacts()[0];
    EXPECT_EQ(Impact.Rotation, static_cast<int32_t>(std::trunc(360 * Draw(1))));
    EXPECT_NEAR(Impact.StartTime, -std::trunc(64 * Draw(2)) / 1000.0, 1e-6);
    EXPECT_EQ(Impact.Lifetime, 1.0f);
    ASSERT_EQ(Effects->GetMarks().size(), 1u);
    const FZvkQ3Mark& Mark = Effects->GetMarks()[0];
    // The trace stops 1/32 of a unit off the floor; the mark is lifted 0.05
    // units more, both library units.
    ExpectNear(Mark.Position, {0, 0, (1.0 / 32 + 0.05) * Scale}, 1e-6, "mark position");
    EXPECT_EQ(Mark.Size, 128.0f);
    const double Angle = 2 * std::numbers::pi * Draw(3);
    ExpectNear(Mark.AxisA, {std::cos(Angle), std::sin(Angle), 0}, 1e-6, "axis A");
    ExpectNear(Mark.AxisB, {-std::sin(Angle), std::cos(Angle), 0}, 1e-6, "axis B");

    Frame(0.1f);
    const hv::ProceduralMeshSection* Marks = Drawn(Effects->GetMarkMesh(1));
    ASSERT_NE(Marks, nullptr);
    ASSERT_EQ(Marks->Vertices.size(), 4u);
    ExpectNear(Marks->Vertices[0], Mark.Position - Mark.AxisA * 128.0 - Mark.AxisB * 128.0, 1e-6, "mark corner");
    ASSERT_EQ(Effects->GetLights().size(), 1u);
    const hv::PointLightComponent* Light = Effects->GetLights()[0].Get();
    ASSERT_NE(Light, nullptr);
    EXPECT_TRUE(Light->IsVisible());
    EXPECT_EQ(Light->AttenuationRadius, 600.0f);
    EXPECT_EQ(Light->LightColor, (hv::LinearColor{1.0f, ZvkUiSrgbToLinear(0.75f), 0.0f, 1.0f}));
    // The sprite, 16 units above the surface (32 engine units at scale 2),
    // (30 + 42 f) s in half size.
    const hv::ProceduralMeshSection* Sprite = Drawn(Impact.Mesh.Get());
    ASSERT_NE(Sprite, nullptr);
    const double Done = (0.1 + std::trunc(64 * Draw(2)) / 1000.0) / 1.0;
    double Reach = 0.0;
    for (const hv::Vector3& Corner : Sprite->Vertices)
        Reach = std::max(Reach, (Corner - hv::Vector3{0, 0, 16 * Scale}).Length());
    EXPECT_NEAR(Reach, std::sqrt(2.0) * (30 + 42 * Done) * Scale, 1e-3);
    EXPECT_NEAR(Sprite->VertexColors[0].A, 0.33 * (1 - Done), 1e-4);
}

// A bullet mark keeps full strength for 9 s and fades in the tenth; a
// plasma mark glows until 1.3 s and is black at 3 s.
TEST_F(FZvkQ3EffectsTest, MarksFadeByTheirAge)
{
    AddFloor();
    Frame(0.0f);
    Effects->SpawnMark(0, {0, 0, 0}, {0, 0, 1});
    Effects->SpawnMark(2, {100, 0, 0}, {0, 0, 1});
    struct FCase
    {
        float Age;
        float BulletAlpha, PlasmaColour, PlasmaAlpha;
    };
    float Now = 0.0f;
    for (const FCase& Case : {FCase{1.0f, 1, 1, 1}, FCase{2.0f, 1, 0.5882353f, 1}, FCase{3.0f, 1, 0, 1}, FCase{9.5f, 0.5f, 0, 0.5f}})
    {
        while (Now < Case.Age - 0.01f)
        {
            const float Step = std::min(0.1f, Case.Age - Now);
            Frame(Step);
            Now += Step;
        }
        const hv::ProceduralMeshSection* Bullet = Drawn(Effects->GetMarkMesh(0));
        const hv::ProceduralMeshSection* Plasma = Drawn(Effects->GetMarkMesh(2));
        ASSERT_TRUE(Bullet && Plasma) << Case.Age;
        EXPECT_NEAR(Bullet->VertexColors[0].R, Case.BulletAlpha, 1e-3) << Case.Age;
        EXPECT_NEAR(Bullet->VertexColors[0].A, Case.BulletAlpha, 1e-3) << Case.Age;
        EXPECT_NEAR(Plasma->VertexColors[0].R, Case.PlasmaColour, 1e-3) << Case.Age;
        EXPECT_NEAR(Plasma->VertexColors[0].A, Case.PlasmaAlpha, 1e-3) << Case.Age;
    }
    for (int32_t Step = 0; Step < 6; ++Step)
        Frame(0.1f);
    EXPECT_TRUE(Effects->GetMarks().empty()) << "gone after 10 s";
    EXPECT_EQ(Drawn(Effects->GetMarkMesh(0)), nullptr);
}

// A rocket along x leaves a puff every 50 ms of clock, placed by how far
// into the frame its time falls: frame 1 (clock 0.1) at its start, frame 2
// (clock 0.175) the puff of 0.15 two thirds of the way from 0 to 20,
// frame 3 (clock 0.275) those of 0.2 and 0.25 a quarter and three quarters
// of the way from 20 to 40.
TEST_F(FZvkQ3EffectsTest, RocketTrailsFollowTheClockAndRestartOnARefill)
{
    auto Rocket = [](double X, int32_t Life) { return FZvkQ3ProjectileInput{3, 1, {X, 0, 100}, {400, 0, 0}, Life, false}; };
    Frame(0.1f, {Rocket(0, 5000)});
    Frame(0.075f, {Rocket(20, 4925)});
    Frame(0.1f, {Rocket(40, 4825)});
    const double Want[] = {0, 20 * 2.0 / 3.0, 25, 35};
    ASSERT_EQ(Effects->GetPuffs().size(), 4u);
    for (size_t Puff = 0; Puff < 4; ++Puff)
    {
        ExpectNear(Effects->GetPuffs()[Puff].Start, {Want[Puff], 0, 100}, 1e-3, "puff " + std::to_string(Puff));
        EXPECT_EQ(Effects->GetPuffs()[Puff].Radius, 64.0f);
        EXPECT_EQ(Effects->GetPuffs()[Puff].Lifetime, 2.0f);
    }
    ASSERT_EQ(Effects->GetLights().size(), 1u);
    EXPECT_EQ(Effects->GetLights()[0]->AttenuationRadius, 400.0f) << "200 s";
    ExpectNear(Effects->GetLights()[0]->GetComponentLocation(), {40, 0, 100}, 1e-9, "the missile's light");

    // The same slot refilled (its life rose): the trail starts at the new
    // muzzle instead of joining the old path.
    Frame(0.1f, {Rocket(500, 6000)});
    ExpectNear(Effects->GetPuffs().back().Start, {500, 0, 100}, 1e-3, "restarted trail");
    for (const FZvkQ3Puff& Puff : Effects->GetPuffs())
        EXPECT_TRUE(Puff.Start.X <= 40.0 + 1e-3 || Puff.Start.X >= 500.0 - 1e-3) << Puff.Start.X;
    const hv::ProceduralMeshComponent* Model = Effects->GetProjectiles()[0].Mesh.Get();

    Frame(0.1f);
    EXPECT_EQ(Effects->GetProjectiles()[0].SlotId, -1) << "an empty input frees every record";
    EXPECT_FALSE(Model && Model->IsVisible());
    EXPECT_FALSE(Effects->GetPuffs().empty()) << "the smoke keeps drifting";
}

// Water fills library x 50..1000 (the engine's x 100..2000 at scale 2)
// round the rocket's height. The trail leaves smoke only where its point is
// out of the water, and bubbles only along a frame that starts and ends in it.
TEST_F(FZvkQ3EffectsTest, ARocketThroughWaterTrailsBubblesInsteadOfSmoke)
{
    AddBox({50, -100, 0}, {1000, 100, 200}, 16);
    auto Rocket = [](double X, int32_t Life) { return FZvkQ3ProjectileInput{3, 1, {X, 0, 100}, {800, 0, 0}, Life, false}; };
    auto Count = [this](bool bBubble) {
        return std::count_if(Effects->GetPuffs().begin(), Effects->GetPuffs().end(), [bBubble](const FZvkQ3Puff& Puff) { return Puff.bBubble == bBubble; });
    };
    Frame(0.1f, {Rocket(0, 5000)});
    ASSERT_EQ(Count(false), 1) << "smoke at the muzzle, in the air";
    // Trail points at x 200 and 400, both under water.
    Frame(0.1f, {Rocket(400, 4900)});
    EXPECT_EQ(Count(false), 1);
    EXPECT_EQ(Count(true), 0) << "the frame started in the air";

    // From 400 to 480, all in water: 80 engine units are 40 library units,
    // a bubble every 8 from 8 r on (the puff's turn took the first draw):
    // five of them.
    Frame(0.1f, {Rocket(480, 4800)});
    EXPECT_EQ(Count(false), 1);
    ASSERT_EQ(Count(true), 5);
    const FZvkQ3Puff& First = Effects->GetPuffs()[1];
    ExpectNear(First.Start, {400 + 80 * (8 * Draw(2)) / 40, 0, 100}, 1e-6, "first bubble");
    EXPECT_NEAR(First.Velocity.Z, (1 + 10 * Draw(3)) * Scale, 1e-6);
    EXPECT_NEAR(First.Velocity.X, (10 * Draw(5) - 5) * Scale, 1e-6);
    EXPECT_NEAR(First.Lifetime, 1 + 0.25 * Draw(6), 1e-6);
    EXPECT_NEAR(Effects->GetPuffs()[2].Start.X, First.Start.X + 16, 1e-6) << "8 library units on";

    // Out at 2100 and on to 2200: the half-way point 1290 is still in
    // water, the later ones are not; no bubbles for frames that end in the air.
    Frame(0.1f, {Rocket(2100, 4700)});
    Frame(0.1f, {Rocket(2200, 4600)});
    EXPECT_EQ(Count(true), 5);
    EXPECT_GE(Count(false), 2) << "smoke again once out";
    for (size_t Puff = 1; Puff < Effects->GetPuffs().size(); ++Puff)
    {
        const FZvkQ3Puff& Later = Effects->GetPuffs()[Puff];
        EXPECT_TRUE(Later.bBubble || Later.Start.X >= 2100.0 - 1e-6) << "no smoke under water, at " << Later.Start.X;
    }
}

// Nine rockets 100 apart ahead of the view, all within earshot (1500 x 2):
// the eight nearest sing, louder the nearer, and the ninth waits its turn.
TEST_F(FZvkQ3EffectsTest, OnlyTheEightNearestRocketsPlayTheirFlightSound)
{
    MountArchive({{"sound/weapons/rocket/rockfly.wav", [] {
                       const std::vector<uint8_t> Wav = ZvkMakeWav({});
                       return std::string(Wav.begin(), Wav.end());
                   }(),
                   0}});
    const hv::Vector3 View{0, 0, 1000};
    auto Rockets = [](double FirstX) {
        std::vector<FZvkQ3ProjectileInput> Inputs;
        for (int32_t Slot = 0; Slot < 9; ++Slot)
            Inputs.push_back({Slot, 1, {Slot == 8 ? FirstX : 100.0 * (Slot + 1), 0, 1000}, {0, 0, 0}, 5000, false});
        return Inputs;
    };
    auto Singing = [this](size_t Record) { return Effects->GetProjectiles()[Record].FlightSound.Get() != nullptr; };
    Frame(0.01f, Rockets(900), View);
    for (size_t Record = 0; Record < 8; ++Record)
        EXPECT_TRUE(Singing(Record)) << Record;
    EXPECT_FALSE(Singing(8)) << "the farthest of nine";
    EXPECT_NEAR(Effects->GetProjectiles()[0].FlightSound.Get()->GetVolumeMultiplier(), 1.0 - 100.0 / 3000.0, 1e-6);

    // The ninth comes nearest: it takes the sound of the one now farthest.
    Frame(0.01f, Rockets(50), View);
    EXPECT_TRUE(Singing(8));
    EXPECT_FALSE(Singing(7)) << "800 away, ninth of nine";

    // A ghost figure's volume 0 silences every flight.
    Effects->UpdateFromState(Rockets(50), 0.01f, View, {0, 1, 0}, {0, 0, 1}, static_cast<float>(Scale), 0.0f);
    for (size_t Record = 0; Record < 9; ++Record)
        EXPECT_FALSE(Singing(Record)) << Record;
}

// Twelve grenade explosions 100 apart along x, the view at the first: the
// eight nearest get the eight point lights.
TEST_F(FZvkQ3EffectsTest, OnlyTheEightNearestExplosionsLight)
{
    AddFloor();
    Frame(0.0f, {}, {0, 0, 50});
    for (int32_t Index = 11; Index >= 0; --Index)
        Effects->SpawnImpact(3, {100.0 * Index, 0, 0}, {0, 0, 1}, false);
    Frame(0.01f, {}, {0, 0, 50});
    ASSERT_EQ(Effects->GetLights().size(), 8u);
    for (size_t Index = 0; Index < 8; ++Index)
    {
        const hv::PointLightComponent* Light = Effects->GetLights()[Index].Get();
        ASSERT_NE(Light, nullptr);
        EXPECT_TRUE(Light->IsVisible());
        EXPECT_NEAR(Light->GetComponentLocation().X, 100.0 * Index, 1e-9);
        EXPECT_EQ(Light->LightColor, (hv::LinearColor{1, 1, 0, 1}));
    }
}

TEST_F(FZvkQ3EffectsTest, ClearingHidesEverythingAndTheNextImpactReusesItsComponent)
{
    AddFloor();
    Frame(0.0f);
    Effects->SpawnImpact(1, {0, 0, 0}, {0, 0, 1}, false);
    Frame(0.1f);
    const size_t Made = Effects->GetCreatedMeshes().size();
    const hv::ProceduralMeshComponent* First = Effects->GetImpacts()[0].Mesh.Get();
    Effects->ClearAll();
    Frame(0.1f);
    for (const auto& Mesh : Effects->GetCreatedMeshes())
        EXPECT_FALSE(Mesh.Get() && Mesh->IsVisible());
    for (const auto& Light : Effects->GetLights())
        EXPECT_FALSE(Light.Get() && Light->IsVisible());
    EXPECT_TRUE(Effects->GetMarks().empty());
    Effects->SpawnImpact(1, {0, 0, 0}, {0, 0, 1}, false);
    Frame(0.1f);
    EXPECT_EQ(Effects->GetImpacts().size(), 1u);
    EXPECT_EQ(Effects->GetImpacts()[0].Mesh.Get(), First);
    EXPECT_EQ(Effects->GetCreatedMeshes().size(), Made);
}

TEST_F(FZvkQ3EffectsTest, TheGhostLookDrawsNoMarksCasingsOrLights)
{
    AddFloor();
    Effects->UseGhostLook({0.5f, 1.0f, 0.25f, 1.0f});
    Frame(0.0f);
    Effects->SpawnImpact(1, {0, 0, 0}, {0, 0, 1}, false);
    Effects->SpawnBrass({0, 0, 10}, {300, 0, 0}, {0, 0, 1}, true, 1.0f, false);
    Frame(0.1f);
    EXPECT_TRUE(Effects->GetMarks().empty());
    EXPECT_TRUE(Effects->GetBrass().empty());
    EXPECT_TRUE(Effects->GetLights().empty());
    // The rocket's sprite still shows, tinted: rgb = tint x 0.132 g.
    const hv::ProceduralMeshSection* Sprite = Drawn(Effects->GetImpacts()[0].Mesh.Get());
    ASSERT_NE(Sprite, nullptr);
    const float Left = Sprite->VertexColors[0].A / 0.132f;
    EXPECT_NEAR(Sprite->VertexColors[0].R, 0.5f * 0.132f * Left, 1e-5);
    EXPECT_NEAR(Sprite->VertexColors[0].G, 1.0f * 0.132f * Left, 1e-5);
    EXPECT_NEAR(Sprite->VertexColors[0].B, 0.25f * 0.132f * Left, 1e-5);
}

TEST_F(FZvkQ3EffectsTest, ANewRuntimeRebuildsEverythingAndAScaleOfZeroIsTiny)
{
    AddFloor();
    Frame(0.0f);
    Effects->SpawnImpact(1, {0, 0, 0}, {0, 0, 1}, false);
    Frame(0.1f);
    const auto Before = Effects->GetCreatedMeshes();
    ASSERT_FALSE(Before.empty());
    Effects->SetRuntimeSource([] { return nullptr; });
    Frame(0.1f);
    for (const auto& Mesh : Before)
        EXPECT_TRUE(!Mesh.Get() || Mesh->IsBeingDestroyed()) << "destroyed with the old runtime";
    EXPECT_TRUE(Effects->GetImpacts().empty());
    Effects->SetRuntimeSource([this] { return Runtime; });
    Effects->UpdateFromState({}, 0.0f, {}, {0, 1, 0}, {0, 0, 1}, 0.0f, 1.0f);
    EXPECT_EQ(Effects->GetScale(), 0.001f);
}
