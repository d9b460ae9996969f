/*
 * Compares the rocket launcher as the game's first-person view draws it with the same launcher in
 * the weapon position preview. Both meshes are painted flat magenta, each picture is reduced to a
 * mask of its magenta pixels, and the two masks must agree to within one pixel. Both sides take
 * the field of view and the weapon position from the local profile, so a mismatch points to how
 * one of them poses or projects the weapon.
 */
#include "ZvkScenePictureFixture.h"

#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Weapons/Preview/ZvkWeaponPositionPreviewScene.h"
#include "Game/Weapons/Public/Tests/ZvkTrialSwitchGuard.h"
#include "Game/Weapons/Public/ZvkGameWeapons.h"
#include "Game/Weapons/Public/ZvkWeaponView.h"
#include "Platform/Public/World/ZvkPostProcessComponent.h"
#include "Platform/Public/World/ZvkViewport.h"

#include <vector>

namespace
{
constexpr int32_t RocketSlot = 2;

// Unlit, so the lights of the two scenes cannot shade the launcher differently and a simple
// threshold finds it in both pictures.
std::shared_ptr<hv::MaterialInstanceDynamic> PlainMagenta()
{
    const auto Plain = hv::MaterialInstanceDynamic::Create(hv::LoadAsset<hv::MaterialInterface>("/Game/Materials/M_Unlit.M_Unlit"), nullptr);
    Plain->SetVectorParameterValue("Color", {1.0f, 0.0f, 1.0f, 1.0f});
    return Plain;
}

// Reads the section count at the time of the call, so the mesh must already be built; on an empty
// mesh it paints nothing.
void PaintPlain(hv::ProceduralMeshComponent& Mesh)
{
    const auto Plain = PlainMagenta();
    for (int32_t Slot = 0; Slot < Mesh.GetNumSections(); ++Slot)
        Mesh.SetMaterial(Slot, Plain);
}

// Which pixels of a square picture show the plain weapon.
using FSilhouette = std::vector<bool>;

// The game holding the rocket launcher with a weapon position of its own,
// raised in full and standing still, so that its viewmodel rests.
class FZvkWeaponPreviewRaceMatchTest : public FZvkScenePictureTest
{
protected:
    void StartScene() override
    {
        StartGame();
        LeaveMenu();
        FZvkPreferences Preferences = FZvkLocalProfile::Get().GetPreferences();
        Preferences.weaponPosition.All = {3.0, -4.0, 2.5};
        // Saved to the profile rather than kept here, because the test later hands the profile's
        // preferences to the preview.
        ASSERT_TRUE(FZvkLocalProfile::Get().Save(Preferences));
        ASSERT_TRUE(Pawn->ApplyLoadout(1, false));
        // 120 steps of 0.008 s are 0.96 s of game time, in which the launcher finishes its raise.
        Game->Step(120, 0.008f);
        ASSERT_TRUE(Pawn->GameWeapons());
    }

    FSilhouette RaceSilhouette()
    {
        FSilhouette Shown(static_cast<size_t>(Width) * static_cast<size_t>(Height));
        // Four bytes a pixel, of which the first three are tested. The limits leave room around
        // pure magenta (255, 0, 255).
        for (size_t Index = 0; Index < Shown.size(); ++Index)
            Shown[Index] = Pixels[4 * Index] > 200 && Pixels[4 * Index + 1] < 60 && Pixels[4 * Index + 2] > 200;
        return Shown;
    }

    FSilhouette PreviewSilhouette(FZvkWeaponPositionPreviewScene& Preview)
    {
        const hv::PostProcessComponent* Volume = nullptr;
        Preview.GetCapture()->CaptureScene();
        Renderer->DrawSceneCaptures(hv::SceneViewFamily{}, hv::GatherWorldScene(*Preview.GetWorld(), Volume));
        std::vector<hv::LinearColor> Colours;
        EXPECT_TRUE(Renderer->ReadRenderTarget(*Preview.GetRenderTarget(), Colours));
        FSilhouette Shown(Colours.size());
        // The same test on floats: 0.8 and 0.2 are 204 and 51 of 255, close to the byte limits
        // used for the race.
        for (size_t Index = 0; Index < Colours.size(); ++Index)
            Shown[Index] = Colours[Index].R > 0.8f && Colours[Index].G < 0.2f && Colours[Index].B > 0.8f;
        return Shown;
    }

    // Each pixel of one silhouette has one of the other within a pixel.
    static int32_t PixelsWithoutAMatch(const FSilhouette& From, const FSilhouette& To, int32_t Side)
    {
        // Counts in one direction only: an empty From gives 0 whatever To holds, so the test calls
        // it both ways.
        int32_t Unmatched = 0;
        for (int32_t Y = 0; Y < Side; ++Y)
            for (int32_t X = 0; X < Side; ++X)
            {
                if (!From[static_cast<size_t>(Y * Side + X)])
                    continue;
                bool bMatched = false;
                for (int32_t Dy = -1; Dy <= 1 && !bMatched; ++Dy)
                    for (int32_t Dx = -1; Dx <= 1 && !bMatched; ++Dx)
                    {
                        const int32_t Nx = X + Dx;
                        const int32_t Ny = Y + Dy;
                        // The bounds come first, since at X = 0 and Dx = -1 the index would
                        // otherwise fall in the row above or before the start.
                        bMatched = Nx >= 0 && Ny >= 0 && Nx < Side && Ny < Side && To[static_cast<size_t>(Ny * Side + Nx)];
                    }
                Unmatched += bMatched ? 0 : 1;
            }
        return Unmatched;
    }

    static int32_t Count(const FSilhouette& Shown) { return static_cast<int32_t>(std::count(Shown.begin(), Shown.end(), true)); }

    FZvkTrialSwitchGuard BuiltInRocket{CVarZvkRocketTrial, 0};
};
}

// The race's first-person view and the preview, both 256 pixels square, at
// the player's field of view and weapon position: the plain launcher
// covers the same pixels in both, to within a pixel.
TEST_F(FZvkWeaponPreviewRaceMatchTest, ThePreviewShowsTheWeaponWhereTheRaceDoes)
{
    DrawGameView();
    hv::ProceduralMeshComponent* Held = Pawn->GameWeapons()->GetView().GetViewmodel();
    ASSERT_NE(Held, nullptr);
    ASSERT_TRUE(Held->IsVisible());
    PaintPlain(*Held);
    // Drawn again so that the picture shows the paint, which went on after the first draw.
    DrawGameView();
    SavePicture("race_rocket_plain");
    ASSERT_EQ(Width, ZvkScenePictureSize);
    ASSERT_EQ(Height, ZvkScenePictureSize);
    const FSilhouette Race = RaceSilhouette();

    // A 100 x 100 preview draws into a 256 x 256 target.
    FZvkWeaponPositionPreviewScene Preview;
    ASSERT_TRUE(Preview.Update(100.0, 100.0, FZvkLocalProfile::Get().GetPreferences(), RocketSlot, 3.2f, 1.0));
    ASSERT_EQ(Preview.GetRenderTarget()->SizeX, ZvkScenePictureSize);
    ASSERT_EQ(Preview.GetModelKind(), 1);
    // Painted after Update, which builds the model's sections.
    PaintPlain(*Preview.GetModelMesh());
    const FSilhouette Previewed = PreviewSilhouette(Preview);

    // Two empty silhouettes would match perfectly, so this keeps the checks below from passing on
    // nothing. 2000 is about 3 percent of the 65536 pixels.
    EXPECT_GT(Count(Race), 2000) << "the launcher fills a good part of the race's view";
    EXPECT_EQ(PixelsWithoutAMatch(Race, Previewed, ZvkScenePictureSize), 0) << "race pixels the preview misses";
    EXPECT_EQ(PixelsWithoutAMatch(Previewed, Race, ZvkScenePictureSize), 0) << "preview pixels the race misses";
}
