/*
 * Builds a small map and a pak archive in memory, converts the map into a manifest and checks what
 * becomes of its sky surfaces. The map supplies shader names, the shader table supplies each
 * name's directives and stages, and the mounted archive decides which images exist. One sky has
 * its six box images and the other lacks one, so a single conversion covers both outcomes. The
 * archive has to be written and mounted before the conversion, which gets it and the shader table
 * through a source object holding pointers and references to them.
 */
#include "Game/Quake3/Content/Tests/ZvkContentTempFolder.h"
#include "Game/Quake3/Content/Tests/ZvkImageFixture.h"
#include "Game/Quake3/Content/Tests/ZvkZipFixture.h"
#include "Game/Quake3/Content/ZvkQ3Shaders.h"
#include "Game/Quake3/Public/ZvkPk3Archives.h"
#include "Game/Quake3/Public/ZvkQ3Bsp.h"
#include "Game/Quake3/Public/ZvkQ3BspManifest.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
// The pixel holds a zero byte, so the string is made from an iterator range: built from a bare
// character pointer it would end at that zero.
std::string OnePixelTga()
{
    FBytes Bytes = TgaHeader(2, 1, 1, 32, 8);
    Bytes.insert(Bytes.end(), {255, 128, 0, 255});
    return std::string(Bytes.begin(), Bytes.end());
}

// Three triangles, each of its own shader: a floor, and two skies.
FZvkQ3Bsp FloorAndTwoSkies()
{
    FZvkQ3Bsp Bsp;
    // The two sky entries carry the flag 0x4 and the floor does not.
    Bsp.Shaders = {{"textures/base/floor", 0, 1}, {"textures/skies/whole", 0x4, 1}, {"textures/skies/lacking", 0x4, 1}};
    for (int32_t Surface = 0; Surface < 3; ++Surface)
    {
        for (const auto& Corner : {std::array<float, 3>{0, 0, 0}, std::array<float, 3>{100, 0, 0}, std::array<float, 3>{0, 100, 0}})
        {
            FZvkQ3BspVertex Vertex;
            // Surfaces 0, 1 and 2 lie at heights 0, 50 and 100.
            Vertex.Position = {Corner[0], Corner[1], Corner[2] + 50.0f * Surface};
            Vertex.Normal = {0, 0, 1};
            Bsp.Vertices.push_back(Vertex);
        }
        // Indices count from a surface's first vertex, so all three surfaces share the one run 0,
        // 1, 2: surface 2 starts at vertex 6 and draws vertices 6, 7 and 8.
        Bsp.Surfaces.push_back({Surface, EZvkQ3SurfaceType::Planar, 3 * Surface, 3, 0, 3, -1, 0, 0});
    }
    Bsp.Indices = {0, 1, 2};
    return Bsp;
}
}

// A sky surface is drawn by a sky pass showing the far box its skyParms
// name: the six images env/whole_rt .. _dn in that order, clamped at their
// edges, under its cloud layers. A sky lacking one of its images has no far
// box.
TEST(FZvkQ3BspSkyTest, SkySurfacesShowTheFarBoxTheirSkyParmsName)
{
    FContentTempFolder Folder;
    std::vector<FZipFixtureEntry> Images;
    const char* const Suffixes[] = {"_rt", "_bk", "_lf", "_ft", "_up", "_dn"};
    for (const char* Suffix : Suffixes)
    {
        Images.push_back({std::string("env/whole") + Suffix + ".tga", OnePixelTga(), 0});
        // The second sky gets five of its six images, which is enough to lose the whole box.
        if (std::string(Suffix) != "_up")
            Images.push_back({std::string("env/lacking") + Suffix + ".tga", OnePixelTga(), 0});
    }
    Images.push_back({"textures/skies/clouds.tga", OnePixelTga(), 0});
    BuildZipFixture(Images).Write(Folder.Sub("q3/baseq3/pak0.pk3"));
    FZvkPk3Archives Archives;
    std::string Error;
    ASSERT_TRUE(Archives.Mount(Folder.Sub("q3"), true, Error)) << Error;
    std::map<std::string, FZvkQ3Shader> Shaders;
    for (const char* Sky : {"whole", "lacking"})
    {
        FZvkQ3Shader& Shader = Shaders[std::string("textures/skies/") + Sky];
        // The directive's arguments are the far box, the cloud height and the near box, where "-"
        // stands for none.
        Shader.Directives = {{"skyParms", {std::string("env/") + Sky, "512", "-"}}};
    }
    // One cloud layer added over the box and scrolling; a stage of a missing
    // image is left out.
    FZvkQ3ShaderStage Clouds;
    Clouds.Textures = {"textures/skies/clouds.tga"};
    Clouds.BlendSrc = "GL_ONE";
    Clouds.BlendDst = "GL_ONE";
    Clouds.TcMods = {{"scroll", {"0.05", "0.1"}}, {"stretch", {"sin", "1", "0.5", "0", "2"}}};
    FZvkQ3ShaderStage Missing;
    Missing.Textures = {"textures/skies/none.tga"};
    Shaders["textures/skies/whole"].Stages = {Clouds, Missing};
    FZvkQ3BspManifestSource Source;
    Source.Archives = &Archives;
    // The lambda hands out pointers into Shaders, so the map has to outlive the conversion. The
    // floor has no entry and gets null.
    Source.ShaderOf = [&Shaders](const std::string& Key) {
        const auto Found = Shaders.find(Key);
        return Found == Shaders.end() ? nullptr : &Found->second;
    };
    FZvkOriginalManifest Manifest;
    ASSERT_TRUE(ZvkManifestFromQ3Bsp(FloorAndTwoSkies(), Source, Manifest, Error)) << Error;
    ASSERT_EQ(Manifest.Sections.size(), 3u) << "the skies are drawn too";
    std::map<std::string, const FZvkOriginalMaterial*> ByName;
    // The map keeps pointers into Manifest.Materials, so the manifest must not change while they
    // are in use.
    for (const FZvkOriginalSection& Section : Manifest.Sections)
        ByName[Manifest.Materials[static_cast<size_t>(Section.MaterialIndex)].Name] = &Manifest.Materials[static_cast<size_t>(Section.MaterialIndex)];
    const FZvkOriginalMaterial& Whole = *ByName.at("textures/skies/whole");
    EXPECT_TRUE(Whole.Sky);
    EXPECT_EQ(Whole.Passes, std::vector<EZvkOriginalPass>{EZvkOriginalPass::Sky});
    // Two stages went in; the one whose image is in no archive is gone.
    ASSERT_EQ(Whole.Stages.size(), 1u);
    const FZvkOriginalStage& Layer = Whole.Stages[0];
    EXPECT_EQ(Layer.Textures, std::vector<std::string>{"textures/skies/clouds.tga"});
    EXPECT_EQ(Layer.A, (FZvkOriginalVector{4, 2, 0, 0})) << "on the dome, two coordinate moves";
    EXPECT_EQ(Layer.B, (FZvkOriginalVector{1, 1, 0, 0})) << "one, one";
    EXPECT_EQ(Layer.ModCount, 2);
    EXPECT_EQ(Layer.ModA[0], (FZvkOriginalVector{1, 0.05f, 0.1f, 0})) << "scroll";
    // The stretch is split over two vectors: its wave, base and amplitude stand in ModA, its phase
    // and frequency in ModB at the same position.
    EXPECT_EQ(Layer.ModA[1], (FZvkOriginalVector{4, 0, 1, 0.5f})) << "stretch: sin, base 1, amplitude 0.5";
    EXPECT_EQ(Layer.ModB[1], (FZvkOriginalVector{0, 2, 0, 0})) << "phase 0, frequency 2";
    std::vector<std::string> Expected;
    for (const char* Suffix : Suffixes)
        Expected.push_back(std::string("env/whole") + Suffix + ".tga");
    // The whole list is compared, so a right set of images in another order fails.
    EXPECT_EQ(Whole.FarBox, Expected);
    for (const std::string& Id : Whole.FarBox)
        EXPECT_TRUE(Manifest.Textures.at(Id).bClamp) << Id;
    EXPECT_TRUE(ByName.at("textures/skies/lacking")->Sky);
    EXPECT_TRUE(ByName.at("textures/skies/lacking")->FarBox.empty());
    EXPECT_FALSE(ByName.at("textures/base/floor")->Sky);
}
