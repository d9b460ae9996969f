#include "Game/Weapons/Tools/ZvkWeaponStaging.h"

#include "Game/Weapons/Public/ZvkGunCatalog.h"

#include "zvk_gun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <set>

namespace
{
hv::Vector3 CentreOf(const FZvkStagedGun& Gun)
{
    const FZvkModelBounds Bounds = ZvkWeaponModelBounds(ZvkBuildWeaponModel(Gun.Kind));
    return Gun.Location + hv::Quat::FromRotator(Gun.Rotation).Rotate(Bounds.Centre() * Gun.Scale);
}

void ExpectNear(const hv::Vector3& Seen, const hv::Vector3& Expected, const std::string& What, double Tolerance = 1e-6)
{
    EXPECT_NEAR(Seen.X, Expected.X, Tolerance) << What;
    EXPECT_NEAR(Seen.Y, Expected.Y, Tolerance) << What;
    EXPECT_NEAR(Seen.Z, Expected.Z, Tolerance) << What;
}

const FZvkStageFrame Frame = ZvkStageFrameAt({100.0, 200.0, 40.0}, 30.0, 2.0);
}

// Worked by hand: the larger of (H + 3) x 1.9753088 and W x 0.5555556 over
// the tangent of half the field of view, which stays within 30..140.
TEST(ZvkWeaponStaging, TheLineupDistanceFitsBothModelsInTheView)
{
    struct FCase
    {
        double Width;
        double Height;
        float Fov;
        double Distance;
    };
    const FCase Cases[] = {
        {100.0, 20.0, 45.0f, 134.122986}, // the width decides
        {10.0, 40.0, 45.0f, 205.059144},  // the height decides
        {100.0, 20.0, 10.0f, 207.336173}, // a narrow view is taken as 30 degrees
        {100.0, 20.0, 170.0f, 20.220570}, // a wide one as 140
    };
    for (const FCase& Case : Cases)
        EXPECT_NEAR(ZvkLineupDistance(Case.Width, Case.Height, Case.Fov), Case.Distance, 1e-5) << Case.Width << " " << Case.Height << " " << Case.Fov;
}

// The eye stands 26 units times the world scale over the spot; the view
// looks along the library's yaw (its y axis is the engine's -y) and the
// models lie with their barrels along the view's right.
TEST(ZvkWeaponStaging, TheFrameLooksAlongTheYawWithTheBarrelsAcross)
{
    for (const double Yaw : {0.0, 30.0, 90.0, -120.0, 200.0})
    {
        const FZvkStageFrame Seen = ZvkStageFrameAt({10.0, -20.0, 5.0}, Yaw, 2.0);
        const double Radians = Yaw * std::numbers::pi / 180.0;
        ExpectNear(Seen.Eye, {10.0, -20.0, 57.0}, "eye");
        ExpectNear(Seen.Forward, {std::cos(Radians), -std::sin(Radians), 0.0}, "forward");
        ExpectNear(Seen.Right, {std::sin(Radians), std::cos(Radians), 0.0}, "right");
        ExpectNear(hv::Quat::FromRotator(Seen.ModelRotation).Rotate({1.0, 0.0, 0.0}), Seen.Right, "barrel at yaw " + std::to_string(Yaw), 1e-9);
        EXPECT_NEAR(Seen.Forward.X * Seen.Right.X + Seen.Forward.Y * Seen.Right.Y, 0.0, 1e-12);
    }
}

TEST(ZvkWeaponStaging, TheLineupStacksTheTwoModelsAtTheDistance)
{
    const FZvkModelBounds A = ZvkWeaponModelBounds(ZvkBuildWeaponModel(1));
    const FZvkModelBounds B = ZvkWeaponModelBounds(ZvkBuildWeaponModel(12));
    const double W = std::max(A.Extent().X, B.Extent().X);
    const double H = std::max(A.Extent().Z, B.Extent().Z);
    const double D = ZvkLineupDistance(W, H, 45.0f);
    const hv::Vector3 Target = Frame.Eye + Frame.Forward * D;

    const FZvkStage Level = ZvkLineupStage(Frame, 0, 1, 12);
    EXPECT_EQ(Level.FieldOfView, 45.0f);
    EXPECT_EQ(Level.CameraPitch, 0.0f);
    ASSERT_EQ(Level.Guns.size(), 2u);
    EXPECT_EQ(Level.Guns[0].Kind, 1);
    EXPECT_EQ(Level.Guns[1].Kind, 12);
    ExpectNear(CentreOf(Level.Guns[0]), Target + hv::Vector3{0.0, 0.0, (H + 6.0) / 2.0}, "upper model");
    ExpectNear(CentreOf(Level.Guns[1]), Target - hv::Vector3{0.0, 0.0, (H + 6.0) / 2.0}, "lower model");
    EXPECT_TRUE(Level.Cards.empty());

    // Looking down 6 degrees: the pair drops by tan 6 of the distance and
    // turns 35 degrees further.
    const FZvkStage Down = ZvkLineupStage(Frame, 1, 1, 12);
    EXPECT_EQ(Down.CameraPitch, 6.0f);
    const hv::Vector3 Lowered = Target - hv::Vector3{0.0, 0.0, std::tan(6.0 * std::numbers::pi / 180.0) * D};
    ExpectNear(CentreOf(Down.Guns[0]), Lowered + hv::Vector3{0.0, 0.0, (H + 6.0) / 2.0}, "upper model looked down on", 1e-6);
    EXPECT_NEAR(Down.Guns[0].Rotation.Yaw, Frame.ModelRotation.Yaw + 35.0, 1e-9);

    // Kinds outside 0..12 are clamped; view 2 adds the grey card 40 behind.
    const FZvkStage Carded = ZvkLineupStage(Frame, 2, -4, 40);
    EXPECT_EQ(Carded.Guns[0].Kind, 0);
    EXPECT_EQ(Carded.Guns[1].Kind, 12);
    ASSERT_EQ(Carded.Cards.size(), 1u);
    const FZvkModelBounds Zero = ZvkWeaponModelBounds(ZvkBuildWeaponModel(0));
    const double Wc = std::max(Zero.Extent().X, B.Extent().X);
    const double Hc = std::max(Zero.Extent().Z, B.Extent().Z);
    const double Dc = ZvkLineupDistance(Wc, Hc, 45.0f);
    ExpectNear(Carded.Cards[0].Centre, Frame.Eye + Frame.Forward * (Dc + 40.0), "card");
    ExpectNear(Carded.Cards[0].A, Frame.Right * (1.5 * Wc), "card across");
    ExpectNear(Carded.Cards[0].B, {0.0, 0.0, 1.9 * Hc}, "card up");
}

// gunphoto 99 poses the last catalogue gun: the gun a third of its world
// size, the dark card 0.3 D behind it, the key light 4 D wide, the fill
// light 0.337 D wide, and the bloom volume.
TEST(ZvkWeaponStaging, ThePhotoStudioSurroundsTheGun)
{
    const FZvkStage Studio = ZvkPhotoStage(Frame, 99, 2.0);
    EXPECT_EQ(Studio.FieldOfView, 25.0f);
    ASSERT_EQ(Studio.Guns.size(), 1u);
    EXPECT_EQ(Studio.Guns[0].Kind, ZvkGunInfoAt(7).ModelKind);
    EXPECT_DOUBLE_EQ(Studio.Guns[0].Scale, 0.625);
    EXPECT_GE(Studio.Guns[0].StripGlow, 0.0f);
    const hv::Vector3 G = CentreOf(Studio.Guns[0]);
    const double D = (G - Frame.Eye).Length();
    ExpectNear(G, Frame.Eye + Frame.Forward * D, "the gun straight ahead");
    ASSERT_EQ(Studio.Cards.size(), 1u);
    ExpectNear(Studio.Cards[0].Centre, G + Frame.Forward * (0.3 * D), "the card behind the gun");
    EXPECT_NEAR(Studio.Cards[0].A.Length(), 0.37466398 * D, 1e-6);
    EXPECT_NEAR(Studio.Cards[0].B.Z, 0.75 * 0.37466398 * D, 1e-6);
    ASSERT_EQ(Studio.Lights.size(), 2u);
    EXPECT_EQ(Studio.Lights[0].Intensity, 3.0f);
    EXPECT_NEAR(Studio.Lights[0].Radius, 4.0 * D, 1e-3);
    EXPECT_NEAR(Studio.Lights[0].SourceRadius, 0.6 * 0.2 * D, 1e-4);
    ExpectNear(Studio.Lights[0].Location, G - Frame.Forward * (0.6 * D) - Frame.Right * (0.45 * D) + hv::Vector3{0.0, 0.0, 0.5 * D}, "key light", 1e-6);
    EXPECT_EQ(Studio.Lights[1].Intensity, 1.6f);
    EXPECT_NEAR(Studio.Lights[1].Radius, 0.33719757 * D, 1e-4);
    EXPECT_TRUE(Studio.bPhotoBloom);
    EXPECT_EQ(ZvkPhotoStage(Frame, -3, 2.0).Guns[0].Kind, ZvkGunInfoAt(0).ModelKind);
}

// The rows follow the library's classes: its rifles on top, then its
// pistols, then its snipers, each row centred across the view, and under
// each gun a plate as wide as its two labels.
TEST(ZvkWeaponStaging, TheRackLaysTheCatalogueOutByClass)
{
    const FZvkStage Rack = ZvkRackStage(Frame, 0, 1.0);
    EXPECT_EQ(Rack.FieldOfView, 40.0f);
    ASSERT_EQ(Rack.Guns.size(), 8u);
    ASSERT_EQ(Rack.Cards.size(), 8u);
    EXPECT_TRUE(Rack.Lights.empty());

    std::map<int32_t, int32_t> ClassOfKind;
    for (int32_t Gun = 0; Gun < ZVK_GUN_COUNT; ++Gun)
        ClassOfKind[ZvkGunInfoAt(Gun).ModelKind] = zvk_gun_by_index(Gun)->gun_class;
    std::map<double, std::set<int32_t>, std::greater<>> ClassesByHeight;
    std::map<double, std::vector<hv::Vector3>, std::greater<>> CentresByHeight;
    for (const FZvkStagedGun& Gun : Rack.Guns)
    {
        const hv::Vector3 Centre = CentreOf(Gun);
        const double Row = std::round(Centre.Z * 1000.0) / 1000.0;
        ClassesByHeight[Row].insert(ClassOfKind[Gun.Kind]);
        CentresByHeight[Row].push_back(Centre);
        EXPECT_DOUBLE_EQ(Gun.Scale, 0.3125);
    }
    ASSERT_EQ(ClassesByHeight.size(), 3u);
    auto Row = ClassesByHeight.begin();
    EXPECT_EQ(Row->second, std::set<int32_t>{ZVK_GUN_CLASS_RIFLE});
    EXPECT_EQ((++Row)->second, std::set<int32_t>{ZVK_GUN_CLASS_PISTOL});
    EXPECT_EQ((++Row)->second, std::set<int32_t>{ZVK_GUN_CLASS_SNIPER});
    for (const auto& [Height, Centres] : CentresByHeight)
    {
        hv::Vector3 Sum;
        for (const hv::Vector3& Centre : Centres)
            Sum = Sum + Centre;
        const hv::Vector3 Middle = Sum * (1.0 / static_cast<double>(Centres.size()));
        const hv::Vector3 Ahead = Frame.Eye + Frame.Forward * ((Middle - Frame.Eye).X * Frame.Forward.X + (Middle - Frame.Eye).Y * Frame.Forward.Y);
        EXPECT_NEAR(Middle.X, Ahead.X, 1e-6) << "row at " << Height << " is centred";
        EXPECT_NEAR(Middle.Y, Ahead.Y, 1e-6) << "row at " << Height << " is centred";
    }
    // "AR Assault rifle" at world scale 1: half of 1.8687499 + 13 x 0.790625, plus 1.078125.
    EXPECT_NEAR(Rack.Cards[0].A.Length(), 7.15156245, 1e-6);
    EXPECT_NEAR(Rack.Cards[0].B.Z, 1.193125, 1e-9);

    const FZvkStage Lit = ZvkRackStage(Frame, 1, 1.0);
    EXPECT_EQ(Lit.Cards.size(), 9u);
    ASSERT_EQ(Lit.Lights.size(), 1u);
    EXPECT_EQ(Lit.Lights[0].Intensity, 2.6f);
}

TEST(ZvkWeaponStaging, EachGunPhotoIsNamedByItsId)
{
    EXPECT_EQ(ZvkGunPhotoFileName(0), "T_gun_rifle_auto.png");
    EXPECT_EQ(ZvkGunPhotoFileName(7), "T_gun_sniper_heavy.png");
}

// Each gun's short name and name stand under it, the pair centred on the
// column with 0.8625 s between them; the plate behind fits the measured
// widths. A measurer that gives 2 units a character at world scale 1.
TEST(ZvkWeaponStaging, TheRackLabelsEachGunWithItsShortNameAndNameMeasured)
{
    const FZvkTextWidth TwoPerCharacter = [](const std::string& Text, double WorldSize) {
        EXPECT_DOUBLE_EQ(WorldSize, 1.4375);
        return 2.0 * static_cast<double>(Text.size());
    };
    const FZvkStage Rack = ZvkRackStage(Frame, 0, 1.0, TwoPerCharacter);
    ASSERT_EQ(Rack.Labels.size(), 16u);
    ASSERT_EQ(Rack.Cards.size(), 8u);
    EXPECT_NEAR(Rack.LabelFacing.Yaw, std::atan2(Frame.Forward.Y, Frame.Forward.X) * 180.0 / std::numbers::pi, 1e-9);
    for (size_t Gun = 0; Gun < Rack.Guns.size(); ++Gun)
    {
        const FZvkStagedLabel& Short = Rack.Labels[2 * Gun];
        const FZvkStagedLabel& Name = Rack.Labels[2 * Gun + 1];
        // "AR" and "Assault rifle": Y = 4, N = 26.
        const double Y = 2.0 * static_cast<double>(Short.Text.size());
        const double N = 2.0 * static_cast<double>(Name.Text.size());
        ExpectNear(Name.Location - Short.Location, Frame.Right * (Y + 0.8625), Name.Text);
        // The plate's centre lies 0.805 below and 0.078125 behind the pair's middle.
        const hv::Vector3 Middle = Short.Location + Frame.Right * ((Y + N) * 0.5 + 0.43125);
        ExpectNear(Rack.Cards[Gun].Centre, Middle + Frame.Forward * 0.078125 - hv::Vector3{0.0, 0.0, 0.805}, Name.Text);
        EXPECT_NEAR(Rack.Cards[Gun].A.Length(), (Y + N) * 0.5 + 1.078125, 1e-9) << Name.Text;
        EXPECT_EQ(Name.Colour, (std::array<uint8_t, 4>{179, 189, 204, 255}));
        EXPECT_DOUBLE_EQ(Short.WorldSize, 1.4375);
    }
    EXPECT_EQ(Rack.Labels[0].Text, "AR");
    EXPECT_EQ(Rack.Labels[1].Text, "Assault rifle");
}

TEST(ZvkWeaponStaging, LabelColoursAreRoundedEightBitChannelsOfTheLinearColour)
{
    struct FCase
    {
        hv::LinearColor Colour;
        std::array<uint8_t, 4> Channels;
    };
    for (const FCase& Case : {FCase{{0.0f, 1.0f, 0.5f, 1.0f}, {0, 255, 128, 255}}, FCase{{-0.2f, 1.7f, 0.001f, 0.25f}, {0, 255, 0, 64}},
                              FCase{{0.998f, 0.0019f, 0.0021f, 0.5f}, {254, 0, 1, 128}}})
        EXPECT_EQ(ZvkLabelColour(Case.Colour), Case.Channels);
}
