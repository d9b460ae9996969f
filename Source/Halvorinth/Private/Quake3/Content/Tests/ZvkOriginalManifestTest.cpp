/*
 * Tests the loader of original render manifests and the parser of its material entries.
 * FManifestFixture keeps a valid course in memory; a test changes one part, Load writes the course
 * to a temporary folder and runs the loader, and the test checks the loaded data or the exact
 * error sentence. Material rules need no files: Material builds a JSON entry and ParsesIn parses
 * it under a chosen manifest version. Many cases come in pairs that differ only in the version,
 * which pins down where a rule begins.
 */
#include "Game/Quake3/Content/ZvkOriginalManifest.h"

#include "Game/Quake3/Content/Tests/ZvkContentTempFolder.h"
#include "Game/Quake3/Content/Tests/ZvkImageFixture.h"
#include "ZvkOpenSslDigest.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <functional>

namespace
{
// One vertex as the geometry file stores it: 12 bytes of position, 12 of normal, 16 of Uv and 4 of
// colour, 44 in all, the stride the manifest names. The defaults form a valid vertex with a unit
// normal.
struct FTestVertex
{
    float Position[3] = {0, 0, 0};
    float Normal[3] = {0, 0, 1};
    float Uv[4] = {0, 0, 0, 0};
    uint8_t Colour[4] = {255, 255, 255, 255};
};

// A course folder with a map, its manifest, 12 indices over 4 vertices and
// one 4 x 4 PNG, each file written byte by byte; tests change one thing.
struct FManifestFixture
{
    FContentTempFolder Folder;
    std::string MapText = "// a course\n{\n}\n";
    std::vector<FTestVertex> Vertices = std::vector<FTestVertex>(4);
    // Four triangles over vertices 0 to 3. The two sections of the manifest take six indices each,
    // so a change in length here must be matched there.
    std::vector<uint32_t> Indices = {0, 1, 2, 0, 2, 3, 1, 2, 3, 0, 1, 3};
    // Sixteen equal pixels, so a test can check any one of them for the red value 10.
    FBytes Png = BuildPng(4, 4, std::vector<std::array<uint8_t, 4>>(16, {{10, 20, 30, 255}}));
    // Stays editable until Load dumps it, so a test can replace single fields without writing a
    // whole manifest.
    hv::FZvkJson Root;
    // The digest written instead of the map's own, when set.
    std::string ForcedDigest;

    FManifestFixture()
    {
        // Vertex 1 alone differs from the defaults. Three unequal coordinates show up a swapped or
        // unturned axis, and the marked colour byte shows that the colour was read from its own
        // offset.
        Vertices[1].Position[0] = 1;
        Vertices[1].Position[1] = 2;
        Vertices[1].Position[2] = 3;
        // A length of 2 is deliberate: the loader accepts it and has to normalise it.
        Vertices[1].Normal[2] = 2;
        Vertices[1].Colour[0] = 7;
        // The smallest complete manifest, at v6 because inline models are refused in v5. The map
        // digest is left empty here and filled in by WriteFiles. Counts and stride describe the
        // default Vertices and Indices and do not follow later changes to them.
        Root = hv::FZvkJson::parse(R"({
            "format": "zvk-original-render-v6",
            "collisionMapSha256": "",
            "sourceBspSha256": "0000000000000000000000000000000000000000000000000000000000000000",
            "vertices": {"count": 4, "stride": 44, "file": "geo/course.vertices.bin"},
            "indices": {"count": 12, "file": "geo/course.indices.bin"},
            "materials": [{"name": "textures/base/wall", "passes": ["opaque"], "cull": "front", "sort": 3, "polygonOffset": false,
                           "stages": [{"textures": ["wall"], "animFrequency": 0, "tcGen": 0, "tcVectors": [0,0,0,0,0,0],
                                       "rgbGen": [0,0,0,0,0,0,0,0,0], "alphaGen": [0,0,0,0,0,0,0], "blend": [1, 0],
                                       "alphaFunc": 0, "depthEqual": false, "tcMods": [[1, 0.5, 0, 0, 0, 0, 0, 0]]}]}],
            "models": [{"id": 5, "classname": "func_door", "origin": [1, 2, 3], "angles": [0, 90, 0]}],
            "sections": [{"firstIndex": 0, "indexCount": 6, "materialIndex": 0}, {"firstIndex": 6, "indexCount": 6, "materialIndex": 0, "model": 5}],
            "textures": [{"id": "wall", "file": "tex/wall.png", "role": "colour", "address": "wrap", "mips": true}]
        })");
    }

    std::string MapPath() const { return Folder.Sub("maps/course.map"); }

    // Writes everything but the manifest. It also stores the digest in Root, so it has to run
    // before Root is dumped.
    void WriteFiles()
    {
        // Hashing at this point lets a test edit MapText freely and still get a matching digest;
        // ForcedDigest is for the tests that need a mismatch or a malformed one.
        Root["collisionMapSha256"] = ForcedDigest.empty() ? ZvkTestOpenSslSha256(MapText.data(), MapText.size()) : ForcedDigest;
        Folder.Put("maps/course.map", MapText);
        // The size follows Vertices and not the manifest's count. With one vertex removed the file
        // has 132 bytes while the manifest still promises 176.
        std::string VertexBytes(Vertices.size() * 44, '\0');
        for (size_t Index = 0; Index < Vertices.size(); ++Index)
        {
            // The fields are copied one at a time to offsets 0, 12, 24 and 40, so the file's
            // layout does not depend on how the compiler lays out the struct.
            std::memcpy(&VertexBytes[Index * 44], Vertices[Index].Position, 12);
            std::memcpy(&VertexBytes[Index * 44 + 12], Vertices[Index].Normal, 12);
            std::memcpy(&VertexBytes[Index * 44 + 24], Vertices[Index].Uv, 16);
            std::memcpy(&VertexBytes[Index * 44 + 40], Vertices[Index].Colour, 4);
        }
        Folder.Put("maps/geo/course.vertices.bin", VertexBytes);
        Folder.Put("maps/geo/course.indices.bin", std::string(reinterpret_cast<const char*>(Indices.data()), Indices.size() * 4));
        Folder.Put("maps/tex/wall.png", std::string(Png.begin(), Png.end()));
    }

    // Takes raw text instead of Root, so that tests can also write manifests that are not valid
    // JSON objects. The name is the one ZvkOriginalManifestPath derives from maps/course.map.
    std::string WriteManifest(const std::string& Text) { return Folder.Put("maps/course.original.json", Text); }

    // WriteFiles comes first because it puts the digest into Root; dumping Root earlier would
    // write an empty or outdated one.
    bool Load(FZvkOriginalManifest& Manifest, std::string& Error, float Scale = 2.0f)
    {
        WriteFiles();
        WriteManifest(Root.dump());
        return ZvkLoadOriginalManifest(MapPath(), Scale, Folder.Path, Manifest, Error);
    }

    // Applies the change before anything is written, so it reaches the files and the manifest
    // alike. A load that succeeds is recorded as a failure here, and the caller then compares
    // whatever Error holds.
    std::string LoadError(const std::function<void(FManifestFixture&)>& Change)
    {
        Change(*this);
        FZvkOriginalManifest Manifest;
        std::string Error;
        EXPECT_FALSE(Load(Manifest, Error));
        return Error;
    }
};

// Joins the entry from text, so both extras must start with a comma: StageExtra lands at the end
// of the single stage, MaterialExtra after the stage list. An extra may repeat a key, such as
// "tcGen", and the cases rely on the later value replacing the earlier one.
hv::FZvkJson Material(const std::string& Passes, const std::string& StageExtra = "", const std::string& MaterialExtra = "", const std::string& Blend = "[1, 0]")
{
    return hv::FZvkJson::parse(R"({"name": "m", "passes": )" + Passes + R"(, "cull": "none", "sort": 3, "polygonOffset": false, "stages": [
        {"textures": ["a"], "animFrequency": 0, "tcGen": 0, "tcVectors": [0,0,0,0,0,0], "rgbGen": [0,0,0,0,0,0,0,0,0],
         "alphaGen": [0,0,0,0,0,0,0], "blend": )" + Blend + R"(, "alphaFunc": 0, "depthEqual": false, "tcMods": [])" + StageExtra + "}]" +
                           MaterialExtra + "}");
}

// Only the version is set in the manifest, as the material rules under test depend on it and need
// no geometry or textures.
bool ParsesIn(int32_t Version, const hv::FZvkJson& Entry, std::string& Error)
{
    FZvkOriginalManifest Manifest;
    Manifest.Version = Version;
    FZvkOriginalMaterial Parsed;
    return ZvkParseOriginalMaterial(Entry, Manifest, Parsed, Error);
}
}

TEST(OriginalManifest, LoadsGeometryInEngineUnitsWithSectionsModelsAndTextures)
{
    FManifestFixture Fixture;
    FZvkOriginalManifest Manifest;
    std::string Error;
    // Stops the test on failure, since the checks below index into the loaded lists.
    ASSERT_TRUE(Fixture.Load(Manifest, Error)) << Error;
    EXPECT_EQ(Manifest.Version, 6);
    EXPECT_EQ(Manifest.ListLimit, 4096);
    ASSERT_EQ(Manifest.Vertices.size(), 4u);
    // (1, 2, 3) at scale 2 with y turned: (2, -4, 6); the normal (0, 0, 2) normalised.
    EXPECT_EQ(Manifest.Vertices[1].Position, (std::array<double, 3>{2, -4, 6}));
    EXPECT_EQ(Manifest.Vertices[1].Normal, (std::array<double, 3>{0, 0, 1}));
    EXPECT_EQ(Manifest.Vertices[1].Colour[0], 7);
    // The fifth index of 0, 1, 2, 0, 2, 3 is 2, so the triangle order arrives as it was written.
    EXPECT_EQ(Manifest.Indices[4], 2u);
    ASSERT_EQ(Manifest.Sections.size(), 2u);
    EXPECT_EQ(Manifest.Sections[1].Model, 5);
    EXPECT_EQ(Manifest.InlineModels.at(5).Angles[1], 90);
    ASSERT_EQ(Manifest.Materials.size(), 1u);
    // The fixture's "cull": "front" sets neither flag.
    EXPECT_TRUE(Manifest.Materials[0].TwoSided == false && Manifest.Materials[0].CullBack == false);
    EXPECT_EQ(Manifest.Materials[0].Stages[0].ModCount, 1);
    // The first four of the eight tcMods numbers end up in ModA.
    EXPECT_EQ(Manifest.Materials[0].Stages[0].ModA[0], (FZvkOriginalVector{1, 0.5f, 0, 0}));
    // The manifest calls it "wall", so finding "WALL" shows that texture identifiers ignore case.
    ASSERT_TRUE(Manifest.Textures.contains("WALL"));
    EXPECT_EQ(Manifest.Textures.at("wall").Pixels.Width, 4);
    EXPECT_EQ(Manifest.Textures.at("wall").Pixels.Rgba[0], 10);
    // The manifest does not list this texture; the loader adds it, which is why the next test
    // expects a manifest that declares "$white" to be refused.
    EXPECT_TRUE(Manifest.Textures.contains("$white"));
    // The extension is replaced when there is one. The second path has a dot only in its folder
    // name, which must not be taken for an extension.
    EXPECT_EQ(ZvkOriginalManifestPath("Maps/foo.map"), "Maps/foo.original.json");
    EXPECT_EQ(ZvkOriginalManifestPath("Maps.v2/foo"), "Maps.v2/foo.original.json");
}

// Each case breaks one rule of an otherwise valid course and names the exact sentence expected, so
// it also fixes which check speaks first. Changing a sentence in the loader, or the order of its
// checks, shows up here.
TEST(OriginalManifest, RefusesEachBrokenRuleWithItsSentence)
{
    using FChange = std::function<void(FManifestFixture&)>;
    // Some cases sit right at a limit. Index 4 is one past the last of four vertices. Sections
    // covering 0 to 5 and 9 to 11 leave a gap, while 0 to 2 and 3 to 8 join up but stop short of
    // 12. Byte 24 of a PNG is its bit depth, after the 8-byte signature, 8 bytes of chunk head and
    // two 4-byte sizes. Cutting 20 bytes removes the 12-byte IEND chunk and the last 8 bytes of
    // IDAT.
    const std::pair<FChange, std::string> Cases[] = {
        {[](FManifestFixture& F) { F.Root["format"] = "zvk-original-render-v12"; },
         "Original manifest is not zvk-original-render-v3/v4/v5/v6/v7/v8/v9/v10/v11; re-export it with the current exporter."},
        {[](FManifestFixture& F) { F.Root["format"] = "zvk-original-render-v11"; F.Root["sourceEngine"] = "xonotic"; },
         "v11 requires the explicit Xonotic High DDS source profile"},
        {[](FManifestFixture& F) { F.Root["sourceBspSha256"] = "ABC"; }, "Original manifest hashes are invalid."},
        {[](FManifestFixture& F) { F.ForcedDigest = ZvkTestOpenSslSha256(F.MapText.data(), F.MapText.size()); F.MapText += " "; },
         "Original presentation belongs to different native map bytes."},
        {[](FManifestFixture& F) {
             // The digest belongs to the right map and differs only in its upper-case letters, so
             // it is refused for its form and not as a mismatch.
             F.ForcedDigest = ZvkTestOpenSslSha256(F.MapText.data(), F.MapText.size());
             for (char& C : F.ForcedDigest)
                 C = char(std::toupper(static_cast<unsigned char>(C)));
         },
         "Original manifest hashes are invalid."},
        {[](FManifestFixture& F) { F.Root["qaOmittedSurfaces"] = 2.5; }, "Invalid qaOmittedSurfaces."},
        {[](FManifestFixture& F) { F.Root["qaOmittedSurfaces"] = -1; }, "Invalid qaOmittedSurfaces."},
        {[](FManifestFixture& F) { F.Root["vertices"]["file"] = "../course.vertices.bin"; }, "Invalid original geometry descriptor or relative file path."},
        {[](FManifestFixture& F) { F.Root["vertices"]["file"] = "geo./course.vertices.bin"; }, "Invalid original geometry descriptor or relative file path."},
        {[](FManifestFixture& F) { F.Root["vertices"]["file"] = "geo/a|b.bin"; }, "Invalid original geometry descriptor or relative file path."},
        {[](FManifestFixture& F) { F.Root["vertices"]["file"] = "/etc/passwd.bin"; }, "Invalid original geometry descriptor or relative file path."},
        {[](FManifestFixture& F) { F.Root["vertices"]["stride"] = 40; }, "Invalid original geometry descriptor or relative file path."},
        {[](FManifestFixture& F) { F.Root["indices"]["count"] = 11; }, "Invalid original geometry descriptor or relative file path."},
        {[](FManifestFixture& F) { F.Vertices.pop_back(); }, "Original geometry byte counts do not match the manifest."},
        {[](FManifestFixture& F) { F.Vertices[2].Normal[2] = 0.05f; }, "Original vertex normal is invalid."},
        {[](FManifestFixture& F) { F.Vertices[2].Uv[1] = 2e6f; }, "Original vertex has a nonfinite or out-of-range value."},
        {[](FManifestFixture& F) { F.Indices[7] = 4; }, "Original triangle index is outside the vertex buffer."},
        {[](FManifestFixture& F) { F.Root["materials"] = hv::FZvkJson::array(); }, "Original materials, sections or textures are absent or exceed the pilot budgets."},
        {[](FManifestFixture& F) { F.Root["materials"] = hv::FZvkJson::array({hv::FZvkJson::array()}); }, "Invalid original material entry."},
        {[](FManifestFixture& F) { F.Root["format"] = "zvk-original-render-v5"; }, "Inline models require v6 and a bounded model list."},
        {[](FManifestFixture& F) { F.Root["models"].push_back(F.Root["models"][0]); }, "Invalid/duplicate original inline model descriptor."},
        {[](FManifestFixture& F) { F.Root["sections"][1]["model"] = 6; }, "Original section references an absent inline model."},
        {[](FManifestFixture& F) { F.Root["sections"][1]["firstIndex"] = 9; F.Root["sections"][1]["indexCount"] = 3; },
         "Original sections must partition the index buffer in order."},
        {[](FManifestFixture& F) { F.Root["sections"][0]["indexCount"] = 3; F.Root["sections"][1]["firstIndex"] = 3; },
         "Original sections omit triangles."},
        {[](FManifestFixture& F) { F.Root["textures"].push_back(F.Root["textures"][0]); F.Root["textures"][1]["id"] = "Wall"; },
         "Invalid/duplicate original texture identifier, relative PNG path, role, address or mip policy."},
        {[](FManifestFixture& F) { F.Root["textures"][0]["role"] = "lighting"; },
         "Invalid/duplicate original texture identifier, relative PNG path, role, address or mip policy."},
        {[](FManifestFixture& F) { F.Root["textures"][0]["id"] = "$white"; },
         "Invalid/duplicate original texture identifier, relative PNG path, role, address or mip policy."},
        {[](FManifestFixture& F) { F.Png = BuildPng(6, 4, std::vector<std::array<uint8_t, 4>>(24, {{1, 2, 3, 4}})); },
         "Original texture is not a power of two in size: tex/wall.png"},
        {[](FManifestFixture& F) { F.Png[24] = 16; }, "Original textures must be bounded RGB/RGBA 8-bit PNGs."},
        {[](FManifestFixture& F) { F.Png.resize(F.Png.size() - 20); }, "Unreal could not decode original texture: tex/wall.png"},
        {[](FManifestFixture& F) { F.Root["mirrors"] = hv::FZvkJson::array(); }, "Mirrors require a v10 manifest"},
        {[](FManifestFixture& F) { F.Root["format"] = "zvk-original-render-v10"; }, "v10 requires mirror geometry"},
        {[](FManifestFixture& F) { F.Root["water"] = hv::FZvkJson::array(); }, "Portals require a v11 manifest"},
    };
    for (const auto& [Change, Sentence] : Cases)
    {
        // A new fixture for each case, with its own folder, keeps one change from leaking into the
        // next.
        FManifestFixture Fixture;
        EXPECT_EQ(Fixture.LoadError(Change), Sentence);
    }
}

TEST(OriginalManifest, RefusesBadFilesAndScalesBeforeParsing)
{
    FManifestFixture Fixture;
    FZvkOriginalManifest Manifest;
    std::string Error;
    // A scale of 0 is refused although all files are present and valid.
    EXPECT_FALSE(Fixture.Load(Manifest, Error, 0.0f));
    EXPECT_EQ(Error, "Original renderer has no valid owner, world or scale.");

    // The explicit length of 16 keeps the final NUL; built from the bare literal, the string would
    // end after the 15 characters before it.
    Fixture.WriteManifest(std::string("{\"format\": \"x\"}\0", 16));
    EXPECT_FALSE(ZvkLoadOriginalManifest(Fixture.MapPath(), 1, Fixture.Folder.Path, Manifest, Error));
    EXPECT_EQ(Error, "Original manifest contains a NUL byte.");
    Fixture.WriteManifest("[1]");
    // The refusal of "[1]" proves that the file was found, since a wrong folder would give a
    // different sentence.
    EXPECT_FALSE(ZvkLoadOriginalManifest("maps/course.map", 1, Fixture.Folder.Path, Manifest, Error));
    EXPECT_EQ(Error, "Original manifest is not a JSON object.") << "a relative map path is taken under the project folder";

    // WriteFiles has to come before the Put below, which it would otherwise overwrite, and before
    // the dump, which needs the digest.
    Fixture.WriteFiles();
    // 177 bytes, one more than the 176 the manifest allows, so the file is refused by size before
    // its contents matter.
    Fixture.Folder.Put("maps/geo/course.vertices.bin", std::string(4 * 44 + 1, '\0'));
    Fixture.WriteManifest(Fixture.Root.dump());
    EXPECT_FALSE(ZvkLoadOriginalManifest(Fixture.MapPath(), 1, Fixture.Folder.Path, Manifest, Error));
    EXPECT_EQ(Error, "Missing or oversized original asset: " + Fixture.Folder.Sub("maps/geo/course.vertices.bin"));
    // The vertex file is still too long at this point, so an error that names the map shows that
    // the map is read before the geometry.
    std::filesystem::remove(Fixture.MapPath());
    EXPECT_FALSE(ZvkLoadOriginalManifest(Fixture.MapPath(), 1, Fixture.Folder.Path, Manifest, Error));
    EXPECT_EQ(Error, "Missing or oversized original asset: " + Fixture.MapPath());
}

TEST(OriginalManifest, VersionRulesForFormatCaseLightingImagesAndListLimits)
{
    {
        FManifestFixture Fixture;
        // Upper case on purpose: the format name is matched without regard to case.
        Fixture.Root["format"] = "ZVK-ORIGINAL-RENDER-V7";
        // 1000 by 600 is no power of two in either direction. The colour texture of 6 by 4 is
        // refused for that, while this one passes in v7 with the lighting role, clamped and
        // without mips.
        Fixture.Png = BuildPng(1000, 600, std::vector<std::array<uint8_t, 4>>(600000, {{1, 2, 3, 255}}));
        Fixture.Root["textures"][0].update(hv::FZvkJson{{"role", "lighting"}, {"address", "clamp"}, {"mips", false}});
        FZvkOriginalManifest Manifest;
        std::string Error;
        ASSERT_TRUE(Fixture.Load(Manifest, Error)) << Error;
        EXPECT_EQ(Manifest.Version, 7);
        EXPECT_TRUE(Manifest.Textures.at("wall").Lighting);
    }
    for (const auto& [Format, bAccepted] : {std::pair{"zvk-original-render-v8", false}, std::pair{"zvk-original-render-v9", true}})
    {
        FManifestFixture Fixture;
        Fixture.Root["format"] = Format;
        // With the entry already there this makes 4097 materials, one over the 4096 that v8 still
        // enforces and v9 no longer does. The copies share one name, which v9 accepts.
        for (int Index = 0; Index < 4096; ++Index)
            Fixture.Root["materials"].push_back(Fixture.Root["materials"][0]);
        FZvkOriginalManifest Manifest;
        std::string Error;
        EXPECT_EQ(Fixture.Load(Manifest, Error), bAccepted) << Format << ": " << Error;
    }
}

TEST(OriginalMaterials, EntryRulesByVersion)
{
    const std::string Sky = R"(, "sky": {"farBox": [], "cloudHeight": 512})";
    // Ten numbers, of which the first is the kind. The cases refuse kind 3 twice in a row but
    // accept kind 3 followed by kind 1.
    const std::string Deform3 = R"([3,0,0,0,0,0,0,0,0,0])";
    const std::string Deform1 = R"([1,0,0,0,0,0,0,0,0,0])";
    // The plane's first three numbers have length 1, as the parser demands; one case doubles that
    // length to be refused, and another shows that an all-zero plane is accepted.
    const std::string Fog = R"(, "fog": {"colour": [0.5, 0.5, 0.5], "plane": [0, 0, 1, 64], "depth": 128})";
    // The sentences end in the entry's name, "m" for those built by Material and "s" for the ones
    // written out in full.
    struct FCase
    {
        int32_t Version;
        hv::FZvkJson Entry;
        std::string Sentence; // empty: accepted
    };
    // Entries repeated under two versions mark where a feature starts: lightmap rectangles at 5,
    // fog at 7, alphaGen 8 and rgbGen 6 at 8, and fog on a composite pass with blend [6, 7] at 9.
    // Others test order or spelling: "multiply" before "add" passes and the reverse does not, and
    // "Opaque" passes despite its capital.
    const FCase Cases[] = {
        {6, Material(R"(["add", "multiply"])"), "Invalid original material passes, cull, sort or stage list: m"},
        {6, Material(R"(["multiply", "add"])"), ""},
        {6, Material(R"(["Opaque"])"), ""},
        {6, Material(R"(["opaque"])", R"(, "textures": ["a", "b"])"), "Invalid original shader stage: m"},
        {6, Material(R"(["opaque"])", R"(, "animFrequency": 2)"), "Invalid original shader stage: m"},
        {7, Material(R"(["opaque"])", R"(, "alphaGen": [8,0,0,0,0,0,0])"), "Invalid original shader stage: m"},
        {8, Material(R"(["opaque"])", R"(, "alphaGen": [8,0,0,0,0,0,0])"), ""},
        {8, Material(R"(["opaque"])", R"(, "alphaGen": [7,0,0,0,0,0,0])"), "Invalid original shader stage: m"},
        {7, Material(R"(["opaque"])", R"(, "rgbGen": [6,5,0,0,0,0,0,0,0])"), "Invalid original shader stage: m"},
        {8, Material(R"(["opaque"])", R"(, "rgbGen": [6,5,0,0,0,0,0,0,0])"), ""},
        {8, Material(R"(["opaque"])", R"(, "rgbGen": [2,5,0,0,0,0,0,0,0])"), "Invalid original shader stage: m"},
        {6, Material(R"(["opaque"])", "", "", "[10, 10]"), "Invalid original shader stage: m"},
        {6, Material(R"(["opaque"])", "", "", "[10, 1]"), ""},
        {5, Material(R"(["opaque"])", R"(, "tcGen": 1, "lightmapRect": [0.5, 0.5, 0.5, 0.5])"), ""},
        {4, Material(R"(["opaque"])", R"(, "tcGen": 1, "lightmapRect": [0.5, 0.5, 0.5, 0.5])"), "Lightmap atlases need a zvk-original-render-v5 manifest: m"},
        {5, Material(R"(["opaque"])", R"(, "tcGen": 1, "lightmapRect": [0.5, 0.5, 0.6, 0])"), "Invalid original shader stage: m"},
        {6, hv::FZvkJson::parse(R"({"name": "s", "passes": ["sky"], "cull": "none", "sort": 1, "polygonOffset": false, "stages": [])" + Sky + "}"), ""},
        {3, hv::FZvkJson::parse(R"({"name": "s", "passes": ["sky"], "cull": "none", "sort": 1, "polygonOffset": false, "stages": [])" + Sky + "}"),
         "Deforms and skies need a zvk-original-render-v4 manifest: s"},
        {6, hv::FZvkJson::parse(R"({"name": "s", "passes": ["opaque"], "cull": "none", "sort": 1, "polygonOffset": false, "stages": [])" + Sky + "}"),
         "Invalid original material passes, cull, sort or stage list: s"},
        {6, Material(R"(["opaque"])", "", Sky), "Invalid original deforms or sky: m"},
        {6, Material(R"(["opaque"])", "", R"(, "deforms": [)" + Deform3 + "," + Deform3 + "]"), "Invalid original deforms or sky: m"},
        {6, Material(R"(["opaque"])", "", R"(, "deforms": [)" + Deform3 + "," + Deform1 + "]"), ""},
        {6, Material(R"(["opaque"])", "", R"(, "deforms": [])"), "Invalid original deforms or sky: m"},
        {6, Material(R"(["opaque"])", R"(, "tcGen": 4)"), "Original stage coordinates do not fit the material kind: m"},
        {8, Material(R"(["opaque"])", "", R"(, "firstStageWritesDepth": false)"), "Invalid original depth-writing band: m"},
        {8, Material(R"(["composite"])", R"(, "alphaFunc": 5)", R"(, "firstStageWritesDepth": true)"), ""},
        {7, Material(R"(["opaque"])", "", Fog), ""},
        {6, Material(R"(["opaque"])", "", Fog), "Invalid or uncalibrated original fog: m"},
        {8, Material(R"(["composite"])", "", Fog, "[6, 7]"), "Invalid or uncalibrated original fog: m"},
        {9, Material(R"(["composite"])", "", Fog, "[6, 7]"), ""},
        {8, Material(R"(["add"])", "", Fog, "[1, 1]"), ""},
        {8, Material(R"(["multiply", "add"])", "", Fog), "Invalid or uncalibrated original fog: m"},
        {7, Material(R"(["opaque"])", "", R"(, "fog": {"colour": [0.5, 1.5, 0.5], "plane": [0, 0, 0, 0], "depth": 1})"),
         "Original fog colour is outside display range."},
        {7, Material(R"(["opaque"])", "", R"(, "fog": {"colour": [0.5, 0.5, 0.5], "plane": [0, 0, 0, 0], "depth": 1})"), ""},
        {7, Material(R"(["opaque"])", "", R"(, "fog": {"colour": [0.5, 0.5, 0.5], "plane": [0, 0, 2, 0], "depth": 1})"),
         "Original fog boundary is not a unit plane."},
        {10, Material(R"(["opaque"])", "", R"(, "xonotic": {})"), "Invalid Xonotic material lighting recipe: m"},
    };
    for (const FCase& Case : Cases)
    {
        std::string Error;
        const bool bAccepted = ParsesIn(Case.Version, Case.Entry, Error);
        // The entry and version are printed because the cases carry no names of their own.
        EXPECT_EQ(bAccepted, Case.Sentence.empty()) << Case.Entry.dump() << " v" << Case.Version << ": " << Error;
        // For accepted entries this also checks that the parser leaves Error empty.
        EXPECT_EQ(Error, Case.Sentence) << Case.Entry.dump() << " v" << Case.Version;
    }
    // Vertex mode and passes as parsed.
    FZvkOriginalManifest Manifest;
    Manifest.Version = 6;
    FZvkOriginalMaterial Parsed;
    std::string Error;
    // The same two deforms and passes as in accepted cases above, parsed once more to look at the
    // values stored.
    ASSERT_TRUE(ZvkParseOriginalMaterial(Material(R"(["multiply", "add"])", "", R"(, "deforms": [)" + Deform3 + "," + Deform1 + "]"), Manifest, Parsed, Error));
    EXPECT_EQ(Parsed.VertexMode, 3);
    // The passes keep the order in which the entry lists them.
    EXPECT_EQ(Parsed.Passes, (std::vector<EZvkOriginalPass>{EZvkOriginalPass::Multiply, EZvkOriginalPass::Add}));
    // Material writes "cull": "none", which makes the surface two-sided.
    EXPECT_TRUE(Parsed.TwoSided);
}
