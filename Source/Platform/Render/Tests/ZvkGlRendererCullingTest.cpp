// Sections wholly outside a view are left out of its draws; any part of
// them inside, or a view that sees them through another projection, keeps
// them drawn.
#include "Platform/Render/ZvkGlMatrices.h"
#include "ZvkRenderTestScene.h"

#include <functional>

namespace
{
constexpr int32_t Centre = RenderTest::Size / 2;
const char* const Red = R"({"Family": "Unlit", "Inputs": {"Color": {"Default": [1, 0, 0]}}})";
const char* const Green = R"({"Family": "Unlit", "Inputs": {"Color": {"Default": [0, 1, 0]}}})";
}

// From the origin looking along +X with 90 degrees each way (a square
// view), a point is seen where |Y| <= X and |Z| <= X, and X >= 10 (the
// near plane).
TEST(FrustumBox, BoxesAreOutsideOnlyWhenNoCornerIsSeen)
{
    const hv::Mat4 ViewProjection = hv::MakeInfinitePerspective(90.0f, 1.0f, 10.0f) * hv::MakeViewMatrix({}, {});
    const std::array<float, 4> Everything{0.0f, 0.0f, 0.0f, 1.0f};
    const hv::Transform Here;
    struct Case
    {
        const char* What;
        hv::Vector3 Centre;
        hv::Vector3 Half;
        bool bOutside;
    } Cases[] = {
        {"straight ahead", {100, 0, 0}, {1, 1, 1}, false},
        {"far ahead", {1e6, 0, 0}, {1, 1, 1}, false},
        {"behind the eye", {-100, 0, 0}, {1, 1, 1}, true},
        {"beside the eye, nearer than the near plane", {5, 0, 0}, {1, 1, 1}, true},
        {"across the near plane", {10, 0, 0}, {1, 1, 1}, false},
        {"round the eye", {0, 0, 0}, {50, 50, 50}, false},
        {"just inside the right edge: Y 98.5 to 99.5, X 99.5 to 100.5", {100, 99, 0}, {0.5, 0.5, 0.5}, false},
        {"past the right edge: Y 102 to 104, X 99 to 101", {100, 103, 0}, {1, 1, 1}, true},
        {"past the left edge", {100, -103, 0}, {1, 1, 1}, true},
        {"above the top", {100, 0, 103}, {1, 1, 1}, true},
        {"below the bottom", {100, 0, -103}, {1, 1, 1}, true},
        {"across the right edge", {100, 100, 0}, {1, 20, 1}, false},
        {"a flat box (a floor) ahead", {100, 0, -50}, {50, 50, 0}, false},
        {"reaching in at the top right corner", {100, 130, 130}, {1, 40, 40}, false},
    };
    for (const Case& Each : Cases)
        EXPECT_EQ(hv::IsBoxOutsideView(ViewProjection, Everything, Here, Each.Centre, Each.Half), Each.bOutside) << Each.What;

    // The transform carries the box: one behind the eye, turned half round
    // about Z, lies ahead; one beside the view (Y 149 to 151), halved along
    // Y, comes into it (Y 74.5 to 75.5).
    const hv::Transform Turned({}, {0.0, 180.0, 0.0});
    EXPECT_FALSE(hv::IsBoxOutsideView(ViewProjection, Everything, Turned, {-100, 0, 0}, {1, 1, 1}));
    const hv::Transform Halved({}, {}, {1.0, 0.5, 1.0});
    EXPECT_TRUE(hv::IsBoxOutsideView(ViewProjection, Everything, Here, {100, 150, 0}, {1, 1, 1}));
    EXPECT_FALSE(hv::IsBoxOutsideView(ViewProjection, Everything, Halved, {100, 150, 0}, {1, 1, 1}));

    // A clip plane keeping X >= 50 leaves out what lies wholly nearer.
    const std::array<float, 4> Beyond50{1.0f, 0.0f, 0.0f, -50.0f};
    EXPECT_TRUE(hv::IsBoxOutsideView(ViewProjection, Beyond50, Here, {30, 0, 0}, {5, 5, 5}));
    EXPECT_FALSE(hv::IsBoxOutsideView(ViewProjection, Beyond50, Here, {48, 0, 0}, {5, 5, 5}));
}

// A quad ahead, one behind the eye and one across the picture's right
// edge (90 degrees: the edge is where Y = X). Only the one behind is left
// out, and the picture is what it was: the edge column at 31.5 / 32 of
// the way out sees Y = 98.4 at X = 100, inside the quad's Y 80 to 120.
TEST_F(RenderTest, OnlySectionsWhollyOutsideTheViewAreLeftOut)
{
    WriteMaterial("M_Red", Red);
    WriteMaterial("M_Green", Green);
    AddQuad(100, 0, 0, 30, Material("M_Red"));
    AddQuad(-100, 0, 0, 30, Material("M_Red"));
    AddQuad(100, 100, 0, 20, Material("M_Green"));
    DrawFrame();
    EXPECT_EQ(Renderer->GetFrameStats().SectionsDrawn, 2);
    EXPECT_EQ(Renderer->GetFrameStats().SectionsCulled, 1);
    ExpectColor(PixelAt(Centre, Centre), 255, 0, 0, "the quad ahead");
    ExpectColor(PixelAt(Size - 1, Centre), 0, 255, 0, "the quad across the edge");

    // Turned about, the view sees the one that was behind.
    Family.Views[0].Rotation.Yaw = 180.0;
    DrawFrame();
    EXPECT_EQ(Renderer->GetFrameStats().SectionsDrawn, 1);
    EXPECT_EQ(Renderer->GetFrameStats().SectionsCulled, 2);
    ExpectColor(PixelAt(Centre, Centre), 255, 0, 0, "the quad that was behind");
}

// A first-person quad is judged by the projection it is drawn with: at
// X = 100 its Y 65 to 95 is past a 60-degree view's edge (Y = 57.7) but
// inside a 120-degree one's (Y = 173), where it is seen 0.8 / tan 60 of
// the half width right of the middle: 14.8 pixels.
TEST_F(RenderTest, FirstPersonSectionsAreJudgedByTheirOwnProjection)
{
    WriteMaterial("M_Green", Green);
    hv::ProceduralMeshComponent& Held = AddQuad(100, 80, 0, 15, Material("M_Green"));
    Held.FirstPersonPrimitiveType = hv::FirstPersonPrimitive::FirstPerson;
    Family.Views[0].FieldOfView = 60.0f;
    Family.Views[0].FirstPersonFieldOfView = 120.0f;
    DrawFrame();
    EXPECT_EQ(Renderer->GetFrameStats().SectionsCulled, 0);
    ExpectColor(PixelAt(Centre + 15, Centre), 0, 255, 0, "the held quad");

    Held.FirstPersonPrimitiveType = hv::FirstPersonPrimitive::None;
    DrawFrame();
    EXPECT_EQ(Renderer->GetFrameStats().SectionsCulled, 1) << "as a plain quad it is outside the 60-degree view";
}

// Each family's program takes every view's own uniforms: two views in
// bands, the lower one 100 below and looking 45 degrees up, see a sky quad
// filling both. The sky's colour goes from red at the horizon to green
// straight up by the height of the direction seen: 0 in the upper view's
// middle, 1 / sqrt 2 in the lower one's (a program left with the upper
// view's eye would give 0 there too).
TEST_F(RenderTest, EveryFamilyProgramDrawsWithItsOwnViewsUniforms)
{
    WriteMaterial("M_Sky", R"({"Family": "Sky", "Inputs": {"HorizonColor": {"Default": [1, 0, 0, 1]},
                               "ZenithColor": {"Default": [0, 1, 0, 1]}, "HorizonFalloff": {"Default": 1}}})");
    AddQuad(100, 0, 0, 400, Material("M_Sky"));
    Family.Views.push_back({{0.0, 0.0, -100.0}, {45.0, 0.0, 0.0}, 90.0f, -1.0f});
    DrawFrame();
    const double Up = 1.0 / std::sqrt(2.0);
    ExpectColor(PixelAt(Centre, Size / 4), 255, 0, 0, "the upper view's middle", 4);
    ExpectColor(PixelAt(Centre, 3 * Size / 4), Encoded(static_cast<float>(1.0 - Up), 1.0f), Encoded(static_cast<float>(Up), 1.0f), 0,
                "the lower view's middle", 4);
}

// A one-sided material shows only the side its triangles wind
// anticlockwise on, the side its normals face; a two-sided one (the
// default) both. The quad faces the camera; turned round (its triangles
// wound the other way) it shows its back. A one-sided red quad behind a
// two-sided green one shows through only once the green quad turns its
// back on a one-sided material of its own.
TEST_F(RenderTest, OneSidedMaterialsShowOnlyTheirFront)
{
    WriteMaterial("M_RedOneSided", R"({"Family": "Unlit", "TwoSided": false, "Inputs": {"Color": {"Default": [1, 0, 0]}}})");
    WriteMaterial("M_GreenOneSided", R"({"Family": "Unlit", "TwoSided": false, "Inputs": {"Color": {"Default": [0, 1, 0]}}})");
    WriteMaterial("M_Green", Green);
    const auto TurnRound = [](hv::ProceduralMeshComponent& Quad) {
        hv::ProceduralMeshSection Section = *Quad.GetSection(0);
        for (size_t First = 0; First + 2 < Section.Triangles.size(); First += 3)
            std::swap(Section.Triangles[First + 1], Section.Triangles[First + 2]);
        Quad.CreateMeshSection(0, std::move(Section));
    };
    hv::ProceduralMeshComponent& Back = AddQuad(200, 0, 0, 200, Material("M_RedOneSided"));
    hv::ProceduralMeshComponent& Front = AddQuad(100, 0, 0, 50, Material("M_Green"));
    struct FStep
    {
        const char* What;
        std::function<void()> Change;
        std::array<int, 3> Middle;
        std::array<int, 3> Edge;
    };
    const FStep Steps[] = {
        {"both facing the eye", [] {}, {0, 255, 0}, {255, 0, 0}},
        {"the two-sided quad turned round", [&] { TurnRound(Front); }, {0, 255, 0}, {255, 0, 0}},
        {"turned round, one-sided", [&] { Front.SetMaterial(0, Material("M_GreenOneSided")); }, {255, 0, 0}, {255, 0, 0}},
        {"the one-sided red quad turned round too", [&] { TurnRound(Back); }, {0, 0, 0}, {0, 0, 0}},
        {"the green quad facing the eye again", [&] { TurnRound(Front); }, {0, 255, 0}, {0, 0, 0}},
    };
    for (const FStep& Step : Steps)
    {
        Step.Change();
        DrawFrame();
        ExpectColor(PixelAt(Centre, Centre), Step.Middle[0], Step.Middle[1], Step.Middle[2], std::string(Step.What) + ": the middle");
        ExpectColor(PixelAt(4, Centre), Step.Edge[0], Step.Edge[1], Step.Edge[2], std::string(Step.What) + ": the edge");
    }
}
