#include "Game/Quake3/Content/ZvkQ3Md3.h"

#include "Game/Quake3/Public/Tests/ZvkMd3Fixture.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

namespace
{
using namespace ZvkMd3Fixture;

FTestSurface Triangle(size_t FrameCount = 1)
{
    FTestSurface Surface;
    Surface.Shaders = {"Models/Weapons2/Rocketl/Rocketl"};
    Surface.Indices = {0, 1, 2};
    Surface.TexCoords = {{0, 0}, {1, 0}, {0, 1}};
    Surface.Frames.assign(FrameCount, std::vector<FTestVertex>(3));
    return Surface;
}

// A surface of Vertices vertices and no triangles, for the limits.
FTestSurface Cloud(size_t Vertices, size_t FrameCount)
{
    FTestSurface Surface;
    Surface.TexCoords.assign(Vertices, {0, 0});
    Surface.Frames.assign(FrameCount, std::vector<FTestVertex>(Vertices));
    return Surface;
}

FTestModel BaseModel()
{
    FTestModel Model;
    Model.Frames[0].Tags = {FTestTag()};
    Model.Surfaces = {Triangle()};
    return Model;
}

bool IsEmpty(const FZvkMd3Model& Model)
{
    return Model.Name.empty() && Model.Frames.empty() && Model.Surfaces.empty();
}

std::string ParseError(const std::vector<uint8_t>& Bytes)
{
    FZvkMd3Model Model;
    Model.Name = "stale";
    Model.Frames.resize(1);
    std::string Error = "stale";
    EXPECT_FALSE(FZvkMd3Model::Parse(Bytes, Model, Error));
    EXPECT_TRUE(IsEmpty(Model)) << "nothing partial after: " << Error;
    return Error;
}

void ExpectNear(const FVec& Actual, const FVec& Expected, float Tolerance)
{
    for (int Index = 0; Index < 3; ++Index)
        EXPECT_NEAR(Actual[Index], Expected[Index], Tolerance) << "component " << Index;
}

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();
}

TEST(Md3Model, ReadsFramesTagsAndSurfaces)
{
    FTestModel Source;
    Source.Name = "models/weapons2/\xC9" "clair";
    Source.Frames.resize(2);
    Source.Frames[1].Mins = {-10, -20, -30};
    Source.Frames[1].Radius = 0.0f;
    for (int Frame = 0; Frame < 2; ++Frame)
    {
        FTestTag Barrel;
        Barrel.Name = "Tag_Barrel";
        Barrel.Origin = {float(Frame), 2, 3};
        Barrel.Axis = {FVec{2, 0, 0}, FVec{0, 0.5f, 0}, FVec{0, 0, -1}};
        FTestTag Flash;
        Flash.Name = "tag_FLASH";
        Flash.Origin = {9, 8, float(7 + Frame)};
        Source.Frames[Frame].Tags = {Barrel, Flash};
    }
    FTestSurface First = Triangle(2);
    First.Name = "Barrel_Main";
    First.Shaders = {"Models/Weapons2/\xC9" "Clair.TGA", "FLASH"};
    First.Indices = {0, 1, 2, 2, 1, 0};
    First.TexCoords = {{0.25f, -1.5f}, {1, 0}, {0, 2}};
    First.Frames[0] = {{64, 0, 0, 0, 0}, {-128, 1, 32767, 64, 0}, {0, -64, -32768, 64, 191}};
    First.Frames[1] = {{0, 0, 64, 128, 0}, {1, 2, 3, 0, 0}, {0, 0, 0, 0, 0}};
    FTestSurface Second = Triangle(2);
    Second.Name = "stock";
    Source.Surfaces = {First, Second};

    FZvkMd3Model Model;
    std::string Error = "stale";
    ASSERT_TRUE(FZvkMd3Model::Parse(Build(Source).Bytes, Model, Error)) << Error;
    EXPECT_TRUE(Error.empty());
    EXPECT_EQ(Model.Name, "models/weapons2/\xC3\x89" "clair") << "byte 0xC9 is U+00C9";

    ASSERT_EQ(Model.Frames.size(), 2u);
    EXPECT_EQ(Model.Frames[0].Mins, (FVec{-1, -2, -3}));
    EXPECT_EQ(Model.Frames[0].Maxs, (FVec{4, 5, 6}));
    EXPECT_EQ(Model.Frames[0].LocalOrigin, (FVec{0.5f, 0, 0}));
    EXPECT_EQ(Model.Frames[0].Radius, 7.0f);
    EXPECT_EQ(Model.Frames[1].Mins, (FVec{-10, -20, -30}));
    EXPECT_EQ(Model.Frames[1].Radius, 0.0f);
    for (int Frame = 0; Frame < 2; ++Frame)
    {
        const auto& Tags = Model.Frames[Frame].Tags;
        ASSERT_EQ(Tags.size(), 2u);
        EXPECT_EQ(Tags[0].Name, "Tag_Barrel") << "tag names keep their case";
        EXPECT_EQ(Tags[1].Name, "tag_FLASH");
        EXPECT_EQ(Tags[0].Origin, (FVec{float(Frame), 2, 3})) << "tag k of frame j is stored at j * tags + k";
        EXPECT_EQ(Tags[1].Origin, (FVec{9, 8, float(7 + Frame)}));
        EXPECT_EQ(Tags[0].Axis[0], (FVec{2, 0, 0})) << "axes are not normalised";
        EXPECT_EQ(Tags[0].Axis[1], (FVec{0, 0.5f, 0}));
        EXPECT_EQ(Tags[0].Axis[2], (FVec{0, 0, -1}));
    }

    ASSERT_EQ(Model.Surfaces.size(), 2u);
    const FZvkMd3Surface& Surface = Model.Surfaces[0];
    EXPECT_EQ(Surface.Name, "Barrel_Main") << "surface names keep their case";
    EXPECT_EQ(Surface.Shaders, (std::vector<std::string>{"models/weapons2/\xC3\x89" "clair.tga", "flash"}))
        << "only ASCII letters fold";
    EXPECT_EQ(Surface.Indices, (std::vector<int32_t>{0, 1, 2, 2, 1, 0}));
    ASSERT_EQ(Surface.TexCoords.size(), 3u);
    EXPECT_EQ(Surface.TexCoords[0], (std::array<float, 2>{0.25f, -1.5f}));
    EXPECT_EQ(Surface.TexCoords[2], (std::array<float, 2>{0, 2}));
    ASSERT_EQ(Surface.FrameVertices.size(), 2u);

    // Positions are the int16 values over 64.
    const auto& Frame0 = Surface.FrameVertices[0];
    ASSERT_EQ(Frame0.Positions.size(), 3u);
    ASSERT_EQ(Frame0.Normals.size(), 3u);
    EXPECT_EQ(Frame0.Positions[0], (FVec{1, 0, 0}));
    EXPECT_EQ(Frame0.Positions[1], (FVec{-2, 0.015625f, 511.984375f}));
    EXPECT_EQ(Frame0.Positions[2], (FVec{0, -1, -512}));
    EXPECT_EQ(Surface.FrameVertices[1].Positions[0], (FVec{0, 0, 1})) << "frame 1 follows all of frame 0";
    EXPECT_EQ(Surface.FrameVertices[1].Positions[1], (FVec{0.015625f, 0.03125f, 0.046875f}));

    // Normal angles step by 2 pi / 255: 64 steps are 1.576956 rad, just past a
    // right angle (cos -0.006160, sin 0.999981); 191 steps are 4.706229 rad
    // (cos -0.006160, sin -0.999981); 128 steps are 3.153913 rad (cos -0.999924,
    // sin -0.012320).
    ExpectNear(Frame0.Normals[0], {0, 0, 1}, 1e-6f);
    ExpectNear(Frame0.Normals[1], {0.999981f, 0, -0.006160f}, 2e-5f);
    ExpectNear(Frame0.Normals[2], {-0.006160f, -0.999962f, -0.006160f}, 2e-5f);
    ExpectNear(Surface.FrameVertices[1].Normals[0], {-0.012320f, 0, -0.999924f}, 2e-5f);

    EXPECT_EQ(Model.Surfaces[1].Name, "stock") << "the second surface starts where the first one's size ends";
    EXPECT_EQ(Model.Surfaces[1].Shaders, (std::vector<std::string>{"models/weapons2/rocketl/rocketl"}));
}

TEST(Md3Model, FramesOnlyAndFullNameFields)
{
    FTestModel Source;
    Source.Name = std::string(64, 'M');
    Source.Frames.resize(3);
    FBuiltMd3 Built = Build(Source);
    Built.PutU32(72, 0x41414141); // flags right after the name field are not part of it
    Built.Bytes.insert(Built.Bytes.end(), {1, 2, 3}); // bytes past the end offset are ignored

    FZvkMd3Model Model;
    std::string Error;
    ASSERT_TRUE(FZvkMd3Model::Parse(Built.Bytes, Model, Error)) << Error;
    EXPECT_EQ(Model.Name, std::string(64, 'M'));
    EXPECT_EQ(Model.Frames.size(), 3u);
    EXPECT_TRUE(Model.Frames[2].Tags.empty());
    EXPECT_TRUE(Model.Surfaces.empty());
}

TEST(Md3Model, CountsAtTheirLimitsPass)
{
    struct FCase
    {
        const char* Label;
        std::function<void(FTestModel&)> Shape;
    };
    const std::vector<FCase> Cases = {
        {"1024 frames", [](FTestModel& M) { M.Frames.resize(1024); }},
        {"16 tags", [](FTestModel& M) { M.Frames[0].Tags.assign(16, FTestTag()); }},
        {"32 surfaces", [](FTestModel& M) { M.Surfaces.assign(32, Cloud(0, 1)); }},
        {"256 shaders", [](FTestModel& M) { M.Surfaces = {Cloud(1, 1)}; M.Surfaces[0].Shaders.assign(256, "s"); }},
        {"4096 vertices", [](FTestModel& M) { M.Surfaces = {Cloud(4096, 1)}; }},
        {"8192 triangles", [](FTestModel& M) { M.Surfaces = {Cloud(1, 1)}; M.Surfaces[0].Indices.assign(3 * 8192, 0); }},
        {"2000000 vertex-frames", [](FTestModel& M) { M.Frames.resize(500); M.Surfaces = {Cloud(4000, 500)}; }},
    };
    for (const FCase& Case : Cases)
    {
        FTestModel Source;
        Case.Shape(Source);
        FZvkMd3Model Model;
        std::string Error;
        EXPECT_TRUE(FZvkMd3Model::Parse(Build(Source).Bytes, Model, Error)) << Case.Label << ": " << Error;
    }
}

TEST(Md3Model, CountsBeyondTheirLimitsFail)
{
    // Each file is complete, so only the limit itself can refuse it.
    struct FCase
    {
        const char* Label;
        std::function<void(FTestModel&)> Shape;
        const char* Error;
    };
    const char* Bounds = "MD3 frame, tag or surface bounds are invalid.";
    const char* SurfaceLimit = "MD3 surface allocation or span limit exceeded.";
    const std::vector<FCase> Cases = {
        {"1025 frames", [](FTestModel& M) { M.Frames.resize(1025); }, Bounds},
        {"17 tags", [](FTestModel& M) { M.Frames[0].Tags.assign(17, FTestTag()); }, Bounds},
        {"33 surfaces", [](FTestModel& M) { M.Surfaces.assign(33, Cloud(0, 1)); }, Bounds},
        {"257 shaders", [](FTestModel& M) { M.Surfaces = {Cloud(1, 1)}; M.Surfaces[0].Shaders.assign(257, "s"); }, SurfaceLimit},
        {"4097 vertices", [](FTestModel& M) { M.Surfaces = {Cloud(4097, 1)}; }, SurfaceLimit},
        {"8193 triangles", [](FTestModel& M) { M.Surfaces = {Cloud(1, 1)}; M.Surfaces[0].Indices.assign(3 * 8193, 0); }, SurfaceLimit},
        {"a 1-frame surface in a 2-frame model", [](FTestModel& M) { M.Frames.resize(2); M.Surfaces = {Cloud(1, 1)}; }, SurfaceLimit},
        {"2000001 vertex-frames over two surfaces",
         [](FTestModel& M) { M.Frames.resize(500); M.Surfaces = {Cloud(4000, 500), Cloud(1, 500)}; }, SurfaceLimit},
    };
    for (const FCase& Case : Cases)
    {
        FTestModel Source;
        Case.Shape(Source);
        EXPECT_EQ(ParseError(Build(Source).Bytes), Case.Error) << Case.Label;
    }
}

TEST(Md3Model, DamagedFilesFailWithTheirSentence)
{
    struct FCase
    {
        const char* Label;
        std::function<void(FBuiltMd3&)> Damage;
        const char* Error;
    };
    const char* Header = "Invalid MD3 v15 header.";
    const char* Bounds = "MD3 frame, tag or surface bounds are invalid.";
    const char* Frame = "Non-finite MD3 frame.";
    const char* SurfaceLimit = "MD3 surface allocation or span limit exceeded.";
    const char* Absent = "MD3 triangle references an absent vertex.";
    // The base model: one frame at 108, one tag at 164, one triangle surface at 276.
    const uint64_t Surface = 276;
    const std::vector<FCase> Cases = {
        {"107 bytes", [](FBuiltMd3& B) { B.Bytes.resize(107); }, Header},
        {"ident IDP2", [](FBuiltMd3& B) { B.Bytes[3] = '2'; }, Header},
        {"version 16", [](FBuiltMd3& B) { B.PutU32(4, 16); }, Header},
        {"no frames", [](FBuiltMd3& B) { B.PutU32(76, 0); }, Bounds},
        {"negative tag count", [](FBuiltMd3& B) { B.PutU32(80, 0xFFFFFFFF); }, Bounds},
        {"negative surface count", [](FBuiltMd3& B) { B.PutU32(84, 0xFFFFFFFF); }, Bounds},
        {"end offset past the file", [](FBuiltMd3& B) { B.PutU32(104, uint32_t(B.Bytes.size() + 1)); }, Bounds},
        {"end offset below 108", [](FBuiltMd3& B) { B.PutU32(104, 107); }, Bounds},
        {"frames offset inside the header", [](FBuiltMd3& B) { B.PutU32(92, 104); }, Bounds},
        {"frames run past the end offset", [](FBuiltMd3& B) { B.PutU32(92, uint32_t(B.Bytes.size() - 55)); }, Bounds},
        {"tags offset inside the header", [](FBuiltMd3& B) { B.PutU32(96, 0); }, Bounds},
        {"tags run past the end offset", [](FBuiltMd3& B) { B.PutU32(96, uint32_t(B.Bytes.size() - 111)); }, Bounds},
        {"surfaces offset past the end offset", [](FBuiltMd3& B) { B.PutU32(100, uint32_t(B.Bytes.size() + 1)); }, Bounds},
        {"surfaces offset inside the header", [](FBuiltMd3& B) { B.PutU32(100, 100); }, Bounds},

        {"radius -0.5", [](FBuiltMd3& B) { B.PutF32(108 + 36, -0.5f); }, Frame},
        {"radius NaN", [](FBuiltMd3& B) { B.PutF32(108 + 36, NaN); }, Frame},
        {"minimum bound 20000000", [](FBuiltMd3& B) { B.PutF32(108 + 4, 20000000.0f); }, Frame},
        {"infinite maximum bound", [](FBuiltMd3& B) { B.PutF32(108 + 20, -Inf); }, Frame},
        {"NaN local origin", [](FBuiltMd3& B) { B.PutF32(108 + 32, NaN); }, Frame},
        {"NaN tag origin", [](FBuiltMd3& B) { B.PutF32(164 + 68, NaN); }, "Non-finite MD3 tag."},
        {"tag origin beyond 10000000", [](FBuiltMd3& B) { B.PutF32(164 + 64, -10000001.0f); }, "Non-finite MD3 tag."},
        {"infinite last tag axis", [](FBuiltMd3& B) { B.PutF32(164 + 76 + 32, Inf); }, "Non-finite MD3 tag axis."},

        {"surfaces offset equal to the end offset",
         [](FBuiltMd3& B) { B.PutU32(100, uint32_t(B.Bytes.size())); }, "Truncated MD3 surface."},
        {"107 bytes left for the surface",
         [](FBuiltMd3& B) { B.PutU32(100, uint32_t(B.Bytes.size() - 107)); }, "Truncated MD3 surface."},
        {"a second surface announced but absent", [](FBuiltMd3& B) { B.PutU32(84, 2); }, "Truncated MD3 surface."},
        {"surface ident", [=](FBuiltMd3& B) { B.Bytes[Surface] = 'X'; }, "Invalid MD3 surface marker."},

        {"surface frame count differs", [=](FBuiltMd3& B) { B.PutU32(Surface + 72, 2); }, SurfaceLimit},
        {"negative shader count", [=](FBuiltMd3& B) { B.PutU32(Surface + 76, 0xFFFFFFFF); }, SurfaceLimit},
        {"surface size 107", [=](FBuiltMd3& B) { B.PutU32(Surface + 104, 107); }, SurfaceLimit},
        {"surface size past the end offset",
         [=](FBuiltMd3& B) { B.PutU32(Surface + 104, uint32_t(B.Bytes.size() - Surface + 1)); }, SurfaceLimit},
        {"triangles offset inside the surface header", [=](FBuiltMd3& B) { B.PutU32(Surface + 88, 104); }, SurfaceLimit},
        {"triangles run past the surface", [=](FBuiltMd3& B) { B.PutU32(Surface + 84, 10); }, SurfaceLimit},
        {"shaders offset past the surface", [=](FBuiltMd3& B) { B.PutU32(Surface + 92, 0x7FFFFFFF); }, SurfaceLimit},
        {"shaders run past the surface", [=](FBuiltMd3& B) { B.PutU32(Surface + 76, 5); }, SurfaceLimit},
        {"texture coordinates run past the surface",
         [=](FBuiltMd3& B) {
             const uint32_t Size = uint32_t(B.Bytes.size() - Surface);
             B.PutU32(Surface + 96, Size - 23);
         },
         SurfaceLimit},
        {"vertices run past the surface",
         [=](FBuiltMd3& B) {
             const uint32_t Size = uint32_t(B.Bytes.size() - Surface);
             B.PutU32(Surface + 100, Size - 23);
         },
         SurfaceLimit},

        {"triangle index equal to the vertex count",
         [](FBuiltMd3& B) { B.PutU32(B.Surfaces[0].TrianglesAt + 8, 3); }, Absent},
        {"negative triangle index", [](FBuiltMd3& B) { B.PutU32(B.Surfaces[0].TrianglesAt + 4, 0xFFFFFFFF); }, Absent},
        {"NaN texture coordinate",
         [](FBuiltMd3& B) { B.PutF32(B.Surfaces[0].TexCoordsAt + 20, NaN); }, "Non-finite MD3 texture coordinate."},
        {"infinite texture coordinate",
         [](FBuiltMd3& B) { B.PutF32(B.Surfaces[0].TexCoordsAt, Inf); }, "Non-finite MD3 texture coordinate."},
    };
    for (const FCase& Case : Cases)
    {
        FBuiltMd3 Built = Build(BaseModel());
        ASSERT_EQ(Built.Surfaces[0].Start, Surface);
        Case.Damage(Built);
        EXPECT_EQ(ParseError(Built.Bytes), Case.Error) << Case.Label;
    }
}

TEST(Md3Model, ChecksFollowFileOrder)
{
    // A bad tag of frame 0 is met before a bad frame 1, and a bad triangle
    // before a bad texture coordinate.
    FTestModel Source;
    Source.Frames.resize(2);
    Source.Frames[0].Tags = {FTestTag()};
    Source.Frames[1].Tags = {FTestTag()};
    Source.Frames[1].Radius = -1.0f;
    Source.Frames[0].Tags[0].Origin = {NaN, 0, 0};
    EXPECT_EQ(ParseError(Build(Source).Bytes), "Non-finite MD3 tag.");

    FTestModel Surfaces = BaseModel();
    Surfaces.Surfaces[0].Indices[0] = 3;
    Surfaces.Surfaces[0].TexCoords[0] = {NaN, 0};
    EXPECT_EQ(ParseError(Build(Surfaces).Bytes), "MD3 triangle references an absent vertex.");
}

TEST(Md3Model, FiniteVectorLimit)
{
    EXPECT_TRUE(ZvkIsFiniteVector(10000000.0f, -10000000.0f, 0.0f));
    EXPECT_FALSE(ZvkIsFiniteVector(0.0f, 10000001.0f, 0.0f));
    EXPECT_FALSE(ZvkIsFiniteVector(0.0f, 0.0f, -10000001.0f));
    EXPECT_FALSE(ZvkIsFiniteVector(NaN, 0.0f, 0.0f));
    EXPECT_FALSE(ZvkIsFiniteVector(0.0f, -Inf, 0.0f));
}
