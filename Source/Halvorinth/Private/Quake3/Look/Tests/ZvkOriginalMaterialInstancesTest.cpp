/*
 * Checks how a manifest of original materials becomes shared material instances, along with the
 * records that later animate frames and swap lightmaps. The fixture first processes the class
 * records, sets the project directory and fills the manifest with one-pixel images. Each test then
 * lists its materials and calls Make, which builds the textures and fills Set or reports an error.
 * One test reads back sharing, parent masters, parameters and records; the other expects an exact
 * sentence and a set without materials. The asset registry and command line are shared by the
 * process, so they are reset around each test.
 */
#include "Game/Quake3/Look/ZvkOriginalMaterialInstances.h"

#include "Platform/Public/Objects/ZvkClassRegistry.h"
#include "Platform/Public/Services/ZvkCommandLine.h"
#include "Platform/Public/World/ZvkAssets.h"
#include "ZvkGameTestPaths.h"

#include <gtest/gtest.h>

namespace
{
// The pixel is the same opaque white for each image; only the flags tell a lighting or direction
// image from a plain one, and the refusals below turn on those flags.
FZvkOriginalTexture Image(bool bLighting = false, bool bDirection = false)
{
    FZvkOriginalTexture Texture;
    Texture.Pixels = {1, 1, {255, 255, 255, 255}};
    Texture.Lighting = bLighting;
    Texture.Direction = bDirection;
    return Texture;
}

// Builds a material with a single stage, however many passes it has. TcGen goes into the first
// component of A, where 1 selects lightmap coordinates and the default 0 does not. Two or more
// images make an animation; with one image the frequency of 2 leaves no animation record.
FZvkOriginalMaterial Material(std::string Name, std::vector<EZvkOriginalPass> Passes, std::vector<std::string> Images, float TcGen = 0.0f)
{
    FZvkOriginalMaterial Made;
    Made.Name = std::move(Name);
    Made.Passes = std::move(Passes);
    FZvkOriginalStage Stage;
    Stage.Textures = std::move(Images);
    Stage.A = {TcGen, 0, 0, 0};
    Stage.AnimFrequency = 2.0f;
    Made.Stages = {Stage};
    return Made;
}

std::string ParentName(const std::shared_ptr<hv::MaterialInstanceDynamic>& Instance)
{
    return Instance->GetParent()->GetPath();
}

class FZvkOriginalMaterialInstancesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string Error;
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on
        // unregistered classes.
        ASSERT_TRUE(hv::ClassRegistry::Get().ProcessRecords(Error)) << Error;
        hv::FZvkCommandLine::SetArguments({std::string("-ZvkProjectDir=") + ZVK_SOURCE_ROOT});
        hv::AssetRegistry::Get().Reset();
        Manifest.Textures.emplace("$white", Image());
        Manifest.Textures.emplace("base", Image());
        Manifest.Textures.emplace("base2", Image());
        Manifest.Textures.emplace("light", Image(true));
        Manifest.Textures.emplace("dir", Image(false, true));
    }
    void TearDown() override
    {
        hv::AssetRegistry::Get().Reset();
        hv::FZvkCommandLine::SetArguments({});
    }

    // The textures are made anew from the manifest on each call, while Set is the same object
    // throughout a test.
    bool Make(std::string& OutError) { return ZvkMakeOriginalMaterialInstances(Manifest, ZvkMakeOriginalTextures(Manifest), Set, OutError); }

    FZvkOriginalManifest Manifest;
    FZvkOriginalMaterialSet Set;
};
}

// Materials alike but for their name share instances; each pass gets its
// master, two-sided where asked except for the sky; frames and lightmap
// stages leave their records.
TEST_F(FZvkOriginalMaterialInstancesTest, MastersPerPassSharedByKey)
{
    using P = EZvkOriginalPass;
    FZvkOriginalMaterial Twin = Material("twin", {P::Opaque}, {"base"});
    // The twin differs from the first material in this vector alone, apart from its name, which
    // does not count towards sharing.
    Twin.Stages[0].B = {1, 0, 0, 0};
    FZvkOriginalMaterial TwoPass = Material("twopass", {P::Multiply, P::Add}, {"base"});
    TwoPass.TwoSided = true;
    FZvkOriginalMaterial Sky = Material("sky", {P::Sky}, {"base"});
    Sky.TwoSided = true;
    Sky.Sky = true;
    // The order here gives the indices into InstancesOf used below: 0 first, 1 second, 2 twopass,
    // 3 sky, 4 frames, 5 lightmap, 6 twin.
    Manifest.Materials = {Material("first", {P::Opaque}, {"base"}), Material("second", {P::Opaque}, {"base"}), TwoPass, Sky,
                          Material("frames", {P::Add}, {"base", "base2"}), Material("lightmap", {P::Opaque}, {"light"}, 1.0f), Twin};
    std::string Error;
    ASSERT_TRUE(Make(Error)) << Error;
    // first 1, second none (shared), twopass 2, sky, frames, lightmap and twin 1 each.
    EXPECT_EQ(Set.Materials.size(), 7u) << "first and second share";
    // This list has an entry for each material, shared or not, whereas Set.Materials counts
    // distinct instances: 1 + 0 + 2 + 1 + 1 + 1 + 1. Both come to 7 here for different reasons.
    ASSERT_EQ(Set.InstancesOf.size(), 7u);
    EXPECT_EQ(Set.InstancesOf[0], Set.InstancesOf[1]);
    EXPECT_NE(Set.InstancesOf[0], Set.InstancesOf[6]) << "a different stage vector makes a different key";
    // An object path repeats the asset's name after the dot, as in M_OriginalSky.M_OriginalSky.
    const auto Master = [](const char* Name) { return std::string("/Game/Materials/Original/") + Name + "." + Name; };
    EXPECT_EQ(ParentName(Set.InstancesOf[0][0]), Master("M_OriginalStack"));
    ASSERT_EQ(Set.InstancesOf[2].size(), 2u);
    EXPECT_EQ(ParentName(Set.InstancesOf[2][0]), Master("M_OriginalMultiplyTwoSided"));
    EXPECT_EQ(ParentName(Set.InstancesOf[2][1]), Master("M_OriginalAddTwoSided"));
    EXPECT_EQ(ParentName(Set.InstancesOf[3][0]), Master("M_OriginalSky"));
    hv::LinearColor Value;
    ASSERT_TRUE(Set.InstancesOf[3][0]->GetVectorParameterValue("Sky", Value));
    EXPECT_EQ(Value, (hv::LinearColor{0, 128, 0, 0})) << "no far box: not a box, the cloud height";
    ASSERT_TRUE(Set.InstancesOf[2][1]->GetVectorParameterValue("Global", Value));
    EXPECT_EQ(Value, (hv::LinearColor{1, 2, 0, 0})) << "one stage, the add code";
    ASSERT_EQ(Set.TextureAnimations.size(), 1u);
    // The record refers to its instance weakly, so it must be locked before comparing, and the
    // record alone does not keep the instance alive.
    EXPECT_EQ(Set.TextureAnimations[0].MaterialInstance.lock(), Set.InstancesOf[4][0]);
    EXPECT_EQ(Set.TextureAnimations[0].Frames.size(), 2u);
    EXPECT_EQ(Set.TextureAnimations[0].Parameter, "Stage0Texture");
    ASSERT_EQ(Set.LightingBindings.size(), 1u);
    EXPECT_EQ(Set.LightingBindings[0].MaterialInstance.lock(), Set.InstancesOf[5][0]);
    EXPECT_EQ(Set.LightingBindings[0].VectorParameter, "Stage0A");
    // Make keeps no textures of its own after the call, so a live reference here shows that the
    // lightmap is still owned elsewhere.
    EXPECT_FALSE(Set.LightingBindings[0].LightingTexture.expired());
}

// Each refused image use stops the load with its sentence and fills nothing.
TEST_F(FZvkOriginalMaterialInstancesTest, WrongImagesAreRefusedWithTheirSentence)
{
    using P = EZvkOriginalPass;
    FZvkOriginalMaterial Deluxe = Material("deluxe", {P::Opaque}, {"base"});
    Deluxe.HasXonoticRecipe = true;
    // The image exists but is not a direction image, so this case tests the wrong role and not the
    // absence.
    Deluxe.DeluxeImage = "base";
    FZvkOriginalMaterial Atlas = Material("atlas", {P::Opaque}, {"base"});
    Atlas.Stages[0].Atlas = {0.5f, 0.5f, 0, 0};
    FZvkOriginalMaterial FarBox = Material("farbox", {P::Sky}, {"base"});
    FarBox.FarBox = {"light"};
    struct Case
    {
        FZvkOriginalMaterial Refused;
        const char* Sentence;
    } Cases[] = {
        {Material("lit", {P::Opaque}, {"light"}, 0.0f), "Original lighting image used without lightmap coordinates: lit"},
        {Material("absent", {P::Opaque}, {"nowhere"}), "Original stage references an absent or direction texture: absent"},
        {Material("direction", {P::Opaque}, {"dir"}), "Original stage references an absent or direction texture: direction"},
        {Deluxe, "Xonotic companion references an absent/wrong-role image: deluxe"},
        {Atlas, "Original atlas coordinates require a lighting texture: atlas"},
        {FarBox, "Original sky far box references an absent or lighting texture: farbox"},
    };
    for (const Case& Each : Cases)
    {
        // A valid material stands before the refused one, so the empty set below shows that
        // nothing made for the earlier material is left behind.
        Manifest.Materials = {Material("fine", {P::Opaque}, {"base"}), Each.Refused};
        std::string Error;
        EXPECT_FALSE(Make(Error)) << Each.Sentence;
        EXPECT_EQ(Error, Each.Sentence);
        EXPECT_TRUE(Set.Materials.empty()) << Each.Sentence;
    }
}
