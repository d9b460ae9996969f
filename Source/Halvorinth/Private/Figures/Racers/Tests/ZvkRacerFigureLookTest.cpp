/*
 * Checks what a racer figure looks like and when it bothers to change: materials, glow, colours,
 * outline, shadows, and the motion and pose that reach its body. A figure gets its body from
 * RefreshBody, and its setters then write to the material instances and mesh sections that the
 * tests read back. To prove that a repeated call is skipped, the tests overwrite a value
 * themselves or compare mesh revisions, then look whether the figure touched it. Relay and box
 * figures take different paths, so each has its own cases.
 */
#include "Game/Figures/Public/Tests/ZvkFigureContentTest.h"
#include "Game/Figures/Public/ZvkFigures.h"
#include "Game/Profile/Public/ZvkPlayerColor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace
{
class FZvkRacerFigureLook : public FZvkFigureContentTest
{
};

// No character is set, so these figures wear the runner look. SetCharacter has to be called to get
// the other one.
std::unique_ptr<AZvkRacerFigure> RelayFigure()
{
    std::unique_ptr<AZvkRacerFigure> Figure = hv::NewObject<AZvkRacerFigure>(nullptr, "Figure");
    Figure->RefreshBody(1.0f, ZvkRelayFigureKind);
    return Figure;
}

hv::LinearColor VectorOf(const hv::MaterialInstanceDynamic& Material, const char* Parameter)
{
    // Starts at -1, which no colour expected here uses, so a parameter the material does not have
    // shows up as -1 instead of passing for black.
    hv::LinearColor Value{-1.0f, -1.0f, -1.0f, -1.0f};
    Material.GetVectorParameterValue(Parameter, Value);
    return Value;
}

float ScalarOf(const hv::MaterialInstanceDynamic& Material, const char* Parameter)
{
    // As for colours, -1 marks a value that was never read; a check for 0 therefore also shows
    // that the parameter exists.
    float Value = -1.0f;
    Material.GetScalarParameterValue(Parameter, Value);
    return Value;
}

void ExpectColor(const hv::LinearColor& Seen, const hv::LinearColor& Wanted, const char* What)
{
    EXPECT_NEAR(Seen.R, Wanted.R, 1e-5) << What;
    EXPECT_NEAR(Seen.G, Wanted.G, 1e-5) << What;
    EXPECT_NEAR(Seen.B, Wanted.B, 1e-5) << What;
    EXPECT_NEAR(Seen.A, Wanted.A, 1e-5) << What;
}

constexpr hv::LinearColor Red{1.0f, 0.0f, 0.0f, 1.0f};
// Written over the figure's own colour to see whether a later call replaces it.
constexpr hv::LinearColor Sentinel{0.25f, 0.5f, 0.75f, 1.0f};
}

TEST_F(FZvkRacerFigureLook, RelayBodyWearsTheSurfaceAndThreeLights)
{
    std::unique_ptr<AZvkRacerFigure> Figure = RelayFigure();
    EXPECT_TRUE(Figure->IsHidden()) << "hidden until its owner shows it";
    const auto& Materials = Figure->GetBodyMaterials();
    ASSERT_EQ(Materials.size(), 4u);
    for (int32_t Slot = 0; Slot < 4; ++Slot)
    {
        // Stops the test here, since the checks below dereference these materials.
        ASSERT_NE(Materials[Slot], nullptr) << Slot;
        EXPECT_EQ(Figure->Body->GetMaterial(Slot), Materials[Slot]) << Slot;
    }
    // Never given a character: the runner look, with its outline shell.
    EXPECT_EQ(Materials[0]->GetParent()->GetPath(), "/Game/Materials/Runner/M_RunnerSurface.M_RunnerSurface");
    EXPECT_EQ(Materials[1]->GetParent()->GetPath(), "/Game/Materials/M_NeonSolid.M_NeonSolid");
    EXPECT_TRUE(Figure->Body->GetSection(1)->bVisible);
    EXPECT_FALSE(Figure->Body->GetCastShadow()) << "the runner look casts none";
    ExpectColor(VectorOf(*Materials[0], "BaseColor"), {0.12f, 0.13f, 0.155f, 1.0f}, "surface base");

    Figure->SetGlowStrength(0.5f);
    Figure->SetSkinGlow(Red);
    // Glow 2, 2.2 and 5 times the strength; the visor's red is halfway to
    // white in sRGB: 0 -> 0.5 -> ((0.5 + 0.055) / 1.055)^2.4 = 0.214041.
    const struct
    {
        int32_t Slot;
        hv::LinearColor Color;
        float Glow;
    } Lights[] = {{1, Red, 1.0f}, {2, Red, 1.1f}, {3, {1.0f, 0.214041f, 0.214041f, 1.0f}, 2.5f}};
    for (const auto& Light : Lights)
    {
        ExpectColor(VectorOf(*Materials[Light.Slot], "Color"), Light.Color, "light colour");
        EXPECT_NEAR(ScalarOf(*Materials[Light.Slot], "Glow"), Light.Glow, 1e-6) << Light.Slot;
        EXPECT_EQ(ScalarOf(*Materials[Light.Slot], "PulseBoost"), 0.0f) << Light.Slot;
    }
    ExpectColor(VectorOf(*Materials[0], "LightColor"), Red, "the surface's light");
}

TEST_F(FZvkRacerFigureLook, CharacterGivesTheRelayLookWithoutTheShell)
{
    std::unique_ptr<AZvkRacerFigure> Figure = hv::NewObject<AZvkRacerFigure>(nullptr, "Figure");
    // Set before the body exists: the id has to be kept, and applied when RefreshBody builds the
    // body.
    Figure->SetCharacter("ANDROID");
    EXPECT_EQ(Figure->Body, nullptr) << "the id waits for the body";
    Figure->RefreshBody(1.0f, ZvkRelayFigureKind);
    EXPECT_EQ(Figure->GetCharacterId(), "android");
    EXPECT_EQ(Figure->GetBodyMaterials()[0]->GetParent()->GetPath(), "/Game/Materials/Runner/M_RelaySurface.M_RelaySurface");
    EXPECT_EQ(Figure->GetBodyMaterials()[3]->GetParent()->GetPath(), "/Game/Materials/Runner/M_RelayLight.M_RelayLight");
    EXPECT_FALSE(Figure->Body->GetSection(1)->bVisible);
    EXPECT_TRUE(Figure->Body->GetCastShadow()) << "the relay look casts a shadow";
    EXPECT_FALSE(Figure->Body->GetVisibleInReflectionCaptures()) << "a racer passing a capture stays out of it";
    FZvkFigurePose Waving;
    Waving.UpperArmRSwing = 120.0f;
    // Posing pushes the sections again, which could bring the hidden shell back.
    Figure->SetPose(Waving);
    EXPECT_FALSE(Figure->Body->GetSection(1)->bVisible) << "a new pose keeps the shell hidden";

    // The revision moves when the body is pushed again, so an equal number means that nothing was
    // redone.
    const uint64_t Shown = Figure->Body->GetMeshRevision();
    // Differs from the current id only in case, and ids are compared in lower case.
    Figure->SetCharacter("Android");
    EXPECT_EQ(Figure->Body->GetMeshRevision(), Shown) << "the same character again changes nothing";
    Figure->SetCharacter("relay");
    EXPECT_NE(Figure->Body->GetMeshRevision(), Shown) << "another character re-pushes the body";
    EXPECT_EQ(Figure->GetBodyComponent(), Figure->Body) << "no skeletal body is bundled";
}

TEST_F(FZvkRacerFigureLook, UnchangedLooksAreNotWrittenAgain)
{
    std::unique_ptr<AZvkRacerFigure> Figure = RelayFigure();
    hv::MaterialInstanceDynamic& Outline = *Figure->GetBodyMaterials()[1];

    Figure->SetDimmed(true);
    // 0.3 of the outline's full glow of 2.
    EXPECT_NEAR(ScalarOf(Outline, "Glow"), 0.6f, 1e-6);
    // Put in behind the figure's back: a second write would bring back 0.6.
    Outline.SetScalarParameterValue("Glow", 9.0f);
    Figure->SetDimmed(true);
    EXPECT_EQ(ScalarOf(Outline, "Glow"), 9.0f) << "dimmed twice writes once";

    // Strength steps below 1/128 are skipped unless they reach or leave full strength.
    const struct
    {
        float From;
        float To;
        float Shown;
    } Steps[] = {{1.0f, 0.995f, 0.995f}, {0.504f, 0.5f, 0.504f}, {0.5f, std::numeric_limits<float>::quiet_NaN(), 1.0f}, {0.4f, 7.0f, 1.0f}};
    // 1/128 is about 0.0078. From 1 to 0.995 is a smaller step but leaves full strength, so it
    // counts; 0.504 to 0.5 is skipped. Not-a-number becomes full strength, and 7 is clamped to 1.
    // The figure carries its strength from row to row, so the order of the rows matters.
    for (const auto& Step : Steps)
    {
        Figure->SetGlowStrength(Step.From);
        Figure->SetGlowStrength(Step.To);
        EXPECT_EQ(Figure->GetGlowStrength(), Step.Shown) << Step.From << " then " << Step.To;
    }

    // The suit light is the name colour as the records make it readable.
    Figure->SetNameColor("f00", "Runner");
    ExpectColor(Figure->GetGlowColor(), ZvkNameColorToLinear(ZvkReadableOrAutoNameColor("f00", "Runner")), "the name colour lights the suit");
    Figure->SetSkinGlow(Sentinel);
    // Setting and name differ from the last call only in case, which counts as the same, so the
    // sentinel must survive.
    Figure->SetNameColor("F00", "runner");
    ExpectColor(Figure->GetGlowColor(), Sentinel, "the same setting and name again is skipped");
    Figure->SetNameColor("0f0", "runner");
    ExpectColor(Figure->GetGlowColor(), ZvkNameColorToLinear(ZvkReadableOrAutoNameColor("0f0", "runner")), "a new setting");
}

TEST_F(FZvkRacerFigureLook, SurfaceColoursAreKeptNormalisedWithoutTheirMaterial)
{
    std::unique_ptr<AZvkRacerFigure> Figure = RelayFigure();
    FZvkSurfaceColors Colors;
    // Spaces and the hash go, each of the three digits is doubled and letters become lower case:
    // aabbcc.
    Colors.fabric = " #ABC ";
    // The g is no hex digit, so the whole entry falls back to "default".
    Colors.armor = "12345g";
    Colors.visor = "00FF00";
    Figure->SetSurfaceColors(Colors);
    EXPECT_EQ(Figure->GetSurfaceColors().fabric, "aabbcc");
    EXPECT_EQ(Figure->GetSurfaceColors().armor, "default");
    EXPECT_EQ(Figure->GetSurfaceColors().visor, "00ff00");
    // The -1 that VectorOf starts with is still there: this surface has no such parameter, though
    // the figure remembers the colours.
    EXPECT_EQ(VectorOf(*Figure->GetBodyMaterials()[0], "FabricColor").R, -1.0f) << "only the prototype look's surface reads them";
}

TEST_F(FZvkRacerFigureLook, OutlineWidthFollowsTheViewerOnlyOnTheShell)
{
    std::unique_ptr<AZvkRacerFigure> Figure = RelayFigure();
    // Copied, not referenced, because FaceToward changes the vertices in place.
    const std::vector<hv::Vector3> BodyBefore = Figure->Body->GetSection(0)->Vertices;
    const std::vector<hv::Vector3> ShellBefore = Figure->Body->GetSection(1)->Vertices;
    FZvkFigureView View;
    View.Location = {100.0, 0.0, 0.0};
    Figure->FaceToward(View);
    // Closer than 180 figure units the outline is at its thinnest.
    EXPECT_EQ(Figure->LineWidth, 0.055f);
    // Width only moves the shell in section 1, so a change of viewer must leave section 0 alone.
    EXPECT_EQ(Figure->Body->GetSection(0)->Vertices, BodyBefore) << "the body is not re-skinned";
    EXPECT_NE(Figure->Body->GetSection(1)->Vertices, ShellBefore) << "the shell shrinks";

    const uint64_t Shown = Figure->Body->GetMeshRevision();
    Figure->SetLineWidth(-3.0f);
    EXPECT_EQ(Figure->LineWidth, 0.0f) << "no negative width";
    EXPECT_NE(Figure->Body->GetMeshRevision(), Shown);
}

TEST_F(FZvkRacerFigureLook, BoxFigureFollowsCrouchAndFadesItsSuit)
{
    std::unique_ptr<AZvkRacerFigure> Figure = hv::NewObject<AZvkRacerFigure>(nullptr, "Figure");
    Figure->RefreshBody(2.0f, ZvkBoxFigureKind);
    ASSERT_NE(Figure->Body, nullptr);
    EXPECT_EQ(Figure->Body->GetNumSections(), 2);
    EXPECT_FALSE(Figure->Body->GetCastShadow()) << "a box casts no shadow";
    EXPECT_FALSE(Figure->Body->GetVisibleInReflectionCaptures()) << "nor is it seen by reflection captures";
    EXPECT_EQ(Figure->GetHeadHeight(), 33.5f);

    FZvkFigureMotionSample Sample;
    Sample.Position = {10.0, 20.0, 30.0};
    Sample.Yaw = 45.0f;
    Sample.bHasFlags = 1;
    Sample.bCrouched = 1;
    // Taken before the crouch arrives, to show that ApplyMotionState alone rebuilds the box.
    const uint64_t Standing = Figure->Body->GetMeshRevision();
    Figure->ApplyMotionState(Sample, 1.0);
    EXPECT_EQ(Figure->GetActorLocation(), (hv::Vector3{10.0, 20.0, 30.0}));
    EXPECT_NEAR(Figure->GetActorRotation().Yaw, 45.0, 1e-9);
    EXPECT_EQ(Figure->GetHeadHeight(), 17.5f);
    EXPECT_NE(Figure->Body->GetMeshRevision(), Standing) << "rebuilt crouched";

    Figure->ApplyPoseFrame(1.0, nullptr);
    // -1 is the time of a figure that has never been posed.
    EXPECT_EQ(Figure->GetLastPoseTime(), -1.0) << "box figures take no pose";

    Figure->SetGlowStrength(0.5f);
    ASSERT_NE(Figure->GetBoxSuit(), nullptr);
    EXPECT_EQ(Figure->Body->GetMaterial(0), Figure->GetBoxSuit());
    // The fill is fainter than the lines: at half strength it gets 0.5 * 0.45 = 0.225, while the
    // lines get the full 0.5.
    EXPECT_NEAR(ScalarOf(*Figure->GetBoxSuit(), "Opacity"), 0.5f * 0.45f, 1e-6);
    EXPECT_NEAR(ScalarOf(*Figure->GetBoxSuit(), "LineOpacity"), 0.5f, 1e-6);
    // Refused for on and off alike: a box figure has no timing band to switch.
    EXPECT_FALSE(Figure->SetTimingBand(true));
    EXPECT_FALSE(Figure->SetTimingBand(false));
}

TEST_F(FZvkRacerFigureLook, RelayFigurePosesFromItsPoserOnceReady)
{
    std::unique_ptr<AZvkRacerFigure> Figure = RelayFigure();
    Figure->ApplyPoseFrame(0.5, nullptr);
    EXPECT_EQ(Figure->GetLastPoseTime(), -1.0) << "no pose before the first sample";

    FZvkFigureMotionSample Sample;
    Sample.Position = {0.0, 0.0, 50.0};
    Sample.ViewPitch = -12.0f;
    // The first remote sample also has to ready the poser, or ApplyPoseFrame would keep returning
    // without a pose.
    Figure->ApplyRemoteMotion(Sample, 1.0);
    EXPECT_TRUE(Figure->GetPoser().bReady) << "a poser not ready takes the full motion";
    Figure->ApplyPoseFrame(1.0, nullptr);
    EXPECT_EQ(Figure->GetLastPoseTime(), 1.0);

    Sample.Position = {5.0, 0.0, 50.0};
    Figure->ApplyRemoteMotion(Sample, 1.1);
    EXPECT_EQ(Figure->GetActorLocation(), (hv::Vector3{5.0, 0.0, 50.0}));
    // The sample at 1.1 moved the actor but not the poser, whose last time is still that of the
    // first sample.
    EXPECT_EQ(Figure->GetPoser().LastTime, 1.0) << "a ready poser is left to the scheduler";

    FZvkFigurePose Given;
    Given.HeadYaw = 30.0f;
    // Set against the figure's own grip, to show which of the two wins; the head turn beside it
    // must come through unchanged.
    Given.bAltGrip = 1;
    Figure->ApplyPoseFrame(1.2, &Given);
    EXPECT_EQ(Figure->GetPose().HeadYaw, 30.0f);
    EXPECT_EQ(Figure->GetPose().bAltGrip, 0) << "the figure's own grip flags win";
}
