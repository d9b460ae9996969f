#include "Game/Weapons/Public/Tests/ZvkEffectOwnerFixture.h"

#include "Game/Weapons/Effects/ZvkGunEffectSet.h"
#include "Game/Weapons/Guns/ZvkGunEffectCurves.h"

#include "zvk.h"

namespace
{
const FZvkWeaponsView Camera{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 0.0, 0.0};

using FZvkGunEffectSetTest = FZvkEffectOwnerTest;

int32_t Vertices(const hv::ProceduralMeshComponent& Mesh, int32_t Section)
{
    return static_cast<int32_t>(Mesh.GetSection(Section)->Vertices.size());
}
}

TEST_F(FZvkGunEffectSetTest, TheSetHasEverySlotFromTheStart)
{
    FZvkGunEffectSet Set;
    ASSERT_TRUE(Set.Ensure(*Owner, 1.0));
    // 16 tracer quads, 16 x 40 flash and spark vertices, 40 ring sections of
    // 60 points and 24 casings of 60 vertices and 96 indexes.
    EXPECT_EQ(Vertices(*Set.GetTracers(), 0), 64);
    EXPECT_EQ(Set.GetTracers()->GetSection(0)->Triangles.size(), 16u * 12u);
    EXPECT_EQ(Vertices(*Set.GetTracers(), 1), 640);
    ASSERT_EQ(Set.GetMarks()->GetNumSections(), 40);
    for (int32_t Section = 0; Section < 40; ++Section)
        EXPECT_EQ(Vertices(*Set.GetMarks(), Section), 60) << Section;
    EXPECT_EQ(Vertices(*Set.GetBrass(), 0), 1440);
    EXPECT_EQ(Set.GetBrass()->GetSection(0)->Triangles.size(), 24u * 96u);
    for (const hv::ProceduralMeshComponent* Mesh : {Set.GetTracers(), Set.GetMarks(), Set.GetBrass()})
    {
        EXPECT_FALSE(Mesh->IsVisible()) << Mesh->GetName() << " starts hidden";
        EXPECT_FALSE(Mesh->IsCollisionEnabled());
        EXPECT_FALSE(Mesh->GetCastShadow());
    }
    EXPECT_EQ(Set.GetTracers()->GetName(), "GunTracers");
    EXPECT_EQ(Set.GetMarks()->GetName(), "GunMarks");
    EXPECT_EQ(Set.GetBrass()->GetName(), "GunBrass");
    ASSERT_NE(Set.GetFlashLight(), nullptr);
    EXPECT_FLOAT_EQ(Set.GetFlashLight()->AttenuationRadius, 170.0f);
    EXPECT_FLOAT_EQ(Set.GetFlashLight()->SpecularScale, 0.15f) << "a faint glint on the gun's finish";
    hv::ProceduralMeshComponent* Tracers = Set.GetTracers();
    ASSERT_TRUE(Set.Ensure(*Owner, 1.0));
    EXPECT_EQ(Set.GetTracers(), Tracers) << "made once";
}

TEST_F(FZvkGunEffectSetTest, AShotAtAWallDrawsItsTracerThenItsMarkAndPuff)
{
    FZvkGunEffectSet Set;
    ASSERT_TRUE(Set.Ensure(*Owner, 1.0));
    FZvkGunEffects Effects(1.0);
    // A shot from the side of the view into a wall 1000 ahead.
    Effects.AddRemoteShot(0, {0, -50, 0}, {1000, -50, 0}, {-1, 0, 0}, true);
    Effects.Tick(0.1, nullptr, false);
    Set.Update(Effects, Camera, 1.0);
    EXPECT_TRUE(Set.GetTracers()->IsVisible());
    const hv::ProceduralMeshSection& Tracer = *Set.GetTracers()->GetSection(0);
    // Slot 0 holds the shot, 536..608 along the line; every other slot sits on the camera.
    EXPECT_NEAR(Tracer.Vertices[0].X, 536.0, 1e-9);
    EXPECT_NEAR(Tracer.Vertices[2].X, 608.0, 1e-9);
    for (size_t Index = 4; Index < 64; ++Index)
        EXPECT_EQ(Tracer.Vertices[Index], Camera.Location) << Index;
    EXPECT_FALSE(Set.GetMarks()->IsVisible()) << "no mark before the head arrives";

    // The head arrives at 992 / 6000 s: the mark is laid 0.12 off the wall.
    Effects.Tick(0.1, nullptr, false);
    Set.Update(Effects, Camera, 1.0);
    EXPECT_TRUE(Set.GetMarks()->IsVisible());
    const FZvkGunMark& Mark = Effects.GetMarks()[0];
    ASSERT_TRUE(Mark.bAlive);
    const hv::ProceduralMeshSection& Rings = *Set.GetMarks()->GetSection(0);
    for (const hv::Vector3& Point : Rings.Vertices)
        EXPECT_NEAR(Point.X, 999.88, 0.05) << "on the wall";
    if (const auto& Material = Set.GetMarkMaterials()[0])
    {
        float Opacity = -1.0f;
        ASSERT_TRUE(Material->GetScalarParameterValue("Opacity", Opacity));
        EXPECT_FLOAT_EQ(Opacity, 0.34f) << "a fresh mark at full";
    }
    // The puff's section faces the camera around its centre.
    const hv::ProceduralMeshSection& Puff = *Set.GetMarks()->GetSection(32);
    EXPECT_EQ(Puff.Normals[0], (hv::Vector3{-1, 0, 0}));
    const hv::Vector3 Centre = Effects.PuffCentre(Effects.GetPuffs()[0]);
    for (const hv::Vector3& Point : Puff.Vertices)
        EXPECT_NEAR(Point.X, Centre.X, 1e-9) << "in the camera's plane through the centre";

    // The mark's rings are written once; a later frame leaves them.
    const std::vector<hv::Vector3> Laid = Rings.Vertices;
    Effects.Tick(0.05, nullptr, false);
    Set.Update(Effects, Camera, 1.0);
    EXPECT_EQ(Set.GetMarks()->GetSection(0)->Vertices, Laid);

    // After the shot is gone the tracer mesh hides; after 6 s the mark goes too.
    for (int32_t Frame = 0; Frame < 70; ++Frame)
        Effects.Tick(0.1, nullptr, false);
    Set.Update(Effects, Camera, 1.0);
    EXPECT_FALSE(Set.GetTracers()->IsVisible());
    EXPECT_FALSE(Set.GetMarks()->IsVisible());
}

TEST_F(FZvkGunEffectSetTest, MarksComeBackAfterEveryOneDiedOrWasReset)
{
    FZvkGunEffectSet Set;
    ASSERT_TRUE(Set.Ensure(*Owner, 1.0));
    FZvkGunEffects Effects(1.0);
    const auto Opacity = [&Set]() {
        float Value = -1.0f;
        if (const auto& Material = Set.GetMarkMaterials()[0])
            Material->GetScalarParameterValue("Opacity", Value);
        return Value;
    };
    const bool bMaterials = Set.GetMarkMaterials()[0] != nullptr;
    // A hit on a wall Wall ahead, stepped until its mark is laid.
    const auto ShootWall = [&](double Wall) {
        Effects.AddRemoteShot(0, {0, -50, 0}, {Wall, -50, 0}, {-1, 0, 0}, true);
        for (int32_t Frame = 0; Frame < 2; ++Frame)
        {
            Effects.Tick(0.1, nullptr, false);
            Set.Update(Effects, Camera, 1.0);
        }
    };
    const auto ExpectMarkOn = [&](double Wall, const char* When) {
        EXPECT_TRUE(Set.GetMarks()->IsVisible()) << When;
        for (const hv::Vector3& Point : Set.GetMarks()->GetSection(0)->Vertices)
            EXPECT_NEAR(Point.X, Wall - 0.12, 0.05) << When;
        if (bMaterials)
        {
            EXPECT_FLOAT_EQ(Opacity(), 0.34f) << When;
        }
    };
    const auto ExpectNoMark = [&](const char* When) {
        EXPECT_FALSE(Set.GetMarks()->IsVisible()) << When;
        if (bMaterials)
        {
            EXPECT_FLOAT_EQ(Opacity(), 0.0f) << When;
        }
    };

    ShootWall(1000.0);
    ExpectMarkOn(1000.0, "the first mark");
    // Well past every mark's and puff's life, frame after frame.
    for (int32_t Frame = 0; Frame < 90; ++Frame)
    {
        Effects.Tick(0.1, nullptr, false);
        Set.Update(Effects, Camera, 1.0);
    }
    ExpectNoMark("all gone");
    // The freed slot takes the next mark, on another wall.
    ShootWall(400.0);
    ExpectMarkOn(400.0, "a mark after all had died");
    // A reset takes it at once, and the next one shows again.
    Effects.Reset();
    Set.Update(Effects, Camera, 1.0);
    ExpectNoMark("reset");
    Set.Update(Effects, Camera, 1.0);
    ExpectNoMark("reset, a frame on");
    ShootWall(700.0);
    ExpectMarkOn(700.0, "a mark after a reset");
    // Reset right after everything died, with no frame drawn between.
    for (int32_t Frame = 0; Frame < 90; ++Frame)
        Effects.Tick(0.1, nullptr, false);
    Set.Update(Effects, Camera, 1.0);
    Effects.Reset();
    ShootWall(250.0);
    ExpectMarkOn(250.0, "a mark after a reset of dead marks");
}

TEST_F(FZvkGunEffectSetTest, SixteenShotsFillEveryTracerSlot)
{
    FZvkGunEffectSet Set;
    ASSERT_TRUE(Set.Ensure(*Owner, 1.0));
    FZvkGunEffects Effects(1.0);
    for (int32_t Shot = 0; Shot < 17; ++Shot)
        Effects.AddRemoteShot(0, {0, -50, 10.0 * Shot}, {1000, -50, 10.0 * Shot}, {-1, 0, 0}, false);
    Effects.Tick(0.05, nullptr, false);
    Set.Update(Effects, Camera, 1.0);
    const hv::ProceduralMeshSection& Tracer = *Set.GetTracers()->GetSection(0);
    ASSERT_EQ(Tracer.Vertices.size(), 64u) << "room for 16 quads, never 17";
    for (size_t Slot = 0; Slot < 16; ++Slot)
        EXPECT_NE(Tracer.Vertices[4 * Slot], Camera.Location) << "slot " << Slot << " drawn";
}

TEST_F(FZvkGunEffectSetTest, ACasingIsDrawnWhileItLivesAndHiddenOnceGone)
{
    FZvkGunEffectSet Set;
    ASSERT_TRUE(Set.Ensure(*Owner, 1.0));
    FZvkGunEffects Effects(1.0);
    const FZvkCasingFrame Frame{{10, 5, -3}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}, {0, 0, 0}};
    Effects.SpawnCasing(ZvkGunInfoAt(0), nullptr, Frame);
    Set.Update(Effects, Camera, 1.0);
    EXPECT_TRUE(Set.GetBrass()->IsVisible());
    EXPECT_FALSE(Effects.bCasingsDirty) << "the drawing took the change";
    const hv::ProceduralMeshSection& Brass = *Set.GetBrass()->GetSection(0);
    // Slot 0 sits around the casing (its caps' opposite corners average to
    // the centre); slot 1 on the camera.
    const hv::Vector3 Caps = (Brass.Vertices[48] + Brass.Vertices[51] + Brass.Vertices[54] + Brass.Vertices[57]) * 0.25;
    EXPECT_NEAR((Caps - Frame.Position).Length(), 0.0, 1e-9);
    EXPECT_EQ(Brass.Vertices[60], Camera.Location);
    // Without a course to trace it stays put; still moving at 3 s, it is gone.
    for (int32_t Step = 0; Step < 31; ++Step)
        Effects.Tick(0.1, nullptr, false);
    Set.Update(Effects, Camera, 1.0);
    EXPECT_FALSE(Set.GetBrass()->IsVisible());
}

TEST_F(FZvkGunEffectSetTest, CasingsShowAgainAfterAllWereGoneOrReset)
{
    FZvkGunEffectSet Set;
    ASSERT_TRUE(Set.Ensure(*Owner, 1.0));
    FZvkGunEffects Effects(1.0);
    // Each step: where a casing is spawned (none for X = 0), the time stepped
    // after it, whether the effects are reset before drawing, and whether
    // the brass then shows with slot 0 around the newest casing. Without a
    // course to trace a casing stays where it left the gun, and a moving
    // one lives 3 s.
    struct FStep
    {
        double X;
        int32_t Tenths;
        bool bReset;
        bool bShown;
    };
    const FStep Steps[] = {
        {10.0, 1, false, true}, {0.0, 31, false, false}, {0.0, 5, false, false}, {-20.0, 2, false, true},
        {0.0, 2, true, false},  {0.0, 1, false, false},  {35.0, 0, false, true}, {0.0, 40, false, false},
        {0.0, 0, true, false},  {50.0, 1, false, true},
    };
    for (const FStep& Step : Steps)
    {
        const FZvkCasingFrame Frame{{Step.X, 5, -3}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}, {0, 0, 0}};
        if (Step.X != 0.0)
            Effects.SpawnCasing(ZvkGunInfoAt(0), nullptr, Frame);
        for (int32_t Tenth = 0; Tenth < Step.Tenths; ++Tenth)
            Effects.Tick(0.1, nullptr, false);
        if (Step.bReset)
            Effects.Reset();
        Set.Update(Effects, Camera, 1.0);
        EXPECT_EQ(Set.GetBrass()->IsVisible(), Step.bShown) << "after the casing at " << Step.X;
        if (!Step.bShown)
            continue;
        const hv::ProceduralMeshSection& Brass = *Set.GetBrass()->GetSection(0);
        const hv::Vector3 Caps = (Brass.Vertices[48] + Brass.Vertices[51] + Brass.Vertices[54] + Brass.Vertices[57]) * 0.25;
        EXPECT_NEAR((Caps - Frame.Position).Length(), 0.0, 1e-9) << "the casing at " << Step.X;
        EXPECT_EQ(Brass.Vertices[60], Camera.Location) << "slot 1 stays empty";
    }
}

TEST_F(FZvkGunEffectSetTest, TheFlashLightShowsOnlyWithAFlash)
{
    FZvkGunEffectSet Set;
    ASSERT_TRUE(Set.Ensure(*Owner, 2.0));
    EXPECT_FLOAT_EQ(Set.GetFlashLight()->AttenuationRadius, 340.0f) << "170 times the world scale";
    Set.UpdateFlashLight(2.0, {5, 6, 7});
    EXPECT_TRUE(Set.GetFlashLight()->IsVisible());
    EXPECT_FLOAT_EQ(Set.GetFlashLight()->Intensity, 4.5f) << "3 x the flash, held to 1.5";
    EXPECT_EQ(Set.GetFlashLight()->GetComponentLocation(), (hv::Vector3{5, 6, 7}));
    Set.UpdateFlashLight(0.0, {});
    EXPECT_FALSE(Set.GetFlashLight()->IsVisible());
}
