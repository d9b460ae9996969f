#pragma once

// A course folder with a map and a render manifest written in the test:
// quads in map units, one material per colour, and optional mirrors.

#include "Game/Quake3/Content/Tests/ZvkContentTempFolder.h"
#include "Game/Quake3/Content/Tests/ZvkImageFixture.h"
#include "Platform/Public/Services/ZvkJson.h"
#include "ZvkOpenSslDigest.h"

#include <array>
#include <cstring>
#include <string>
#include <vector>

class FZvkOriginalCourseFixture
{
public:
    using FPoint = std::array<float, 3>;

    FZvkOriginalCourseFixture()
    {
        Root = hv::FZvkJson::parse(R"({"format": "zvk-original-render-v10", "collisionMapSha256": "",
            "sourceBspSha256": "0000000000000000000000000000000000000000000000000000000000000000",
            "materials": [], "sections": [], "textures": []})");
    }

    // A material of one stage showing 4 x 4 images of one colour each,
    // stepped at Frequency when there are several; RgbGen is the stage's
    // nine rgbGen numbers.
    int32_t AddMaterial(const std::string& Name, std::vector<std::array<uint8_t, 4>> Colours, std::vector<double> RgbGen = std::vector<double>(9, 0.0),
                        const std::string& Pass = "opaque", double Frequency = 0.0)
    {
        hv::FZvkJson Images = hv::FZvkJson::array();
        for (const auto& Colour : Colours)
            Images.push_back(AddImage(Colour));
        hv::FZvkJson Stage = {{"textures", Images}, {"animFrequency", Frequency}, {"tcGen", 0}, {"tcVectors", {0, 0, 0, 0, 0, 0}}, {"rgbGen", RgbGen},
                          {"alphaGen", {0, 0, 0, 0, 0, 0, 0}}, {"blend", {1, 0}}, {"alphaFunc", 0}, {"depthEqual", false}, {"tcMods", hv::FZvkJson::array()}};
        Root["materials"].push_back({{"name", Name}, {"passes", {Pass}}, {"cull", "none"}, {"sort", 3}, {"polygonOffset", false}, {"stages", {Stage}}});
        return static_cast<int32_t>(Root["materials"].size()) - 1;
    }

    // A lightmapped material: the lighting image's texels (Width across)
    // filtered by a colour image, as a stage of tcGen lightmap then one
    // blending destination colour, zero.
    int32_t AddLightmappedMaterial(const std::string& Name, std::array<uint8_t, 4> Colour, int32_t Width, std::vector<std::array<uint8_t, 4>> Light)
    {
        const std::string Lighting = "light" + std::to_string(Root["textures"].size());
        Pngs.push_back({"tex/" + Lighting + ".png", BuildPng(static_cast<uint32_t>(Width), static_cast<uint32_t>(Light.size() / static_cast<size_t>(Width)), Light)});
        Root["textures"].push_back({{"id", Lighting}, {"file", Pngs.back().first}, {"role", "lighting"}, {"address", "clamp"}, {"mips", false}});
        const auto StageOf = [](const std::string& Image, int32_t TcGen, std::array<int32_t, 2> Blend) {
            return hv::FZvkJson{{"textures", {Image}}, {"animFrequency", 0}, {"tcGen", TcGen}, {"tcVectors", {0, 0, 0, 0, 0, 0}},
                            {"rgbGen", std::vector<double>(9, 0.0)}, {"alphaGen", {0, 0, 0, 0, 0, 0, 0}}, {"blend", Blend}, {"alphaFunc", 0},
                            {"depthEqual", false}, {"tcMods", hv::FZvkJson::array()}};
        };
        const hv::FZvkJson Stages = {StageOf(Lighting, 1, {1, 0}), StageOf(AddImage(Colour), 0, {4, 0})};
        Root["materials"].push_back({{"name", Name}, {"passes", {"opaque"}}, {"cull", "none"}, {"sort", 3}, {"polygonOffset", false}, {"stages", Stages}});
        return static_cast<int32_t>(Root["materials"].size()) - 1;
    }

    // A sky of no stages whose far box shows one colour a face, in the
    // order of Quake III's sky images (+x, +y, -x, -y, +z, -z in map axes).
    int32_t AddSkyMaterial(const std::string& Name, const std::array<std::array<uint8_t, 4>, 6>& FaceColours)
    {
        hv::FZvkJson Faces = hv::FZvkJson::array();
        for (const auto& Colour : FaceColours)
            Faces.push_back(AddImage(Colour));
        Root["materials"].push_back({{"name", Name},
                                     {"passes", {"sky"}},
                                     {"cull", "none"},
                                     {"sort", 1},
                                     {"polygonOffset", false},
                                     {"stages", hv::FZvkJson::array()},
                                     {"sky", {{"farBox", Faces}, {"cloudHeight", 512}}}});
        return static_cast<int32_t>(Root["materials"].size()) - 1;
    }

    std::string AddImage(std::array<uint8_t, 4> Colour)
    {
        const std::string Image = "image" + std::to_string(Root["textures"].size());
        Pngs.push_back({"tex/" + Image + ".png", BuildPng(4, 4, std::vector<std::array<uint8_t, 4>>(16, Colour))});
        Root["textures"].push_back({{"id", Image}, {"file", Pngs.back().first}, {"role", "colour"}, {"address", "wrap"}, {"mips", false}});
        return Image;
    }

    // A quad of four corners in order round it, facing Normal, with the
    // lightmap coordinates of its corners.
    void AddQuad(int32_t Material, std::array<FPoint, 4> Corners, FPoint Normal, std::array<std::array<float, 2>, 4> Lightmap = {})
    {
        const auto Base = static_cast<uint32_t>(Vertices.size() / 11);
        const float Uvs[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        for (size_t Corner = 0; Corner < 4; ++Corner)
        {
            const float Vertex[11] = {Corners[Corner][0], Corners[Corner][1], Corners[Corner][2], Normal[0], Normal[1], Normal[2],
                                      Uvs[Corner][0],     Uvs[Corner][1],     Lightmap[Corner][0], Lightmap[Corner][1]};
            Vertices.insert(Vertices.end(), Vertex, Vertex + 10);
            Vertices.push_back(0.0f);
        }
        const auto First = static_cast<int32_t>(Indices.size());
        for (const uint32_t Index : {0u, 1u, 2u, 0u, 2u, 3u})
            Indices.push_back(Base + Index);
        Root["sections"].push_back({{"firstIndex", First}, {"indexCount", 6}, {"materialIndex", Material}});
    }

    // A box's wall between two corners at a fixed x, y or z (Axis 0..2).
    void AddWall(int32_t Material, int32_t Axis, float At, std::array<float, 2> Low, std::array<float, 2> High,
                 std::array<std::array<float, 2>, 4> Lightmap = {})
    {
        const auto Point = [Axis, At](float A, float B) {
            FPoint P{};
            P[static_cast<size_t>(Axis)] = At;
            P[static_cast<size_t>((Axis + 1) % 3)] = A;
            P[static_cast<size_t>((Axis + 2) % 3)] = B;
            return P;
        };
        FPoint Normal{};
        Normal[static_cast<size_t>(Axis)] = 1.0f;
        AddQuad(Material, {Point(Low[0], Low[1]), Point(High[0], Low[1]), Point(High[0], High[1]), Point(Low[0], High[1])}, Normal, Lightmap);
    }

    void AddMirror(std::vector<FPoint> Positions, std::vector<int32_t> Triangles, FPoint Normal, double Distance)
    {
        Root["mirrors"].push_back({{"positions", Positions}, {"indices", Triangles}, {"normal", Normal}, {"distance", Distance}});
    }

    void SetVersion(int32_t Version) { Root["format"] = "zvk-original-render-v" + std::to_string(Version); }

    // An export of a Xonotic map in its high profile.
    void SetXonotic()
    {
        SetVersion(11);
        Root["sourceEngine"] = "xonotic";
        Root["sourceProfile"] = "xonotic-high-dds";
    }

    // A lighting recipe on a material's first stage, its images "$white"
    // but those given (by role: "normal", "glow", ...).
    void AddRecipe(int32_t Material, const std::vector<std::pair<std::string, std::string>>& Images)
    {
        hv::FZvkJson Recipe = {{"baseStage", 0}, {"lightmapStage", -1}, {"normal", "$white"}, {"deluxe", "$white"}, {"gloss", "$white"},
                           {"glow", "$white"},  {"reflect", "$white"},  {"cube", "$white"},    {"cubeSize", -1},       {"glossIntensity", 1},
                           {"glossExponent", 1}, {"surfaceAlpha", 1}};
        for (const auto& [Role, Id] : Images)
            Recipe[Role] = Id;
        Root["materials"][static_cast<size_t>(Material)]["xonotic"] = Recipe;
    }

    std::string MapPath() const { return Folder.Sub("maps/room.map"); }

    // Writes the map, the manifest and every file it names.
    std::string Write()
    {
        const std::string& Map = MapText;
        Root["collisionMapSha256"] = ZvkTestOpenSslSha256(Map.data(), Map.size());
        Root["vertices"] = {{"count", Vertices.size() / 11}, {"stride", 44}, {"file", "geo/room.vertices.bin"}};
        Root["indices"] = {{"count", Indices.size()}, {"file", "geo/room.indices.bin"}};
        Folder.Put("maps/room.map", Map);
        std::string VertexBytes(Vertices.size() * 4, '\0');
        for (size_t Vertex = 0; Vertex < Vertices.size() / 11; ++Vertex)
        {
            std::memcpy(&VertexBytes[Vertex * 44], &Vertices[Vertex * 11], 40);
            const uint8_t White[4] = {255, 255, 255, 255};
            std::memcpy(&VertexBytes[Vertex * 44 + 40], White, 4);
        }
        Folder.Put("maps/geo/room.vertices.bin", VertexBytes);
        Folder.Put("maps/geo/room.indices.bin", std::string(reinterpret_cast<const char*>(Indices.data()), Indices.size() * 4));
        for (const auto& [File, Png] : Pngs)
            Folder.Put("maps/" + File, std::string(Png.begin(), Png.end()));
        Folder.Put("maps/room.original.json", Root.dump());
        return MapPath();
    }

    FContentTempFolder Folder;
    // The course's own map, whose bytes the manifest is tied to.
    std::string MapText = "// a room\n{\n}\n";
    hv::FZvkJson Root;
    // Eleven floats a vertex: position, normal, two coordinate pairs and a
    // place the colour bytes take.
    std::vector<float> Vertices;
    std::vector<uint32_t> Indices;
    std::vector<std::pair<std::string, FBytes>> Pngs;
};
