#include "ZvkScenePictureFixture.h"

#include "Game/Weapons/Preview/ZvkWeaponPositionPreviewScene.h"
#include "Game/Weapons/Public/Tests/ZvkTrialSwitchGuard.h"
#include "Platform/Public/World/ZvkPostProcessComponent.h"
#include "Platform/Public/World/ZvkViewport.h"
#include "Platform/Scene/ZvkTextureCube.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
// A 200 x 200 preview gives a 304 x 304 target: 1.5 x 200 = 300, and
// 300 / 8 + 0.5 = 38 halves to 19 steps of 16.
constexpr int32_t TargetSide = 304;

class FZvkWeaponPreviewPictureTest : public FZvkScenePictureTest
{
protected:
    void StartScene() override
    {
        StartGame();
        Preview = std::make_unique<FZvkWeaponPositionPreviewScene>();
    }

    // The rocket slot at a 90 degree view, drawn by the preview's capture
    // into its own target as the page shows it, through the display gamma.
    void DrawPreview(const FZvkWeaponPositions& Positions, bool bPlainColour)
    {
        Preferences.fov = 90.0f;
        Preferences.weaponPosition = Positions;
        ASSERT_TRUE(Preview->Update(200.0, 200.0, Preferences, 2, 3.2f, ++Clock));
        if (bPlainColour)
        {
            const auto Plain = hv::MaterialInstanceDynamic::Create(hv::LoadAsset<hv::MaterialInterface>("/Game/Materials/M_Unlit.M_Unlit"), nullptr);
            Plain->SetVectorParameterValue("Color", {1.0f, 0.0f, 1.0f, 1.0f});
            for (int32_t Slot = 0; Slot < 7; ++Slot)
                Preview->GetModelMesh()->SetMaterial(Slot, Plain);
        }
        const hv::PostProcessComponent* Volume = nullptr;
        Preview->GetCapture()->CaptureScene();
        Renderer->DrawSceneCaptures(hv::SceneViewFamily{}, hv::GatherWorldScene(*Preview->GetWorld(), Volume));
        ASSERT_TRUE(Renderer->ReadRenderTarget(*Preview->GetRenderTarget(), Colours));
        ASSERT_EQ(Colours.size(), static_cast<size_t>(TargetSide * TargetSide));
    }

    // A model point as the rocket launcher's rest pose places it: offset
    // (20, 12, -16) plus the weapon position, rotation (3, -5, -5), seen
    // from the capture at the origin looking along +x through the race's
    // first-person field of view of 80 degrees, whatever the player's own.
    static std::array<int32_t, 2> Seen(const hv::Vector3& ModelPoint, const hv::Vector3& WeaponPosition)
    {
        const hv::Transform Pose(hv::Vector3{20, 12, -16} + WeaponPosition, {3, -5, -5});
        const hv::Vector3 P = Pose.TransformPosition(ModelPoint);
        const double Half = TargetSide / 2.0;
        const double Focal = Half / std::tan(40.0 * std::numbers::pi / 180.0);
        return {static_cast<int32_t>(std::floor(Half + P.Y / P.X * Focal)), static_cast<int32_t>(std::floor(Half - P.Z / P.X * Focal))};
    }

    const hv::LinearColor& ColourAt(const std::array<int32_t, 2>& Pixel) const
    {
        return Colours[static_cast<size_t>(Pixel[1]) * TargetSide + static_cast<size_t>(Pixel[0])];
    }

    bool IsPlain(const std::array<int32_t, 2>& Pixel) const
    {
        const hv::LinearColor& C = ColourAt(Pixel);
        return C.R > 0.98f && C.G < 0.02f && C.B > 0.98f;
    }

    // The background's light (0.025, 0.038, 0.052) after the gamma of 2.2,
    // which no bloom reaches.
    bool IsBackground(const std::array<int32_t, 2>& Pixel) const
    {
        const hv::LinearColor& C = ColourAt(Pixel);
        return std::abs(C.R - 0.18698f) < 0.004f && std::abs(C.G - 0.22617f) < 0.004f && std::abs(C.B - 0.26083f) < 0.004f;
    }

    // The target as a PNG in the test's output folder.
    void SaveTarget(const std::string& Name) const
    {
        hv::Image Picture;
        Picture.Width = TargetSide;
        Picture.Height = TargetSide;
        for (const hv::LinearColor& C : Colours)
            for (const float Channel : {C.R, C.G, C.B, 1.0f})
                Picture.Rgba.push_back(static_cast<uint8_t>(std::lround(255.0f * std::clamp(Channel, 0.0f, 1.0f))));
        std::string Error;
        EXPECT_TRUE(hv::WritePngFile((std::filesystem::current_path() / (Name + ".png")).string(), Picture, Error)) << Error;
    }

    // The built-in launcher, not its trial model.
    FZvkTrialSwitchGuard BuiltInRocket{CVarZvkRocketTrial, 0};
    // Made once the game's content is found.
    std::unique_ptr<FZvkWeaponPositionPreviewScene> Preview;
    FZvkPreferences Preferences;
    std::vector<hv::LinearColor> Colours;
    double Clock = 0.0;
};
}

// The launcher's tubes run along its axis (x, 0, 1): the rear one of radius
// 6 from x 1 to 23, the front one of radius 5.5 from 32 to 64, so the axis
// points at x 12 and 48 are inside their silhouettes; the top left corner
// shows the preview's background.
TEST_F(FZvkWeaponPreviewPictureTest, ThePreviewShowsTheWeaponInItsPosition)
{
    FZvkWeaponPositions Positions;
    Positions.All = {0.0, 0.0, 3.0};
    DrawPreview(Positions, true);
    SaveTarget("weapon_preview_rocket_rest");
    const hv::Vector3 Rest{0.0, 0.0, 3.0};
    EXPECT_TRUE(IsPlain(Seen({12, 0, 1}, Rest))) << "the rear tube";
    EXPECT_TRUE(IsPlain(Seen({48, 0, 1}, Rest))) << "the front tube";
    EXPECT_TRUE(IsBackground({8, 8})) << "the background above the weapon";

    // The rocket slot's own offset, -35 across clamped to -20, moves the
    // weapon 20 units left without a rebuild.
    Positions.Overrides["rocket"] = {0.0, -35.0, 3.0};
    DrawPreview(Positions, true);
    SaveTarget("weapon_preview_rocket_moved");
    const hv::Vector3 Moved{0.0, -20.0, 3.0};
    EXPECT_TRUE(IsPlain(Seen({12, 0, 1}, Moved))) << "the rear tube moved";
    EXPECT_TRUE(IsPlain(Seen({48, 0, 1}, Moved))) << "the front tube moved";
    EXPECT_TRUE(IsBackground(Seen({12, 0, 1}, Rest))) << "where the rear tube was";
}

// With its own finishes and the scene's lights, for a person to look at:
// the body covers the background where the tubes are.
TEST_F(FZvkWeaponPreviewPictureTest, TheFinishedWeaponIsLitOverTheBackground)
{
    DrawPreview({}, false);
    SaveTarget("weapon_preview_rocket_finished");
    EXPECT_FALSE(IsBackground(Seen({12, 0, 1}, {})));
    EXPECT_FALSE(IsBackground(Seen({48, 0, 1}, {})));
    EXPECT_TRUE(IsBackground({8, 8}));
}

// The studio round the weapon is the city's studio cubemap, read without a
// problem.
TEST_F(FZvkWeaponPreviewPictureTest, TheSkyLightIsTheCitysStudio)
{
    const hv::SkyLightComponent* Sky = nullptr;
    for (const hv::Actor* Each : Preview->GetWorld()->GetActors())
        for (const hv::ActorComponent* Part : Each->GetComponents())
            if (const auto* Found = dynamic_cast<const hv::SkyLightComponent*>(Part))
                Sky = Found;
    ASSERT_NE(Sky, nullptr);
    ASSERT_NE(Sky->Cubemap, nullptr);
    EXPECT_EQ(Sky->Cubemap->GetPath(), "/Game/Materials/City/Textures/T_CityStudio.T_CityStudio");
    DrawPreview({}, false);
    for (const std::string& Problem : Renderer->GetProblems())
        EXPECT_EQ(Problem.find("cubemap"), std::string::npos) << Problem;
}
