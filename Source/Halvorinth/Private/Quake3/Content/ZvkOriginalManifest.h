#pragma once

#include "Platform/Public/Services/ZvkJson.h"
#include "Platform/Render/ZvkImageFiles.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The render manifest an exporter writes beside a course's .map file
// (foo.map -> foo.original.json) to show a Quake III or Xonotic map in its
// own look, with its vertex, index and PNG files, tied to the exact map
// bytes by their SHA-256.

enum class EZvkOriginalPass : uint8_t
{
    Opaque = 0,
    Masked = 1,
    Composite = 2,
    Multiply = 3,
    Add = 4,
    Sky = 5,
};

using FZvkOriginalVector = std::array<float, 4>;

struct FZvkOriginalStage
{
    std::vector<std::string> Textures;
    float AnimFrequency = 0.0f;
    FZvkOriginalVector A{}, B{}, C{}, D{}, E{}, F{}, G{}, H{};
    FZvkOriginalVector Atlas{};
    std::array<FZvkOriginalVector, 4> ModA{};
    std::array<FZvkOriginalVector, 4> ModB{};
    int32_t ModCount = 0;
};

struct FZvkOriginalMaterial
{
    std::string Name;
    std::vector<EZvkOriginalPass> Passes;
    bool TwoSided = false;
    bool CullBack = false;
    bool PolygonOffset = false;
    std::vector<FZvkOriginalStage> Stages;
    std::vector<FZvkOriginalVector> DeformA, DeformB, DeformC;
    int32_t VertexMode = 0;
    bool Sky = false;
    std::vector<std::string> FarBox;
    float CloudHeight = 128.0f;
    FZvkOriginalVector FogColourDepth{};
    FZvkOriginalVector FogPlane{};
    bool FirstStageWritesDepth = false;
    bool HasXonoticRecipe = false;
    int32_t BaseStage = -1;
    int32_t LightmapStage = -1;
    std::string NormalImage = "$white", DeluxeImage = "$white", GlossImage = "$white", GlowImage = "$white";
    float GlossIntensity = 1.0f, GlossExponent = 1.0f, SurfaceAlpha = 1.0f;
    std::string ReflectImage = "$white", CubeImage = "$white";
    int32_t CubeSize = -1;
};

struct FZvkOriginalVertex
{
    std::array<double, 3> Position{};
    std::array<double, 3> Normal{};
    std::array<double, 2> UV0{};
    std::array<double, 2> UV1{};
    std::array<uint8_t, 4> Colour{};
};

struct FZvkOriginalSection
{
    int32_t FirstIndex = 0;
    int32_t IndexCount = 0;
    int32_t MaterialIndex = 0;
    int32_t Model = 0;
};

struct FZvkOriginalInlineModel
{
    std::array<double, 3> Origin{};
    std::array<double, 3> Angles{};
};

struct FZvkOriginalTexture
{
    hv::Image Pixels;
    bool Lighting = false;
    bool Direction = false;
    bool bClamp = false;
    bool bMips = false;
    // 32 leaves the mip chain unlimited.
    int32_t MipLevels = 32;
};

struct FZvkOriginalVisibility;

// Ids compare ignoring case.
struct FZvkOriginalIdLess
{
    bool operator()(const std::string& A, const std::string& B) const;
};

struct FZvkOriginalManifest
{
    int32_t Version = 0;
    bool XonoticProfile = false;
    int32_t ListLimit = 0;
    int64_t TexelBudget = 0;
    std::vector<FZvkOriginalVertex> Vertices;
    std::vector<uint32_t> Indices;
    std::vector<FZvkOriginalMaterial> Materials;
    std::map<int32_t, FZvkOriginalInlineModel> InlineModels;
    std::vector<FZvkOriginalSection> Sections;
    std::map<std::string, FZvkOriginalTexture, FZvkOriginalIdLess> Textures;
    // The capture keys, read by the mirrors' own reader.
    hv::FZvkJson Captures;
    // A compiled map's visibility, where the manifest was made from one.
    std::shared_ptr<const FZvkOriginalVisibility> Visibility;
};

// The manifest path of a map path: its extension replaced by .original.json.
std::string ZvkOriginalManifestPath(const std::string& MapPath);
// Reads and checks the manifest of a map and every file it names; a
// relative map path is taken under ProjectFolder. Stops at the first
// failure with its sentence.
bool ZvkLoadOriginalManifest(const std::string& MapPath, float WorldScale, const std::string& ProjectFolder, FZvkOriginalManifest& OutManifest,
                             std::string& OutError);

bool ZvkReadOriginalAsset(const std::string& Path, int64_t MaxBytes, std::vector<uint8_t>& OutBytes, std::string& OutError);
// A safe relative file name below the manifest's folder, or false.
bool ZvkResolveManifestFile(const std::string& ManifestFolder, std::string_view File, std::string_view Extension, std::string& OutPath);
// An 8-bit RGB or RGBA PNG header of 1..8192 texels a side.
bool ZvkReadPngSize(const std::vector<uint8_t>& Bytes, int32_t& OutWidth, int32_t& OutHeight);

// The value of a key of an object, or none.
const hv::FZvkJson* ZvkFindJsonField(const hv::FZvkJson& Object, const char* Key);
// JSON field readers: false when the field is missing or of another type.
bool ZvkGetStringField(const hv::FZvkJson& Object, const char* Key, size_t MaxChars, std::string& Out);
bool ZvkGetNumberInRange(const hv::FZvkJson& Object, const char* Key, double Min, double Max, double& Out);
bool ZvkGetIntegerInRange(const hv::FZvkJson& Object, const char* Key, double Min, double Max, int32_t& Out);
bool ZvkReadNumberList(const hv::FZvkJson& Value, size_t Count, std::vector<double>& Out);
bool ZvkGetNumberListField(const hv::FZvkJson& Object, const char* Key, size_t Count, std::vector<double>& Out);

// The material entry readers; the caller turns a false into its sentence.
bool ZvkParseOriginalPasses(const hv::FZvkJson& Material, std::vector<EZvkOriginalPass>& OutPasses);
bool ZvkParseOriginalStage(const hv::FZvkJson& Stage, FZvkOriginalStage& OutStage, bool bVersion8);
bool ZvkParseOriginalDeforms(const hv::FZvkJson& Material, FZvkOriginalMaterial& InOutMaterial);
bool ZvkParseOriginalSky(const hv::FZvkJson& Material, FZvkOriginalMaterial& InOutMaterial);
// One whole material entry of a manifest of the given version.
bool ZvkParseOriginalMaterial(const hv::FZvkJson& Entry, const FZvkOriginalManifest& Manifest, FZvkOriginalMaterial& OutMaterial, std::string& OutError);
