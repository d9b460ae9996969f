/*
 * Checks that the city theme sets the world's fog, lights, sky and post-process to the palette's
 * values, and that removing it brings the former look back. The fixture reduces the running game
 * to a snapshot of plain values, and the tests judge the look by comparing or searching such
 * snapshots. One test applies and restores the theme by hand on a plain course, once per palette.
 * The other lets the load of a city course bring the theme and a rebuild without a course take it
 * away. Both depend on stepping a frame before reading, since part of the look comes from the
 * renderer's last frame.
 */
#include "ZvkPawnTestFixture.h"

#include "Game/Level/Public/ZvkCityBackdrop.h"
#include "Game/Level/Public/ZvkLevel.h"
#include "Platform/Public/World/ZvkNullRenderer.h"

#include <string>
#include <tuple>
#include <vector>

namespace
{
// Everything of the world's look that the theme may touch, as plain values.
struct FLookSnapshot
{
    // Density, height falloff, start distance, maximum opacity, then the red, green and blue of
    // the inscattering colour; its alpha isn't kept.
    std::vector<std::tuple<float, float, float, float, float, float, float>> Fogs;
    // Name, whether it renders, intensity, then red, green and blue. The entries keep the order of
    // the walk over the actors, so two lights changing places makes snapshots differ too.
    std::vector<std::tuple<std::string, bool, float, float, float, float>> Lights;
    // Names only: a volume that stays but changes its settings shows up just through the frame's
    // post-process below.
    std::vector<std::string> PostProcessVolumes;
    hv::PostProcessSettings FramePostProcess;
    // Compared by pointer, so a restore must put back the very same material object, not an equal
    // copy. Holding it here also keeps that object alive while the theme's material is in its
    // place.
    std::shared_ptr<hv::MaterialInterface> SkyMaterial;
    size_t FrameLights = 0;

    // The floats are compared exactly, without a tolerance, so a restore has to put saved values
    // back rather than compute them again. Of the frame's post-process just the five fields that
    // the theme test also checks are compared; a further themed field must be added here to be
    // covered.
    friend bool operator==(const FLookSnapshot& A, const FLookSnapshot& B)
    {
        return A.Fogs == B.Fogs && A.Lights == B.Lights && A.PostProcessVolumes == B.PostProcessVolumes &&
               A.FramePostProcess.BloomIntensity == B.FramePostProcess.BloomIntensity &&
               A.FramePostProcess.BloomThreshold == B.FramePostProcess.BloomThreshold &&
               A.FramePostProcess.VignetteIntensity == B.FramePostProcess.VignetteIntensity &&
               A.FramePostProcess.AmbientOcclusionIntensity == B.FramePostProcess.AmbientOcclusionIntensity &&
               A.FramePostProcess.AmbientOcclusionRadius == B.FramePostProcess.AmbientOcclusionRadius && A.SkyMaterial == B.SkyMaterial &&
               A.FrameLights == B.FrameLights;
    }
};

// Builds the map text of a floor with a player start, a start trigger and a row of checkpoints.
// The city flag changes two things together: the worldspawn's style key and the floor's shader.
std::string CourseWithCheckpoints(int Checkpoints, bool bCity)
{
    std::string Text = ZvkTestEntity(bCity ? std::vector<std::pair<std::string, std::string>>{{"classname", "worldspawn"}, {"visual_style", "city"}}
                                           : std::vector<std::pair<std::string, std::string>>{{"classname", "worldspawn"}},
                                     ZvkTestBox(-512, -512, -16, 4096, 512, 0, bCity ? "city/floor" : "hv_base/floor_grey"));
    Text += ZvkTestEntity({{"classname", "info_player_start"}, {"origin", "0 0 32"}});
    Text += ZvkTestEntity({{"classname", "trigger_start"}}, ZvkTestBox(-64, -64, 0, 64, 64, 128, "common/trigger"));
    // The boxes are 64 wide and begin 160 apart: the first spans x 128 to 192, the twentieth 3168
    // to 3232. The floor ends at 4096, so up to 25 checkpoints stand wholly over it.
    for (int Index = 0; Index < Checkpoints; ++Index)
        Text += ZvkTestEntity({{"classname", "trigger_checkpoint"}, {"count", std::to_string(Index)}},
                              ZvkTestBox(128 + Index * 160, -64, 0, 192 + Index * 160, 64, 128, "common/trigger"));
    return Text;
}

class FZvkCityLookTest : public FZvkGameTest
{
protected:
    // Steps one frame before reading, because the post-process and the light count come from the
    // renderer's last frame and would otherwise still show the state before the latest change.
    FLookSnapshot Snapshot()
    {
        Game->Step(1, 0.01f);
        FLookSnapshot Taken;
        // Walks the actors of the whole world and not just the level, so a fog or light left
        // behind on some other actor is found as well.
        for (hv::Actor* Each : Game->GetWorld()->GetActors())
            for (hv::ActorComponent* Component : Each->GetComponents())
            {
                if (auto* Fog = dynamic_cast<hv::ExponentialHeightFogComponent*>(Component))
                    Taken.Fogs.emplace_back(Fog->FogDensity, Fog->FogHeightFalloff, Fog->StartDistance, Fog->FogMaxOpacity,
                                            Fog->FogInscatteringColor.R, Fog->FogInscatteringColor.G, Fog->FogInscatteringColor.B);
                if (auto* Light = dynamic_cast<hv::LightComponentBase*>(Component))
                    Taken.Lights.emplace_back(Light->GetName(), Light->ShouldRender(), Light->Intensity, Light->LightColor.R,
                                              Light->LightColor.G, Light->LightColor.B);
                if (auto* Volume = dynamic_cast<hv::PostProcessComponent*>(Component))
                    Taken.PostProcessVolumes.push_back(Volume->GetName());
            }
        Taken.FramePostProcess = Game->GetRenderer().GetLastFamily().PostProcess;
        Taken.FrameLights = Game->GetRenderer().GetLastScene().Lights.size();
        Taken.SkyMaterial = Level->Sky.Sky->GetMaterial(0);
        return Taken;
    }

    FZvkTestFolder Courses;
};

// Each built-in palette themes the world's fog (density, colour, falloff
// 0.001, start 2400), its sky, its lights (the city's
// sun of 2.1, its sky light of the palette's strength, one light per timer
// volume) and the frame's post-process (the palette's bloom, threshold
// 0.8, vignette 0.05); restoring leaves every one exactly as it was.
TEST_F(FZvkCityLookTest, EachPaletteAppliedAndRestoredLeavesTheWorldAsBefore)
{
    // The course has no city style, so the theme comes from the explicit calls in the loop and the
    // first snapshot shows the level's own look.
    ZvkTestWriteFile(Courses / "plain.map", CourseWithCheckpoints(2, false));
    StartGame(ZvkStartupMapJson(Courses / "plain.map"));
    ASSERT_NE(Level->LoadedCourse.world, nullptr) << Level->GetLoadError();
    // The values are far from the theme's (falloff 0.4 against 0.001, start 12 against 2400,
    // opacity 0.9 against 0.58), so both a theme that isn't applied and one that isn't undone show
    // up.
    auto* WorldFog = Pawn->NewComponent<hv::ExponentialHeightFogComponent>("WorldFog");
    WorldFog->FogDensity = 0.03f;
    WorldFog->FogHeightFalloff = 0.4f;
    WorldFog->StartDistance = 12.0f;
    WorldFog->FogMaxOpacity = 0.9f;
    WorldFog->FogInscatteringColor = {0.1f, 0.2f, 0.3f, 1.0f};
    WorldFog->RegisterComponent();
    // Set to static before the first theme, so that the change to movable and the way back can
    // both be seen.
    Level->Sky.Sky->SetMobility(hv::ComponentMobility::Static);
    const FLookSnapshot Before = Snapshot();
    ASSERT_EQ(Before.Fogs.size(), 1u);

    // The palettes run one after another in the same world against a single snapshot taken before
    // the loop, so anything one round leaves behind fails that round's comparison.
    for (const char* Key : {"vector", "aperture", "slipstream", "kestrel_run", "halcyon", "driftgate", "monsoon_mile", "cinderpath",
                            "quartz_ladder", "undercurrent", "skysplice", "longwake", "ferrous", "boomway", "arcwell"})
    {
        SCOPED_TRACE(Key);
        const FZvkCityPalette* Palette = ZvkFindCityPalette(Key);
        ASSERT_NE(Palette, nullptr);
        Level->CityPalette = *Palette;
        // The palette has to be in place before this call, and the step after it draws the frame
        // from which the post-process and the lights are read.
        Level->ApplyCityTheme();
        Game->Step(1, 0.01f);

        EXPECT_FLOAT_EQ(WorldFog->FogDensity, Palette->Numbers[8]);
        EXPECT_FLOAT_EQ(WorldFog->FogHeightFalloff, 0.001f);
        EXPECT_FLOAT_EQ(WorldFog->StartDistance, 2400.0f);
        EXPECT_FLOAT_EQ(WorldFog->FogMaxOpacity, 0.58f);
        EXPECT_EQ(WorldFog->FogInscatteringColor, (hv::LinearColor{Palette->Colors[10].R, Palette->Colors[10].G, Palette->Colors[10].B, Palette->Colors[10].A}));

        const hv::SceneViewFamily& Family = Game->GetRenderer().GetLastFamily();
        EXPECT_FLOAT_EQ(Family.PostProcess.BloomIntensity, Palette->Numbers[7]);
        EXPECT_FLOAT_EQ(Family.PostProcess.BloomThreshold, 0.8f);
        EXPECT_FLOAT_EQ(Family.PostProcess.VignetteIntensity, 0.05f);
        EXPECT_FLOAT_EQ(Family.PostProcess.AmbientOcclusionIntensity, 0.45f);
        EXPECT_FLOAT_EQ(Family.PostProcess.AmbientOcclusionRadius, 85.0f);

        // The city's sun, sky light and the start's and two checkpoints' lights.
        std::vector<std::string> Drawn;
        // Comparing the whole list of names checks order and number as well: sun, sky light and
        // three volume lights, with nothing else drawn.
        for (const hv::SceneLight& Light : Game->GetRenderer().GetLastScene().Lights)
            Drawn.push_back(Light.ComponentName);
        EXPECT_EQ(Drawn, (std::vector<std::string>{"CitySun", "CitySkyLight", "CityVolumeLight", "CityVolumeLight", "CityVolumeLight"}))
            << "the level's own sun and sky light give way";
        // Index 0 is the sun, 1 the sky light, and the volume lights follow with the start's
        // first. The assertion stops the test before the indexing below could run past the end.
        ASSERT_EQ(Level->CityLook.CityLights.size(), 5u);
        // The sun of 2.1 (engine units, Lambert's albedo / pi) in ours.
        EXPECT_FLOAT_EQ(Level->CityLook.CityLights[0]->Intensity, 2.1f / 3.14159265f);
        EXPECT_EQ(Level->CityLook.CityLights[0]->LightColor, (hv::LinearColor{0.76f, 0.86f, 1.0f, 1.0f}));
        EXPECT_FLOAT_EQ(Level->CityLook.CityLights[1]->Intensity, Palette->Numbers[13]);
        // The start volume (-64..64, z 0..128) has its light 150 above its
        // floor, over its middle.
        EXPECT_EQ(Level->CityLook.CityLights[2]->GetComponentLocation(), (hv::Vector3{0.0, 0.0, 150.0}));
        // The list holds lights by their common base, so the cast is needed to reach the falloff
        // and source fields of a point light.
        const auto* Volume = dynamic_cast<const hv::PointLightComponent*>(Level->CityLook.CityLights[2]);
        ASSERT_NE(Volume, nullptr);
        EXPECT_FALSE(Volume->bUseInverseSquaredFalloff);
        EXPECT_FLOAT_EQ(Volume->LightFalloffExponent, 3.0f);
        EXPECT_FLOAT_EQ(Volume->SourceLength, 100.0f);
        EXPECT_FLOAT_EQ(Volume->AttenuationRadius, 850.0f);
        EXPECT_FLOAT_EQ(Volume->SourceRadius, 12.0f);
        EXPECT_FLOAT_EQ(Volume->SoftSourceRadius, 24.0f);
        EXPECT_FLOAT_EQ(Volume->VolumetricScatteringIntensity, 0.2f);

        auto Sky = std::dynamic_pointer_cast<hv::MaterialInstanceDynamic>(Level->Sky.Sky->GetMaterial(0));
        ASSERT_NE(Sky, nullptr);
        EXPECT_EQ(Sky->GetName(), "M_NeonSkyCity_Theme");
        hv::LinearColor Horizon;
        ASSERT_TRUE(Sky->GetVectorParameterValue("SkyHorizonColor", Horizon));
        EXPECT_EQ(Horizon, (hv::LinearColor{Palette->Colors[8].R, Palette->Colors[8].G, Palette->Colors[8].B, Palette->Colors[8].A}));
        EXPECT_TRUE(Level->Sky.Sky->IsMovable()) << "the themed sky is made movable";
        for (const hv::LightComponentBase* Light : Level->CityLook.CityLights)
            EXPECT_TRUE(Light->IsMovable()) << Light->GetName();

        // The snapshot steps a frame itself, so the restored look has been drawn before it is
        // compared. Mobility isn't part of the snapshot, hence its own check afterwards.
        Level->RestoreCityTheme();
        EXPECT_TRUE(Snapshot() == Before) << "fog, lights, sky and post-process as before";
        EXPECT_EQ(Level->Sky.Sky->GetMobility(), hv::ComponentMobility::Static) << "the sky's own mobility comes back";
    }
}

// Twenty checkpoints and a start: lights go to the first twelve volumes,
// fourteen theme lights in all. Without a fog of its own the world gets the
// city's, which goes again with the course.
TEST_F(FZvkCityLookTest, ACityCourseBringsAtMostFourteenLightsAndItsOwnFog)
{
    ZvkTestWriteFile(Courses / "long.map", CourseWithCheckpoints(20, true));
    StartGame(ZvkStartupMapJson(Courses / "long.map"));
    ASSERT_NE(Level->LoadedCourse.world, nullptr) << Level->GetLoadError();
    ASSERT_TRUE(Level->bCityStyle);
    EXPECT_EQ(Level->CityLook.CityLights.size(), ZvkMostCityThemeLights);
    ASSERT_NE(Level->CityLook.CityFog, nullptr);
    EXPECT_FLOAT_EQ(Level->CityLook.CityFog->StartDistance, 2400.0f);
    ASSERT_NE(Level->CityBackdrop, nullptr);
    EXPECT_GT(Level->CityBackdrop->GetTowerCount(), 0);

    // No file of this name is written, so the rebuild ends without a course and has to take the
    // old one's theme and backdrop away.
    Level->MapFile = Courses / "missing.map";
    Level->RebuildFromMap();
    const FLookSnapshot After = Snapshot();
    EXPECT_TRUE(After.Fogs.empty()) << "the city's fog went with it";
    EXPECT_TRUE(After.PostProcessVolumes.empty());
    // A search from the end limited to position 0 tests the prefix alone: "CitySun" would give 0
    // and fail, while a name with "City" further in passes.
    for (const auto& Light : After.Lights)
        EXPECT_EQ(std::get<0>(Light).rfind("City", 0), std::string::npos) << std::get<0>(Light);
    EXPECT_EQ(Level->CityBackdrop, nullptr);
    // An actor marked for destruction may still be listed, so either an empty list or a marked
    // first entry will do.
    EXPECT_TRUE(Game->GetWorld()->GetActorsOf<AZvkCityBackdrop>().empty() ||
                Game->GetWorld()->GetActorsOf<AZvkCityBackdrop>().front()->IsActorBeingDestroyed());
}
}
