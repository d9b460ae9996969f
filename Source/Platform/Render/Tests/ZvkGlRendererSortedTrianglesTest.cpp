// A see-through section whose mesh sorts its triangles is drawn from the
// triangle farthest from the eye, whatever order the section lists them in.
#include "ZvkRenderTestScene.h"

namespace
{
constexpr int32_t Centre = RenderTest::Size / 2;

// A triangle at distance X covering the picture's middle, in one colour.
void AddTriangle(hv::ProceduralMeshSection& Section, double X, const hv::LinearColor& Colour)
{
    const int32_t First = static_cast<int32_t>(Section.Vertices.size());
    Section.Vertices.insert(Section.Vertices.end(), {{X, -X, -X}, {X, X, -X}, {X, 0.0, X}});
    Section.Normals.insert(Section.Normals.end(), 3, {-1.0, 0.0, 0.0});
    Section.VertexColors.insert(Section.VertexColors.end(), 3, Colour);
    Section.Triangles.insert(Section.Triangles.end(), {First, First + 1, First + 2});
}
}

// Half-opaque red at 100 and blue at 200 over black, in linear light:
// blue first then red gives (0.5, 0, 0.25); red first then blue, as an
// unsorted section listing red first draws them, gives (0.25, 0, 0.5).
TEST_F(RenderTest, ASortingMeshDrawsItsSeeThroughTrianglesFromTheFarthest)
{
    WriteMaterial("M_Black", R"({"Family": "Unlit", "Inputs": {"Color": {"Default": [0, 0, 0, 1]}}})");
    WriteMaterial("M_Mist", R"({"Family": "Unlit", "Blend": "Translucent", "Inputs": {"Color": {"Default": [1, 1, 1, 0.5]}}})");
    const hv::LinearColor Red{1.0f, 0.0f, 0.0f, 1.0f};
    const hv::LinearColor Blue{0.0f, 0.0f, 1.0f, 1.0f};
    struct Case
    {
        const char* What;
        bool bRedListedFirst;
        bool bSort;
        std::array<float, 3> Linear;
    } Cases[] = {
        {"sorted, near listed first", true, true, {0.5f, 0.0f, 0.25f}},
        {"sorted, far listed first", false, true, {0.5f, 0.0f, 0.25f}},
        {"unsorted, near listed first", true, false, {0.25f, 0.0f, 0.5f}},
        {"unsorted, far listed first", false, false, {0.5f, 0.0f, 0.25f}},
    };
    for (const Case& Each : Cases)
    {
        Meshes.clear();
        AddQuad(400, 0, 0, 400, Material("M_Black"));
        hv::ProceduralMeshSection Section;
        AddTriangle(Section, Each.bRedListedFirst ? 100.0 : 200.0, Each.bRedListedFirst ? Red : Blue);
        AddTriangle(Section, Each.bRedListedFirst ? 200.0 : 100.0, Each.bRedListedFirst ? Blue : Red);
        Meshes.push_back(hv::NewObject<hv::ProceduralMeshComponent>(nullptr, "Mist"));
        Meshes.back()->CreateMeshSection(0, std::move(Section));
        Meshes.back()->SetMaterial(0, Material("M_Mist"));
        Meshes.back()->bSortTriangles = Each.bSort;
        DrawFrame();
        ExpectColor(PixelAt(Centre, Centre), Encoded(Each.Linear[0], 1.0f), Encoded(Each.Linear[1], 1.0f), Encoded(Each.Linear[2], 1.0f), Each.What);
    }
}

// The order follows the eye: seen from beyond the far triangle, looking
// back, the red one is the farther and goes first.
TEST_F(RenderTest, SortedTrianglesFollowTheEye)
{
    WriteMaterial("M_Mist", R"({"Family": "Unlit", "Blend": "Translucent", "Inputs": {"Color": {"Default": [1, 1, 1, 0.5]}}})");
    hv::ProceduralMeshSection Section;
    AddTriangle(Section, 100.0, {1.0f, 0.0f, 0.0f, 1.0f});
    AddTriangle(Section, 200.0, {0.0f, 0.0f, 1.0f, 1.0f});
    Meshes.push_back(hv::NewObject<hv::ProceduralMeshComponent>(nullptr, "Mist"));
    Meshes.back()->CreateMeshSection(0, std::move(Section));
    Meshes.back()->SetMaterial(0, Material("M_Mist"));
    Meshes.back()->bSortTriangles = true;
    DrawFrame();
    ExpectColor(PixelAt(Centre, Centre), Encoded(0.5f, 1.0f), 0, Encoded(0.25f, 1.0f), "from the front");
    Family.Views[0].Location = {300.0, 0.0, 0.0};
    Family.Views[0].Rotation = {0.0, 180.0, 0.0};
    DrawFrame();
    ExpectColor(PixelAt(Centre, Centre), Encoded(0.25f, 1.0f), 0, Encoded(0.5f, 1.0f), "from behind");
    SavePicture("sorted_triangles_from_behind");
}
