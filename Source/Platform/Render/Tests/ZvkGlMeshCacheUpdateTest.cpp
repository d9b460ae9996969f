// A section updated in place is written into the GL buffers it has; one
// made anew, or of another size, gets new buffers.
#include "Platform/Render/ZvkGlMeshCache.h"
#include "ZvkRenderTestScene.h"

namespace
{
constexpr int32_t Centre = RenderTest::Size / 2;

// The first vertex's position as the vertex buffer holds it.
std::array<float, 3> BufferedFirstPosition(const hv::GlMeshSection& Section)
{
    std::array<float, 3> Position{};
    glBindBuffer(GL_ARRAY_BUFFER, Section.VertexBuffer);
    glGetBufferSubData(GL_ARRAY_BUFFER, 0, sizeof(Position), Position.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return Position;
}

GLint BufferSize(GLuint Buffer)
{
    GLint Size = 0;
    glBindBuffer(GL_ARRAY_BUFFER, Buffer);
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &Size);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return Size;
}

std::vector<hv::Vector3> Moved(const hv::ProceduralMeshSection& Section, const hv::Vector3& By)
{
    std::vector<hv::Vector3> Positions;
    for (const hv::Vector3& P : Section.Vertices)
        Positions.push_back(P + By);
    return Positions;
}
}

TEST_F(RenderTest, AnUpdatedSectionIsRewrittenInTheBuffersItHas)
{
    hv::ProceduralMeshComponent& Quad = AddQuad(100, 0, 0, 50, nullptr);
    hv::ProceduralMeshSection Second = *Quad.GetSection(0);
    Quad.CreateMeshSection(1, Second);
    hv::GlMeshCache Cache;
    const std::vector<hv::GlMeshSection> First = Cache.SectionsOf(hv::GlMeshSource::Of(Quad));
    ASSERT_EQ(First.size(), 2u);
    EXPECT_EQ(Cache.GetSectionUploads(), 2u);

    ASSERT_TRUE(Quad.UpdateMeshSection(1, Moved(Second, {0.0, 10.0, 0.0}), {}, {}, {}));
    const std::vector<hv::GlMeshSection>& Updated = Cache.SectionsOf(hv::GlMeshSource::Of(Quad));
    ASSERT_EQ(Updated.size(), 2u);
    EXPECT_EQ(Cache.GetSectionUploads(), 2u) << "no new buffers";
    EXPECT_EQ(Cache.GetSectionRewrites(), 1u) << "only the updated section is written";
    EXPECT_EQ(Updated[1].VertexBuffer, First[1].VertexBuffer);
    EXPECT_EQ(BufferSize(Updated[1].VertexBuffer), BufferSize(First[1].VertexBuffer));
    const std::array<float, 3> Written = BufferedFirstPosition(Updated[1]);
    EXPECT_FLOAT_EQ(Written[0], 100.0f);
    EXPECT_FLOAT_EQ(Written[1], -40.0f);
    EXPECT_FLOAT_EQ(Written[2], -50.0f);
    EXPECT_DOUBLE_EQ(Updated[1].Centre.Y, 10.0);
    EXPECT_FLOAT_EQ(BufferedFirstPosition(Updated[0])[1], -50.0f) << "the other section stays";

    // Asked again without a change, nothing is written.
    Cache.SectionsOf(hv::GlMeshSource::Of(Quad));
    EXPECT_EQ(Cache.GetSectionRewrites(), 1u);

    // Made anew with the same counts: new buffers for every section.
    Quad.CreateMeshSection(1, Second);
    Cache.SectionsOf(hv::GlMeshSource::Of(Quad));
    EXPECT_EQ(Cache.GetSectionUploads(), 4u);
    EXPECT_EQ(Cache.GetSectionRewrites(), 1u);
}

// Updates that would change a section's size are refused and leave it as it was.
TEST_F(RenderTest, AnUpdateOfAnotherSizeIsRefused)
{
    hv::ProceduralMeshComponent& Quad = AddQuad(100, 0, 0, 50, nullptr);
    const hv::ProceduralMeshSection Before = *Quad.GetSection(0);
    const uint64_t Revision = Quad.GetMeshRevision();
    std::vector<hv::Vector3> Five = Before.Vertices;
    Five.push_back({});
    const std::vector<hv::Vector2> ThreeUvs(3);
    struct Case
    {
        const char* What;
        int32_t Index;
        std::vector<hv::Vector3> Positions;
        std::vector<hv::Vector2> Uvs;
    } Cases[] = {
        {"a vertex more", 0, Five, {}},
        {"no positions", 0, {}, {}},
        {"too few coordinates", 0, Before.Vertices, ThreeUvs},
        {"a section that does not exist", 3, Before.Vertices, {}},
        {"a negative index", -1, Before.Vertices, {}},
    };
    for (const Case& Each : Cases)
    {
        EXPECT_FALSE(Quad.UpdateMeshSection(Each.Index, Each.Positions, {}, Each.Uvs, {})) << Each.What;
        EXPECT_EQ(Quad.GetSection(0)->Vertices, Before.Vertices) << Each.What;
        EXPECT_EQ(Quad.GetSection(0)->UV0, Before.UV0) << Each.What;
        EXPECT_EQ(Quad.GetMeshRevision(), Revision) << Each.What;
    }
    // A good one changes the section's revision but not the layout's.
    const uint64_t Layout = Quad.GetLayoutRevision();
    const uint64_t SectionBefore = Quad.GetSectionRevision(0);
    ASSERT_TRUE(Quad.UpdateMeshSection(0, Moved(Before, {1.0, 0.0, 0.0}), {}, {}, {}));
    EXPECT_EQ(Quad.GetLayoutRevision(), Layout);
    EXPECT_NE(Quad.GetSectionRevision(0), SectionBefore);
    EXPECT_NE(Quad.GetMeshRevision(), Revision);
    EXPECT_EQ(Quad.GetSection(0)->UV0, Before.UV0) << "the coordinates it was not given stay";
    EXPECT_EQ(Quad.GetSection(0)->Triangles, Before.Triangles);
    EXPECT_EQ(Quad.GetSectionRevision(5), 0u);
}

// Drawn after an update the quad shows where it moved to: moved 60 to the
// side, the picture's middle no longer sees it.
TEST_F(RenderTest, AnUpdatedSectionIsDrawnWhereItMovedTo)
{
    WriteMaterial("M_White", R"({"Family": "Unlit", "Inputs": {"Color": {"Default": [1, 1, 1, 1]}}})");
    hv::ProceduralMeshComponent& Quad = AddQuad(100, 0, 0, 50, Material("M_White"));
    const hv::ProceduralMeshSection Before = *Quad.GetSection(0);
    DrawFrame();
    ExpectColor(PixelAt(Centre, Centre), 255, 255, 255, "in place");
    ASSERT_TRUE(Quad.UpdateMeshSection(0, Moved(Before, {0.0, 60.0, 0.0}), {}, {}, {}));
    DrawFrame();
    ExpectColor(PixelAt(Centre, Centre), 0, 0, 0, "moved away");
    ExpectColor(PixelAt(Size - 4, Centre), 255, 255, 255, "moved to the right");
}

// New triangles over the same vertices rewrite only the index buffer, of
// their own count: a quad kept to one of its two triangles then shows only
// that half, and its box shrinks to the vertices it still uses. Lists a
// section could not draw are refused and change nothing.
TEST_F(RenderTest, NewTrianglesAreWrittenIntoTheSectionsIndexBuffer)
{
    WriteMaterial("M_White", R"({"Family": "Unlit", "Inputs": {"Color": {"Default": [1, 1, 1, 1]}}})");
    hv::ProceduralMeshComponent& Quad = AddQuad(100, 0, 0, 50, Material("M_White"));
    // A fifth vertex far off, used by no triangle yet.
    hv::ProceduralMeshSection Section = *Quad.GetSection(0);
    Section.Vertices.push_back({100.0, 500.0, 0.0});
    Section.Normals.push_back({-1.0, 0.0, 0.0});
    Section.UV0.push_back({0.0, 0.0});
    Quad.CreateMeshSection(0, Section);
    const uint64_t Revision = Quad.GetMeshRevision();
    struct FRefused
    {
        const char* What;
        int32_t Index;
        std::vector<int32_t> Triangles;
    };
    for (const FRefused& Each :
         {FRefused{"no triangles", 0, {}}, FRefused{"not whole triangles", 0, {0, 1}}, FRefused{"past the vertices", 0, {0, 1, 5}},
          FRefused{"a negative corner", 0, {0, -1, 2}}, FRefused{"a section that does not exist", 1, {0, 1, 2}}})
    {
        std::vector<int32_t> Given = Each.Triangles;
        EXPECT_FALSE(Quad.UpdateMeshSectionTriangles(Each.Index, Given)) << Each.What;
        EXPECT_EQ(Quad.GetSection(0)->Triangles, Section.Triangles) << Each.What;
        EXPECT_EQ(Quad.GetMeshRevision(), Revision) << Each.What;
    }

    hv::GlMeshCache Cache;
    const hv::GlMeshSection First = Cache.SectionsOf(hv::GlMeshSource::Of(Quad)).front();
    EXPECT_DOUBLE_EQ(First.HalfSize.Y, 50.0) << "the unused vertex is no part of the box";
    // Corners 0, 1, 2: the lower right half as the camera sees it (y to the right).
    std::vector<int32_t> Kept = {0, 1, 2};
    const uint64_t Layout = Quad.GetLayoutRevision();
    const uint64_t VertexRevision = Quad.GetSectionRevision(0);
    ASSERT_TRUE(Quad.UpdateMeshSectionTriangles(0, Kept));
    EXPECT_EQ(Kept, Section.Triangles) << "the previous triangles come back";
    EXPECT_EQ(Quad.GetLayoutRevision(), Layout);
    EXPECT_EQ(Quad.GetSectionRevision(0), VertexRevision);
    EXPECT_NE(Quad.GetMeshRevision(), Revision);
    const hv::GlMeshSection Updated = Cache.SectionsOf(hv::GlMeshSource::Of(Quad)).front();
    EXPECT_EQ(Cache.GetSectionUploads(), 1u) << "no new buffers";
    EXPECT_EQ(Cache.GetSectionRewrites(), 1u);
    EXPECT_EQ(Updated.IndexBuffer, First.IndexBuffer);
    EXPECT_EQ(Updated.IndexCount, 3);

    std::vector<int32_t> FarToo = {0, 1, 2, 1, 4, 2};
    ASSERT_TRUE(Quad.UpdateMeshSectionTriangles(0, FarToo));
    const hv::GlMeshSection Grown = Cache.SectionsOf(hv::GlMeshSource::Of(Quad)).front();
    EXPECT_EQ(Grown.IndexCount, 6);
    EXPECT_DOUBLE_EQ(Grown.Centre.Y, 225.0) << "the box reaches the far vertex";

    std::vector<int32_t> Half = {0, 1, 2};
    ASSERT_TRUE(Quad.UpdateMeshSectionTriangles(0, Half));
    DrawFrame();
    ExpectColor(PixelAt(Centre + 8, Centre + 8), 255, 255, 255, "the kept half");
    ExpectColor(PixelAt(Centre - 8, Centre - 8), 0, 0, 0, "the dropped half");
}
