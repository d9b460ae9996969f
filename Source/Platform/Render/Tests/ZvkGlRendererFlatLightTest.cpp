// Sections whose triangles each have one normal take their diffuse light
// from the vertex shader; curved ones keep the light worked out per pixel.
// Both must show what the shading's formulas give.
#include "Platform/Render/ZvkGlMeshCache.h"
#include "ZvkRenderTestScene.h"

#include <cmath>

namespace
{
constexpr int32_t Centre = RenderTest::Size / 2;
const char* const PlainSurface = R"({"Family": "LitSurface", "Inputs": {"BaseColor": {"Default": [0.8, 0.6, 0.4]}}})";
constexpr float Base[3] = {0.8f, 0.6f, 0.4f};
constexpr double Ambient = 0.1;

void SetNormals(hv::ProceduralMeshComponent& Quad, const std::vector<hv::Vector3>& Normals)
{
    hv::ProceduralMeshSection Section = *Quad.GetSection(0);
    Section.Normals = Normals;
    Quad.CreateMeshSection(0, std::move(Section));
}
}

// A white sun of intensity 1 pitched 60 degrees down (towards it:
// (-0.5, 0, sqrt(3)/2)) and a sky light of 0.1 without a cubemap: the quad
// shows base x (0.1 + max(N.L, 0)), with N the normal turned to the eye's
// side. The quad is two-sided, so its back is seen too.
TEST_F(RenderTest, AFlatSectionIsLitByTheFaceTheEyeSees)
{
    WriteMaterial("M_Plain", PlainSurface);
    hv::ProceduralMeshComponent& Quad = AddQuad(100, 0, 0, 50, Material("M_Plain"));
    auto& Sun = AddComponent<hv::DirectionalLightComponent>();
    Sun.SetRelativeRotation({-60.0, 0.0, 0.0});
    Sun.Intensity = 1.0f;
    auto& Sky = AddComponent<hv::SkyLightComponent>();
    Sky.LightColor = {0.1f, 0.1f, 0.1f, 1.0f};
    Scene.Lights = {LightOf(Sun), LightOf(Sky)};
    Family.DisplayGamma = 2.2f;
    const double Root3Half = std::sqrt(3.0) / 2.0;
    struct Case
    {
        const char* What;
        hv::Vector3 Normal;
        double Facing;
    } Cases[] = {
        {"facing the eye: N.L = 0.5", {-1.0, 0.0, 0.0}, 0.5},
        {"its back seen: turned to the eye, N.L = 0.5", {1.0, 0.0, 0.0}, 0.5},
        {"tilted up: N.L = 0.3 + 0.8 sqrt(3)/2", {-0.6, 0.0, 0.8}, 0.3 + 0.8 * Root3Half},
        {"tilted down, away from the sun: sky alone", {-0.6, 0.0, -0.8}, 0.0},
        {"tilted down, its back seen: turned, N.L = 0.3 + 0.8 sqrt(3)/2", {0.6, 0.0, -0.8}, 0.3 + 0.8 * Root3Half},
    };
    for (const Case& Each : Cases)
    {
        SetNormals(Quad, std::vector<hv::Vector3>(4, Each.Normal));
        DrawFrame();
        const double Light = Ambient + Each.Facing;
        ExpectColor(PixelAt(Centre, Centre), Encoded(static_cast<float>(Base[0] * Light), 2.2f), Encoded(static_cast<float>(Base[1] * Light), 2.2f),
                    Encoded(static_cast<float>(Base[2] * Light), 2.2f), Each.What, 1);
    }
}

// The quad's left corners lean their normals 60 degrees to the left, the
// right ones 60 degrees to the right, under a sun straight along the view
// (towards it: -x). The centre pixel (half a pixel right of the middle, at
// 0.515625 of the way across) sees the normals interpolated there,
// (-0.5, sin 60 x 0.03125, 0) made unit: lit per corner it would show
// N.L = 0.5 instead.
TEST_F(RenderTest, ACurvedSectionKeepsItsLightPerPixel)
{
    WriteMaterial("M_Plain", PlainSurface);
    hv::ProceduralMeshComponent& Quad = AddQuad(100, 0, 0, 50, Material("M_Plain"));
    const double Sin60 = std::sqrt(3.0) / 2.0;
    const hv::Vector3 Left{-0.5, -Sin60, 0.0};
    const hv::Vector3 Right{-0.5, Sin60, 0.0};
    SetNormals(Quad, {Left, Right, Right, Left});
    auto& Sun = AddComponent<hv::DirectionalLightComponent>();
    Sun.Intensity = 1.0f;
    auto& Sky = AddComponent<hv::SkyLightComponent>();
    Sky.LightColor = {0.1f, 0.1f, 0.1f, 1.0f};
    Scene.Lights = {LightOf(Sun), LightOf(Sky)};
    Family.DisplayGamma = 1.0f;
    DrawFrame();
    const double Across = Sin60 * (2.0 * 0.515625 - 1.0);
    const double Facing = 0.5 / std::sqrt(0.25 + Across * Across);
    const double Light = Ambient + Facing;
    ExpectColor(PixelAt(Centre, Centre), Encoded(static_cast<float>(Base[0] * Light), 1.0f), Encoded(static_cast<float>(Base[1] * Light), 1.0f),
                Encoded(static_cast<float>(Base[2] * Light), 1.0f), "the normal interpolated to the pixel", 1);
}

// Flat where every triangle's corners share one normal as the buffer holds
// it; never so for a skinned section, whose bones turn each corner's own
// way; and worked out again when the section's vertices or triangles change.
TEST_F(RenderTest, TheMeshCacheMarksFlatSections)
{
    hv::ProceduralMeshComponent& Quad = AddQuad(100, 0, 0, 50, nullptr);
    hv::GlMeshCache Cache;
    ASSERT_EQ(Cache.SectionsOf(hv::GlMeshSource::Of(Quad)).size(), 1u);
    EXPECT_TRUE(Cache.SectionsOf(hv::GlMeshSource::Of(Quad))[0].bFlat) << "one normal for all four corners";

    // Normals F F F U under triangles (0 1 2) and (0 2 3): the second mixes them.
    const hv::Vector3 Up{-0.6, 0.0, 0.8};
    const hv::Vector3 Facing{-1.0, 0.0, 0.0};
    ASSERT_TRUE(Quad.UpdateMeshSection(0, Quad.GetSection(0)->Vertices, {Facing, Facing, Facing, Up}, {}, {}));
    EXPECT_FALSE(Cache.SectionsOf(hv::GlMeshSource::Of(Quad))[0].bFlat) << "rewritten with a triangle of two normals";

    // The first triangle alone has one normal.
    std::vector<int32_t> First{0, 1, 2};
    ASSERT_TRUE(Quad.UpdateMeshSectionTriangles(0, First));
    EXPECT_TRUE(Cache.SectionsOf(hv::GlMeshSource::Of(Quad))[0].bFlat) << "new triangles over one normal";

    hv::ProceduralMeshComponent& Other = AddQuad(100, 0, 0, 50, nullptr);
    const std::vector<hv::SkinInfluence> Influences(4);
    hv::GlMeshSource Skinned = hv::GlMeshSource::Of(Other);
    Skinned.Influences = {&Influences};
    ASSERT_EQ(Cache.SectionsOf(Skinned).size(), 1u);
    EXPECT_TRUE(Cache.SectionsOf(Skinned)[0].bSkinned);
    EXPECT_FALSE(Cache.SectionsOf(Skinned)[0].bFlat) << "skinned";
}
