#include "Game/Quake3/Public/Tests/ZvkMd3Fixture.h"
#include "Game/Quake3/Public/ZvkQ3Tags.h"
#include "Platform/Public/World/ZvkComponents.h"

#include "Game/Quake3/Public/Tests/ZvkQ3ScriptRuntime.h"

#include <cmath>
#include <numbers>

namespace
{
using namespace ZvkMd3Fixture;

const double Half = std::sqrt(0.5);
// The model light (-0.35, 0.2, 0.91) / sqrt(0.9906) seen by an upward normal.
const double UpShade = 0.4 + 0.6 * 0.91 / std::sqrt(0.9906);

// Quake III turns a quarter about z: forward along y, left along -x.
const std::array<FVec, 3> QuarterTurn{FVec{0, 1, 0}, FVec{-1, 0, 0}, FVec{0, 0, 1}};
const std::array<FVec, 3> Identity{FVec{1, 0, 0}, FVec{0, 1, 0}, FVec{0, 0, 1}};

// Frame 0: the flash at the origin unturned; frame 1: at (10, 20, 0),
// turned a quarter. A zero axis and a barrel tag in both.
FTestModel TaggedModel()
{
    FTestModel Model;
    Model.Frames = {FTestFrame(), FTestFrame()};
    Model.Frames[0].Tags = {{"tag_flash", {0, 0, 0}, Identity}, {"tag_zero", {1, 2, 3}, {}}, {"tag_barrel", {10, 2, 0}, Identity}};
    Model.Frames[1].Tags = {{"tag_flash", {10, 20, 0}, QuarterTurn}, {"tag_zero", {1, 2, 3}, {}}, {"tag_barrel", {10, 2, 0}, Identity}};
    return Model;
}

// One triangle whose first corner moves 4 units along x a frame: raw
// positions are 64ths of a unit, all normals up.
FTestSurface MovingTriangle(const std::string& Shader, size_t Frames)
{
    FTestSurface Surface;
    Surface.Name = Shader;
    Surface.Shaders = {Shader};
    Surface.Indices = {0, 1, 2};
    Surface.TexCoords = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}};
    for (size_t Frame = 0; Frame < Frames; ++Frame)
        Surface.Frames.push_back({{int16_t(256 * Frame), 512, 0}, {0, 0, 64}, {64, 0, 0}});
    return Surface;
}

// Normals are stored as two angles in 255ths of a turn, the first from
// straight up: 0 is up, 64 a little past level towards +x, 128 a little past
// straight down. One triangle whose normals turn so, a frame each.
constexpr double NormalStep = 2.0 * std::numbers::pi / 255.0;

FTestSurface TurningTriangle()
{
    FTestSurface Surface = MovingTriangle("models/test/skin.tga", 0);
    for (const uint8_t Angle : {0, 64, 128})
        Surface.Frames.push_back({{0, 512, 0, Angle, 0}, {0, 0, 64, Angle, 0}, {64, 0, 0, Angle, 0}});
    return Surface;
}

// (sin, 0, cos) of a stored first angle, in Quake III's axes.
hv::Vector3 StoredNormal(int Angle)
{
    return {std::sin(Angle * NormalStep), 0.0, std::cos(Angle * NormalStep)};
}

double ShadeOf(const hv::Vector3& N)
{
    return 0.4f + 0.6f * std::max(0.0, (-0.35 * N.X + 0.2 * N.Y + 0.91 * N.Z) / std::sqrt(0.9906));
}

std::string Md3Bytes(FTestModel Model)
{
    const std::vector<uint8_t> Bytes = Build(Model).Bytes;
    return std::string(Bytes.begin(), Bytes.end());
}

FZvkMd3Model Parsed(const FTestModel& Model)
{
    FZvkMd3Model Out;
    std::string Error;
    const std::vector<uint8_t> Bytes = Build(Model).Bytes;
    EXPECT_TRUE(FZvkMd3Model::Parse(Bytes, Out, Error)) << Error;
    return Out;
}

void ExpectVector(const hv::Vector3& Seen, const hv::Vector3& Expected, const std::string& What, double Tolerance = 1e-5)
{
    EXPECT_NEAR(Seen.X, Expected.X, Tolerance) << What;
    EXPECT_NEAR(Seen.Y, Expected.Y, Tolerance) << What;
    EXPECT_NEAR(Seen.Z, Expected.Z, Tolerance) << What;
}

const char* const Scripts = R"(
models/test/back
{
	cull back
	{
		map models/test/skin.tga
	}
}
models/test/glow
{
	{
		map models/test/skin.tga
		blendFunc GL_ONE GL_ONE
	}
}
)";
}

// Tags in the engine's axes at whole and fractional frames, worked by hand:
// y negates, so the quarter turn sends the engine's x to -y and its y to x;
// half way the rotation is an eighth turn the same way.
TEST(Q3Tags, TagTransformsAtWholeAndFractionalFrames)
{
    const FZvkMd3Model Model = Parsed(TaggedModel());
    struct Case
    {
        const char* What;
        const char* Tag;
        double Frame;
        hv::Vector3 Location, ImageOfX, ImageOfY;
    } Cases[] = {
        {"frame 0", "tag_flash", 0.0, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
        {"frame 1", "tag_flash", 1.0, {10, -20, 0}, {0, -1, 0}, {1, 0, 0}},
        {"half way", "tag_flash", 0.5, {5, -10, 0}, {Half, -Half, 0}, {Half, Half, 0}},
        {"a quarter of the way", "tag_flash", 0.25, {2.5, -5, 0}, {std::cos(std::numbers::pi / 8), -std::sin(std::numbers::pi / 8), 0}, {std::sin(std::numbers::pi / 8), std::cos(std::numbers::pi / 8), 0}},
        {"past the last frame", "tag_flash", 9.0, {10, -20, 0}, {0, -1, 0}, {1, 0, 0}},
        {"before the first", "tag_flash", -2.0, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
        {"names ignore case", "TAG_Flash", 1.0, {10, -20, 0}, {0, -1, 0}, {1, 0, 0}},
        {"no such tag", "tag_none", 1.0, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
        {"a zero axis turns nothing", "tag_zero", 0.0, {1, -2, 3}, {1, 0, 0}, {0, 1, 0}},
    };
    for (const Case& Each : Cases)
    {
        const hv::Transform Tag = ZvkQ3LerpTag(Model, Each.Tag, Each.Frame);
        ExpectVector(Tag.Location, Each.Location, std::string(Each.What) + ": location");
        ExpectVector(Tag.Rotation.Rotate({1, 0, 0}), Each.ImageOfX, std::string(Each.What) + ": x");
        ExpectVector(Tag.Rotation.Rotate({0, 1, 0}), Each.ImageOfY, std::string(Each.What) + ": y");
        ExpectVector(Tag.Scale, {1, 1, 1}, std::string(Each.What) + ": scale");
    }
    const hv::Transform Whole = ZvkQ3TagTransform(Model, "tag_flash", 1);
    ExpectVector(Whole.Location, {10, -20, 0}, "one whole frame");
    ExpectVector(ZvkQ3TagTransform(Model, "tag_flash", 7).Location, {0, 0, 0}, "a frame the model lacks is the identity");
    ExpectVector(ZvkQ3LerpTag(FZvkMd3Model{}, "tag_flash", 0.5).Location, {0, 0, 0}, "a model without frames");
}

class FZvkQ3ModelMeshTest : public FZvkQ3ScriptRuntimeTest
{
protected:
    void SetUp() override
    {
        FTestModel Moving;
        Moving.Frames.assign(4, FTestFrame());
        Moving.Surfaces = {MovingTriangle("models/test/back", 4), MovingTriangle("models/test/skin.tga", 4)};
        FTestModel Glow;
        Glow.Surfaces = {MovingTriangle("models/test/glow", 1)};
        FTestModel Gun = TaggedModel();
        Gun.Surfaces = {MovingTriangle("models/test/skin.tga", 2)};
        FTestModel Barrel;
        Barrel.Surfaces = {MovingTriangle("models/test/skin.tga", 1)};
        FTestModel Untagged;
        Untagged.Surfaces = {MovingTriangle("models/test/skin.tga", 1)};
        FTestModel Turning;
        Turning.Frames.assign(3, FTestFrame());
        Turning.Surfaces = {TurningTriangle()};
        MountArchive({{"scripts/test.shader", Scripts, 8},
                      {"models/test/skin.tga", ZvkSolidTga(1, 1, {0, 0, 255, 255}), 0},
                      {"models/test/moving.md3", Md3Bytes(Moving), 8},
                      {"models/test/glow.md3", Md3Bytes(Glow), 8},
                      {"models/weapons2/machinegun/machinegun.md3", Md3Bytes(Gun), 8},
                      {"models/weapons2/machinegun/machinegun_barrel.md3", Md3Bytes(Barrel), 8},
                      {"models/weapons2/plasma/plasma.md3", Md3Bytes(Gun), 8},
                      {"models/weapons2/gauntlet/gauntlet.md3", Md3Bytes(Untagged), 8},
                      {"models/weapons2/gauntlet/gauntlet_barrel.md3", Md3Bytes(Barrel), 0},
                      {"models/test/turning.md3", Md3Bytes(Turning), 8}});
    }

    std::unique_ptr<hv::ProceduralMeshComponent> MeshOwner = hv::NewObject<hv::ProceduralMeshComponent>(nullptr, "Mesh");
    hv::ProceduralMeshComponent& Mesh = *MeshOwner;
};

// Frames blend by the fraction and clamp to the model's; the transform
// scales, turns and moves the points; the first corner of frame f sits at
// (4f, 8, 0) in the file, so (4f, -8, 0) in the engine.
TEST_F(FZvkQ3ModelMeshTest, FramesBlendAndThePlacementMovesThePoints)
{
    struct Case
    {
        const char* What;
        double Frame;
        hv::Transform Placement;
        hv::Vector3 FirstCorner;
    } Cases[] = {
        {"frame 1.25: 75 % frame 1, 25 % frame 2", 1.25, {}, {5, -8, 0}},
        {"frame 9: the last frame alone", 9.0, {}, {12, -8, 0}},
        {"frame -1: the first", -1.0, {}, {0, -8, 0}},
        // (4, -8, 0) doubled, turned a quarter by yaw ((x, y) to (-y, x)), moved 100 along x.
        {"frame 1 scaled, turned and moved", 1.0, hv::Transform({100, 0, 0}, {0, 90, 0}, {2, 2, 2}), {116, 8, 0}},
    };
    for (const Case& Each : Cases)
    {
        ASSERT_TRUE(Runtime->BuildModelMesh(&Mesh, "models/test/moving.md3", Each.Frame, Each.Placement, false)) << Each.What;
        ASSERT_EQ(Mesh.GetNumSections(), 2) << Each.What;
        const hv::ProceduralMeshSection& Section = *Mesh.GetSection(0);
        ExpectVector(Section.Vertices[0], Each.FirstCorner, Each.What);
        ExpectVector(Section.Normals[0], {0, 0, 1}, std::string(Each.What) + ": the normal stays up");
        EXPECT_NEAR(Section.VertexColors[0].R, UpShade, 1e-5) << Each.What;
        EXPECT_FLOAT_EQ(Section.VertexColors[0].A, 1.0f) << Each.What;
        EXPECT_FLOAT_EQ(Section.UV0[1].X, 1.0f) << Each.What;
    }
    EXPECT_EQ(Mesh.GetSection(0)->Triangles, (std::vector<int32_t>{0, 1, 2})) << "cull back keeps the winding";
    EXPECT_EQ(Mesh.GetSection(1)->Triangles, (std::vector<int32_t>{0, 2, 1})) << "any other shader swaps it";
    EXPECT_TRUE(Mesh.GetCastShadow());
    hv::LinearColor StageA;
    const auto Implicit = std::dynamic_pointer_cast<hv::MaterialInstanceDynamic>(Mesh.GetMaterial(1));
    ASSERT_TRUE(Implicit);
    ASSERT_TRUE(Implicit->GetVectorParameterValue("Stage0A", StageA));
    EXPECT_EQ(StageA.B, 3.0f) << "a bare image shades by the vertex light";
}

// An additive model casts no shadow of its own; appended after a shadow
// caster the mesh keeps casting, and a missing model changes nothing.
TEST_F(FZvkQ3ModelMeshTest, AppendingAddsSectionsAndKeepsTheShadow)
{
    ASSERT_TRUE(Runtime->BuildModelMesh(&Mesh, "models/test/glow.md3", 0.0, {}, false));
    EXPECT_EQ(Mesh.GetNumSections(), 1);
    EXPECT_FALSE(Mesh.GetCastShadow());
    ASSERT_TRUE(Runtime->BuildModelMesh(&Mesh, "models/test/moving.md3", 0.0, {}, false));
    ASSERT_TRUE(Runtime->BuildModelMesh(&Mesh, "models/test/glow.md3", 0.0, {}, true));
    EXPECT_EQ(Mesh.GetNumSections(), 3);
    EXPECT_TRUE(Mesh.GetCastShadow());
    EXPECT_FALSE(Runtime->BuildModelMesh(&Mesh, "models/test/none.md3", 0.0, {}, false));
    EXPECT_EQ(Mesh.GetNumSections(), 3);
    EXPECT_FALSE(Runtime->BuildModelMesh(nullptr, "models/test/glow.md3", 0.0, {}, false));
}

// The machine gun's barrel sits on its tag_barrel, (10, 2, 0) in the file;
// the plasma gun has no barrel, and without the BFG's models its slot fails.
TEST_F(FZvkQ3ModelMeshTest, WeaponsCarryTheirBarrelOnItsTag)
{
    ASSERT_TRUE(Runtime->BuildWeaponMesh(&Mesh, 1));
    ASSERT_EQ(Mesh.GetNumSections(), 2);
    ExpectVector(Mesh.GetSection(0)->Vertices[0], {0, -8, 0}, "the gun at frame 0");
    ExpectVector(Mesh.GetSection(1)->Vertices[0], {10, -10, 0}, "the barrel: (0, -8, 0) moved by (10, -2, 0)");
    ASSERT_TRUE(Runtime->BuildWeaponMesh(&Mesh, 3));
    EXPECT_EQ(Mesh.GetNumSections(), 1);
    EXPECT_FALSE(Runtime->BuildWeaponMesh(&Mesh, 5));
    EXPECT_FALSE(Runtime->BuildWeaponMesh(&Mesh, 2)) << "the rocket launcher's model is missing here";
}

// Normals blend between frames and come out of unit length again, turn with
// the placement but are not scaled by it, and shade the vertex by the model
// light, at least 0.4 when turned away from it.
TEST_F(FZvkQ3ModelMeshTest, NormalsBlendTurnWithThePlacementAndShade)
{
    const hv::Vector3 Up = StoredNormal(0);
    const hv::Vector3 Level = StoredNormal(64);
    const hv::Vector3 Blend = (Up + Level) * 0.5;
    const hv::Vector3 Halfway = Blend * (1.0 / std::sqrt(Blend.X * Blend.X + Blend.Z * Blend.Z));
    struct Case
    {
        const char* What;
        double Frame;
        hv::Transform Placement;
        hv::Vector3 Normal;
    } Cases[] = {
        {"half way from up to level", 0.5, {}, Halfway},
        // A quarter yaw sends x to y; the doubled scale leaves the normal whole.
        {"level, turned a quarter and doubled", 1.0, hv::Transform({5, 0, 0}, {0, 90, 0}, {2, 2, 2}), {0, Level.X, Level.Z}},
        {"nearly down, away from the light", 2.0, {}, StoredNormal(128)},
    };
    for (const Case& Each : Cases)
    {
        ASSERT_TRUE(Runtime->BuildModelMesh(&Mesh, "models/test/turning.md3", Each.Frame, Each.Placement, false)) << Each.What;
        const hv::ProceduralMeshSection& Section = *Mesh.GetSection(0);
        for (size_t Vertex = 0; Vertex < 3; ++Vertex)
        {
            ExpectVector(Section.Normals[Vertex], Each.Normal, Each.What);
            EXPECT_NEAR(Section.VertexColors[Vertex].R, ShadeOf(Each.Normal), 1e-5) << Each.What;
        }
    }
    EXPECT_FLOAT_EQ(Mesh.GetSection(0)->VertexColors[0].G, 0.4f) << "turned away: the ambient share alone";
}

// The gauntlet's frames hold no tag_barrel: its barrel stays at the gun's
// own origin.
TEST_F(FZvkQ3ModelMeshTest, ABarrelWithoutItsTagSitsAtTheModelsOrigin)
{
    ASSERT_TRUE(Runtime->BuildWeaponMesh(&Mesh, 0));
    ASSERT_EQ(Mesh.GetNumSections(), 2);
    ExpectVector(Mesh.GetSection(0)->Vertices[0], {0, -8, 0}, "the gun");
    ExpectVector(Mesh.GetSection(1)->Vertices[0], {0, -8, 0}, "the barrel on it");
}
