/*
 * Checks the brush and sky meshes of the level preview, first as bare sections and then inside a
 * running level. A one-box course is read by the movement library into a face mesh, converted by
 * ZvkBrushFacesSection and compared with corners, normals and greys worked out by hand. The sky
 * box is checked against its own centre and half size. The last test loads the same course text
 * from a file through the level actor, then points the level at a missing file and expects both
 * meshes to be empty.
 */
#include "ZvkPawnTestFixture.h"

#include "Level/ZvkLevelPreviewMesh.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace
{
// One box brush, x 0 to 64, y 16 to 48, z 0 to 32 in the course's axes.
const std::string OneBoxCourse = ZvkTestEntity({{"classname", "worldspawn"}}, ZvkTestBox(0, 16, 0, 64, 48, 32)) +
                                 ZvkTestEntity({{"classname", "info_player_start"}, {"origin", "32 32 64"}});

// The result flips when the arguments are swapped, which is what lets the winding check below tell
// a turned-over triangle by its sign.
hv::Vector3 Cross(const hv::Vector3& A, const hv::Vector3& B)
{
    return {A.Y * B.Z - A.Z * B.Y, A.Z * B.X - A.X * B.Z, A.X * B.Y - A.Y * B.X};
}

double Dot(const hv::Vector3& A, const hv::Vector3& B)
{
    return A.X * B.X + A.Y * B.Y + A.Z * B.Z;
}

class FZvkLevelPreviewFaces : public testing::Test
{
protected:
    void SetUp() override
    {
        World = zvk_world_create();
        // The mesh member has no initialiser, so it is set up before the reader fills it. TearDown
        // runs even when the read below fails, and it then needs a mesh that can be freed.
        zvk_mesh_init(&Faces);
        char Error[256] = {0};
        ASSERT_TRUE(zvk_map_read(World, OneBoxCourse.c_str(), &Map, &Faces, nullptr, Error, sizeof Error)) << Error;
    }
    void TearDown() override
    {
        zvk_mesh_free(&Faces);
        zvk_map_free(&Map);
        zvk_world_free(World);
    }

    zvk_world* World = nullptr;
    zvk_map Map{};
    zvk_face_mesh Faces;
};

TEST_F(FZvkLevelPreviewFaces, ABoxIsTwelveTrianglesOnItsMirroredCorners)
{
    // The second scale shows mistakes that 1 would hide, such as positions left unscaled or
    // normals scaled along with them.
    for (const float Scale : {1.0f, 2.5f})
    {
        const hv::ProceduralMeshSection Section = ZvkBrushFacesSection(Faces, Scale);
        // Six faces of two triangles with three indices each give 36. The faces share no vertices,
        // because each has its own normal, hence 6 x 4 = 24 below.
        ASSERT_EQ(Section.Triangles.size(), 36u) << "12 triangles";
        ASSERT_EQ(Section.Vertices.size(), 24u) << "four corners for each of six faces";
        ASSERT_EQ(Section.Normals.size(), 24u);
        EXPECT_EQ(Section.UV0.size(), 24u);
        ASSERT_EQ(Section.VertexColors.size(), 24u);

        // The corners (x, -y, z) times the scale, each shared by three faces.
        std::map<std::tuple<double, double, double>, int> Corners;
        // The keys are later looked up by exact equality. That holds because these coordinates and
        // both scales are exact in binary: y 48 at 2.5 is -120 on both sides.
        for (double X : {0.0, 64.0})
            for (double Y : {16.0, 48.0})
                for (double Z : {0.0, 32.0})
                    Corners[{X * Scale, -Y * Scale, Z * Scale}] = 0;
        // The middle of the mirrored box: y 16 to 48 becomes -48 to -16, so its centre is at -32
        // before scaling.
        const hv::Vector3 Centre{32.0 * Scale, -32.0 * Scale, 16.0 * Scale};
        for (size_t Index = 0; Index < Section.Vertices.size(); ++Index)
        {
            const hv::Vector3& Vertex = Section.Vertices[Index];
            const auto Found = Corners.find({Vertex.X, Vertex.Y, Vertex.Z});
            ASSERT_NE(Found, Corners.end()) << "vertex " << Index << " at " << Vertex.X << ", " << Vertex.Y << ", " << Vertex.Z;
            ++Found->second;
            const hv::Vector3& Normal = Section.Normals[Index];
            EXPECT_NEAR(Normal.Length(), 1.0, 1e-6);
            // On the top face at scale 1 the offset from the centre has z 16 and the normal has z
            // 1, so the product is 16; a normal pointing in would give -16.
            EXPECT_GT(Dot(Normal, Vertex - Centre), 0.0) << "normals point out of the box";
            // Worked from the grey rule: top 0.95, bottom 0.45, front (+x) 0.8,
            // back 0.6, right (+y in the game) 0.75, left 0.65.
            const double Expected = Normal.Z > 0.5 ? 0.95 : Normal.Z < -0.5 ? 0.45 : Normal.X > 0.5 ? 0.8 : Normal.X < -0.5 ? 0.6 : Normal.Y > 0.5 ? 0.75 : 0.65;
            // The shade is computed as a float, so it may differ from the double here in the last
            // digits. Red and blue hold the same float and can be compared exactly.
            EXPECT_NEAR(Section.VertexColors[Index].R, Expected, 1e-6) << "vertex " << Index;
            EXPECT_EQ(Section.VertexColors[Index].R, Section.VertexColors[Index].B);
        }
        // Three faces meet at each corner and each brings its own vertex, 8 x 3 = 24 in all. A
        // count of 0 would mean a corner that no vertex reached.
        for (const auto& [Corner, Count] : Corners)
            EXPECT_EQ(Count, 3) << std::get<0>(Corner) << ", " << std::get<1>(Corner) << ", " << std::get<2>(Corner);

        // Mirroring turns each triangle over; the swapped corners turn it back.
        for (size_t First = 0; First < static_cast<size_t>(Faces.index_count); First += 3)
        {
            // Corner goes through the section's index list and so sees the swapped order, while
            // Original reads the library's positions in the library's order.
            const auto Corner = [&](size_t At) { return Section.Vertices[static_cast<size_t>(Section.Triangles[At])]; };
            const auto Original = [&](size_t At) {
                const float* P = Faces.vertices[Faces.indices[At]].position;
                return hv::Vector3{P[0], P[1], P[2]};
            };
            const float* N = Faces.vertices[Faces.indices[First]].normal;
            // The sign tells whether the winding agrees with the normal. Only signs are compared,
            // because at scale 2.5 the size of the cross product grows 6.25 times.
            const double Before = Dot(Cross(Original(First + 1) - Original(First), Original(First + 2) - Original(First)), {N[0], N[1], N[2]});
            const double After = Dot(Cross(Corner(First + 1) - Corner(First), Corner(First + 2) - Corner(First)),
                                     Section.Normals[static_cast<size_t>(Section.Triangles[First])]);
            // A triangle without area would give zero on both sides and pass the comparison of
            // signs, so it is ruled out first.
            EXPECT_NE(Before, 0.0);
            EXPECT_EQ(Before > 0.0, After > 0.0) << "triangle " << First / 3;
        }
    }
}

TEST(ZvkLevelPreviewSky, TheSkyBoxIsTwelveTrianglesOnItsCornersFacingIn)
{
    // The centre is off the origin and differs on each axis, so corners built round the origin or
    // with two axes exchanged would fail.
    const hv::Vector3 Centre{100.0, -50.0, 20.0};
    const hv::ProceduralMeshSection Sky = ZvkSkyBoxSection(Centre, 1000.0);
    ASSERT_EQ(Sky.Vertices.size(), 8u);
    ASSERT_EQ(Sky.Triangles.size(), 36u);
    for (size_t Index = 0; Index < 8; ++Index)
    {
        const hv::Vector3 Offset = Sky.Vertices[Index] - Centre;
        EXPECT_EQ(std::abs(Offset.X), 1000.0);
        EXPECT_EQ(std::abs(Offset.Y), 1000.0);
        EXPECT_EQ(std::abs(Offset.Z), 1000.0);
        EXPECT_LT(Dot(Sky.Normals[Index], Offset), 0.0) << "normals point in";
    }
    // Every triangle lies in one side: its three corners share one coordinate.
    for (size_t First = 0; First < Sky.Triangles.size(); First += 3)
    {
        const hv::Vector3& A = Sky.Vertices[static_cast<size_t>(Sky.Triangles[First])];
        const hv::Vector3& B = Sky.Vertices[static_cast<size_t>(Sky.Triangles[First + 1])];
        const hv::Vector3& C = Sky.Vertices[static_cast<size_t>(Sky.Triangles[First + 2])];
        EXPECT_TRUE((A.X == B.X && B.X == C.X) || (A.Y == B.Y && B.Y == C.Y) || (A.Z == B.Z && B.Z == C.Z)) << "triangle " << First / 3;
        // A triangle that repeats a corner would also pass the one-side check above, so its area
        // is tested separately.
        EXPECT_GT(Cross(B - A, C - A).Length(), 0.0) << "triangle " << First / 3 << " has area";
    }
}

// Gives the tests that need a running game and its level a suite name of their own.
class FZvkLevelPreviewTest : public FZvkGameTest
{
};

TEST_F(FZvkLevelPreviewTest, TheLoadedCourseIsDrawnLitUnderASky)
{
    FZvkTestFolder Courses;
    ZvkTestWriteFile(Courses / "one_box.map", OneBoxCourse);
    StartGame(ZvkStartupMapJson(Courses / "one_box.map"));
    // Only a successful load leaves a collision world, so a failed one stops here with its reason
    // instead of showing up as wrong triangle counts.
    ASSERT_NE(Level->CollisionWorld, nullptr) << Level->GetLoadError();

    // Held by reference, so the counts after the rebuild are read from the preview as it is then.
    const FZvkLevelPreview& Preview = Level->Preview;
    EXPECT_EQ(Preview.Brushes->GetTriangleCount(), 12);
    EXPECT_EQ(Preview.Sky->GetTriangleCount(), 12);
    ASSERT_NE(Preview.Brushes->GetMaterial(0), nullptr) << "the built-in lit surface";
    ASSERT_NE(Preview.Sky->GetMaterial(0), nullptr) << "the built-in sky";
    EXPECT_EQ(Preview.Brushes->GetMaterial(0)->GetPath(), "/Game/Materials/M_DefaultSurface.M_DefaultSurface");
    EXPECT_EQ(Preview.Sky->GetMaterial(0)->GetPath(), "/Game/Materials/M_Sky.M_Sky");
    for (const hv::SceneComponent* Component : std::initializer_list<const hv::SceneComponent*>{Preview.Brushes, Preview.Sky, Preview.Sun, Preview.SkyLight})
        EXPECT_TRUE(Component->ShouldRender()) << Component->GetName();
    // Pitch is negative when the light's direction tips below the horizon.
    EXPECT_LT(Preview.Sun->GetComponentRotation().Pitch, 0.0) << "the sun shines down";

    // The sky holds the whole course, which lies in x 0..64, y -48..-16, z 0..32.
    const hv::ProceduralMeshSection* Sky = Preview.Sky->GetSection(0);
    ASSERT_NE(Sky, nullptr);
    // Each corner must be outside the course on all three axes at once. In x the course's centre
    // is 32 and the sky's half size 65600, so the corners lie at -65568 and 65632.
    for (const hv::Vector3& Corner : Sky->Vertices)
        EXPECT_TRUE((Corner.X < 0.0 || Corner.X > 64.0) && (Corner.Y < -48.0 || Corner.Y > -16.0) && (Corner.Z < 0.0 || Corner.Z > 32.0));

    Level->MapFile = Courses / "missing.map";
    // The rebuild unloads the old course before it tries the new file, so the failed load must not
    // leave the twelve triangles of the first one behind.
    Level->RebuildFromMap();
    EXPECT_EQ(Preview.Brushes->GetTriangleCount(), 0) << "a course that does not load leaves nothing drawn";
    EXPECT_EQ(Preview.Sky->GetTriangleCount(), 0);
}
}
