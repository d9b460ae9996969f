/*
 * Runs the game on its default course and reads back what the level's section materials hold. The
 * first test looks up the material paths, then rebuilds the instances without a mirror texture and
 * inspects their parameters. The second binds a texture and watches which setter calls reach the
 * instances.
 */
#include "ZvkPawnTestFixture.h"

namespace
{
class FZvkLevelMaterialsTest : public FZvkGameTest
{
};

TEST_F(FZvkLevelMaterialsTest, TheBundledCourseWearsItsOwnMaterialsAndInstances)
{
    StartGame();
    ASSERT_NE(Level->LoadedCourse.world, nullptr) << Level->GetLoadError();
    std::map<std::string, int> Paths;
    // Sections without a material are skipped, and the map counts how many sections share a path.
    // The lookup below therefore asks whether a path occurs at all, not how often.
    for (int32_t Index = 0; Index < Level->Mesh->GetNumSections(); ++Index)
        if (const std::shared_ptr<hv::MaterialInterface> Material = Level->Mesh->GetMaterial(Index))
            ++Paths[Material->GetPath()];
    for (const char* Wanted : {"/Game/Materials/MI_hv_base_floor_grey.MI_hv_base_floor_grey", "/Game/Materials/MI_hv_base_wall_blue.MI_hv_base_wall_blue",
                               "/Game/Materials/MI_edge.MI_edge", "/Game/Materials/MI_gate_checkpoint.MI_gate_checkpoint",
                               "/Game/Materials/MI_frame_start.MI_frame_start", "/Game/Materials/MI_frame_finish.MI_frame_finish"})
        EXPECT_EQ(Paths.count(Wanted), 1u) << Wanted;
    EXPECT_EQ(Level->SectionMids.size(), static_cast<size_t>(Level->Mesh->GetNumSections())) << "every section has a material";

    // Before the mirror's render target: "ReflStrength" 1 on a non-city
    // course, but neither "ReflectionRT" nor "PlaneZ".
    Level->ReflectionRT.reset();
    // The rebuild makes the instances read the cleared render target; those made at load time
    // could still carry the mirror's values.
    Level->RebuildSectionMaterials();
    for (const auto& Instance : Level->SectionMids)
    {
        float Value = 0.0f;
        EXPECT_TRUE(Instance->GetScalarParameterValue("ReflStrength", Value));
        EXPECT_EQ(Value, 1.0f);
        EXPECT_FALSE(Instance->GetScalarParameterValue("PlaneZ", Value));
        // Palette entry 0 as the library gives it.
        float Color[3];
        float Intensity = 0.0f;
        // The expected colour and intensity come from the same library call that defines the
        // palette, so exact comparison works and a palette change needs no edit here.
        zvk_palette_color(0, Color, &Intensity);
        hv::LinearColor Palette;
        EXPECT_TRUE(Instance->GetVectorParameterValue("PaletteColor", Palette));
        EXPECT_EQ(Palette.R, Color[0]);
        EXPECT_TRUE(Instance->GetScalarParameterValue("PaletteAmount", Value));
        EXPECT_EQ(Value, Intensity);
    }
}

TEST_F(FZvkLevelMaterialsTest, ThePlaneHeightIsWrittenOnlyWhenItChanges)
{
    StartGame();
    auto Target = std::make_shared<hv::TextureRenderTarget2D>();
    // The texture is bound first because, as the test above shows, instances rebuilt without one
    // have no "PlaneZ" at all.
    Level->SetReflectionTexture(Target);
    ASSERT_FALSE(Level->SectionMids.empty());
    // A write the level does not make would leave this marker in place.
    Level->SectionMids.front()->SetScalarParameterValue("PlaneZ", -7.0f);
    // Passes the height the level already holds. Had the setter written it again, the marker -7
    // would be gone.
    Level->SetReflectionPlaneZ(Level->ReflectionPlaneZ);
    float Value = 0.0f;
    ASSERT_TRUE(Level->SectionMids.front()->GetScalarParameterValue("PlaneZ", Value));
    EXPECT_EQ(Value, -7.0f) << "the same height touches nothing";
    Level->SetReflectionPlaneZ(42.0f);
    // A changed height must reach every instance, including the first, where 42 now replaces the
    // marker. The texture has to remain bound after that write.
    for (const auto& Instance : Level->SectionMids)
    {
        ASSERT_TRUE(Instance->GetScalarParameterValue("PlaneZ", Value));
        EXPECT_EQ(Value, 42.0f);
        std::shared_ptr<hv::Texture> Bound;
        EXPECT_TRUE(Instance->GetTextureParameterValue("ReflectionRT", Bound));
        EXPECT_EQ(Bound, Target);
    }
    Level->SetReflectionStrength(0.5f);
    ASSERT_TRUE(Level->SectionMids.back()->GetScalarParameterValue("ReflStrength", Value));
    EXPECT_EQ(Value, 0.5f) << "times 1 off the city";
}
}
