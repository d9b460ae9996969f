/*
 * Checks what a ghost figure wears, how it fades near the viewer, and how a motion sample places
 * it. The ghosts are made without a world, and the material parameters are read back to see what
 * would be drawn. The order is appearance, look, frame, then fade: the look supplies the
 * materials, and the frame gives the position and stance from which the fade measures its
 * distance.
 */
#include "Game/Figures/Public/Tests/ZvkFigureContentTest.h"
#include "Game/Figures/Public/ZvkFigures.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class FZvkGhostFigure : public FZvkFigureContentTest
{
};

constexpr hv::LinearColor Amber{1.0f, 0.28f, 0.045f, 1.0f};

float ScalarOf(const hv::MaterialInstanceDynamic& Material, const char* Parameter)
{
    // No test here expects -1, so a read that leaves the value untouched fails its comparison
    // instead of passing as 0.
    float Value = -1.0f;
    Material.GetScalarParameterValue(Parameter, Value);
    return Value;
}

hv::LinearColor VectorOf(const hv::MaterialInstanceDynamic& Material, const char* Parameter)
{
    hv::LinearColor Value{-1.0f, -1.0f, -1.0f, -1.0f};
    Material.GetVectorParameterValue(Parameter, Value);
    return Value;
}

// Gives a ghost ready for UpdateViewFade. The scale enters through the look, and the crouch flag
// of the sample decides how tall the fade's box is.
std::unique_ptr<AZvkGhostFigure> GhostAt(const hv::Vector3& Where, float Scale, bool bCrouched)
{
    std::unique_ptr<AZvkGhostFigure> Ghost = hv::NewObject<AZvkGhostFigure>(nullptr, "Ghost");
    Ghost->ApplyGhostLook(Scale);
    FZvkFigureMotionSample Sample;
    Sample.Position = Where;
    Sample.Yaw = 90.0f;
    Sample.bHasFlags = 1;
    Sample.bGrounded = 1;
    Sample.bCrouched = bCrouched ? 1 : 0;
    Ghost->ApplyFrame(Sample);
    return Ghost;
}
}

// An appearance told over and over, as every frame tells it: the character
// is the roster's own id whatever case or id is given, and the gun follows
// also when the character stays.
TEST_F(FZvkGhostFigure, AnAppearanceToldAgainKeepsTheRostersCharacterAndTakesTheGun)
{
    // One ghost goes through all the cases, so each starts from what the last one left. That is
    // how Android with gun 4 followed by android with gun 5 tests a new gun on an unchanged
    // character.
    std::unique_ptr<AZvkGhostFigure> Ghost = hv::NewObject<AZvkGhostFigure>(nullptr, "Ghost");
    struct FCase
    {
        const char* Given;
        int32_t Gun;
        const char* Held;
        int32_t HeldGun;
    };
    // Names match whatever their case, and one the roster lacks falls back to relay. Gun -1 is
    // kept as it is, while 12 becomes 0.
    const FCase Cases[] = {
        {"relay", 0, "relay", 0},     {"Android", 4, "android", 4}, {"android", 5, "android", 5}, {"ANDROID", -1, "android", -1},
        {"nobody", 4, "relay", 4},    {"", 0, "relay", 0},          {"android", 0, "android", 0}, {"relay", 12, "relay", 0},
    };
    for (const FCase& Case : Cases)
    {
        FZvkGhostAppearance Appearance;
        Appearance.Character = Case.Given;
        Appearance.Gun = Case.Gun;
        Ghost->SetAppearance(Appearance);
        EXPECT_EQ(Ghost->GetAppearance().Character, Case.Held) << Case.Given;
        EXPECT_EQ(Ghost->GetCharacterId(), Case.Held) << Case.Given;
        EXPECT_EQ(Ghost->GetAppearance().Gun, Case.HeldGun) << Case.Given << " " << Case.Gun;
    }
}

TEST_F(FZvkGhostFigure, EveryBodySlotWearsTheTintedGhostMaterial)
{
    std::unique_ptr<AZvkGhostFigure> Ghost = hv::NewObject<AZvkGhostFigure>(nullptr, "Ghost");
    FZvkGhostAppearance Appearance;
    Appearance.Character = "Android";
    Appearance.Gun = 12;
    Ghost->SetAppearance(Appearance);
    EXPECT_EQ(Ghost->GetAppearance().Character, "android");
    EXPECT_EQ(Ghost->GetAppearance().Gun, 0) << "a gun it cannot hold reads as the sidearm";
    Ghost->ApplyGhostLook(1.0f);
    EXPECT_TRUE(Ghost->IsHidden());
    EXPECT_EQ(Ghost->GetCharacterId(), "android");
    ASSERT_NE(Ghost->Body, nullptr);
    EXPECT_FALSE(Ghost->Body->GetCastShadow());

    const auto& Materials = Ghost->GetGhostMaterials();
    ASSERT_EQ(static_cast<int32_t>(Materials.size()), Ghost->Body->GetNumMaterials());
    ASSERT_EQ(Materials.size(), 4u);
    for (int32_t Slot = 0; Slot < 4; ++Slot)
    {
        // The slot must hold the very instance from the list, since the checks below read colours
        // and opacity through that list.
        EXPECT_EQ(Ghost->Body->GetMaterial(Slot), Materials[Slot]) << Slot;
        EXPECT_EQ(Materials[Slot]->GetParent()->GetPath(), "/Game/Materials/Ghosts/M_ReplayGhost.M_ReplayGhost");
        EXPECT_EQ(VectorOf(*Materials[Slot], "Color"), Amber) << Slot;
        EXPECT_EQ(VectorOf(*Materials[Slot], "LineColor"), Amber) << Slot;
        EXPECT_EQ(ScalarOf(*Materials[Slot], "Opacity"), 0.28f) << Slot;
    }
    ASSERT_NE(Ghost->TrailMesh, nullptr);
    EXPECT_EQ(Ghost->TrailMesh->GetComponentLocation(), (hv::Vector3{})) << "the trail is drawn in world coordinates";

    // The record ghost's green reaches the body and the trail, a tenth and a bit as its base.
    const hv::LinearColor Green{0.2015562504529953f, 1.0f, 0.44520118832588196f, 1.0f};
    Ghost->SetGhostColor(Green);
    // Materials was fetched before the colour changed, so the existing instance was recoloured
    // rather than replaced.
    EXPECT_EQ(VectorOf(*Materials[2], "Color"), Green);
    const auto* Trail = dynamic_cast<const hv::MaterialInstanceDynamic*>(Ghost->TrailMesh->GetMaterial(0).get());
    ASSERT_NE(Trail, nullptr);
    EXPECT_EQ(VectorOf(*Trail, "LineColor"), Green);
    // The base is 0.12 times the colour, alpha included: 0.20156 x 0.12 = 0.02419 for red.
    const hv::LinearColor Base = VectorOf(*Trail, "BaseColor");
    EXPECT_NEAR(Base.R, 0.024186750, 1e-6);
    EXPECT_NEAR(Base.G, 0.12, 1e-6);
    EXPECT_NEAR(Base.A, 0.12, 1e-6);

    // An unchanged revision shows that a second call does not build the mesh again.
    const uint64_t Shown = Ghost->Body->GetMeshRevision();
    Ghost->ApplyGhostLook(1.0f);
    EXPECT_EQ(Ghost->Body->GetMeshRevision(), Shown) << "the look is applied once";
}

TEST_F(FZvkGhostFigure, FadesWithTheViewersDistanceToItsBox)
{
    // The box spans 15 each side, 24 below and 32 above (16 crouched);
    // between 40 and 150 units the fade is 0.08 + 0.2 x smoothstep((d - 40) / 110).
    const struct
    {
        const char* What;
        float Scale;
        bool bCrouched;
        hv::Vector3 Offset;
        bool bVisible;
        float Fade;
    } Cases[] = {
        {"inside", 1.0f, false, {3.0, 2.0, 10.0}, false, 0.0f},
        {"35 above the head", 1.0f, false, {0.0, 0.0, 67.0}, false, 0.0f},
        {"95 above the head", 1.0f, false, {0.0, 0.0, 127.0}, true, (0.08f + 0.2f * 0.5f) / 0.28f},
        {"95 above the crouched head", 1.0f, true, {0.0, 0.0, 111.0}, true, (0.08f + 0.2f * 0.5f) / 0.28f},
        {"95 beside at scale 2", 2.0f, false, {220.0, 0.0, 0.0}, true, (0.08f + 0.2f * 0.5f) / 0.28f},
        {"200 beside", 1.0f, false, {0.0, 215.0, 0.0}, true, 1.0f},
    };
    // Fade is relative to the full opacity of 0.28. At 127 above the origin the head is 95 away,
    // (95 - 40) / 110 = 0.5, smoothstep gives 0.5, and 0.18 / 0.28 = 0.643. At scale 2 the side is
    // 220 - 30 = 190 away, which counts as 95 unscaled units. Nearer than 40 the fade is 0 and not
    // 0.08, since the ghost is hidden altogether.
    for (const auto& Case : Cases)
    {
        const hv::Vector3 Where{500.0, -300.0, 40.0};
        // A new ghost for each case keeps the scale, stance and fade of one from reaching the
        // next.
        std::unique_ptr<AZvkGhostFigure> Ghost = GhostAt(Where, Case.Scale, Case.bCrouched);
        Ghost->UpdateViewFade(Where + Case.Offset);
        EXPECT_EQ(Ghost->IsGhostVisible(), Case.bVisible) << Case.What;
        EXPECT_EQ(Ghost->Body->IsVisible(), Case.bVisible) << Case.What;
        for (const auto& Material : Ghost->GetGhostMaterials())
            EXPECT_NEAR(ScalarOf(*Material, "Fade"), Case.Fade, 1e-5) << Case.What;
    }
}

TEST_F(FZvkGhostFigure, FrameMovesAndPosesTheGhost)
{
    std::unique_ptr<AZvkGhostFigure> Ghost = GhostAt({100.0, 200.0, 30.0}, 1.0f, false);
    EXPECT_EQ(Ghost->GetActorLocation(), (hv::Vector3{100.0, 200.0, 30.0}));
    EXPECT_NEAR(Ghost->GetActorRotation().Yaw, 90.0, 1e-9);
    // A single frame is enough to make the poser ready.
    EXPECT_TRUE(Ghost->GetPoser().bReady);
    EXPECT_EQ(Ghost->GetLastPoseTime(), 0.0) << "posed at the world's time (none here)";
}
