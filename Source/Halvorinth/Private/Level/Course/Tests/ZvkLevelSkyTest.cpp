/*
 * Tests the sky at two levels: the box geometry by itself, and the sky, sun and sky light that a
 * loaded course gets. The second part starts the game on a one-box course, checks that the sky
 * encloses it, then points the level at a file that does not exist and rebuilds, which must clear
 * both sky and course.
 */
#include "ZvkPawnTestFixture.h"

#include "Game/Level/Course/ZvkLevelSky.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace
{
TEST(ZvkLevelSky, TheSkyBoxIsTwelveTrianglesOnItsCornersFacingIn)
{
    const hv::Vector3 Centre{100.0, -50.0, 20.0};
    const hv::ProceduralMeshSection Sky = ZvkSkyBoxSection(Centre, 1000.0);
    ASSERT_EQ(Sky.Vertices.size(), 8u);
    ASSERT_EQ(Sky.Triangles.size(), 36u);
    // The second argument is half the box's width: each corner lies 1000 units from the centre on
    // each axis. The six sides share these eight corners, so a normal serves three sides at once
    // and is only required to lean inwards.
    for (size_t Index = 0; Index < 8; ++Index)
    {
        const hv::Vector3 Offset = Sky.Vertices[Index] - Centre;
        EXPECT_EQ(std::abs(Offset.X), 1000.0);
        EXPECT_EQ(std::abs(Offset.Y), 1000.0);
        EXPECT_EQ(std::abs(Offset.Z), 1000.0);
        EXPECT_LT(hv::Dot(Sky.Normals[Index], Offset), 0.0) << "normals point in";
    }
    // Every triangle lies in one side: its three corners share one coordinate.
    for (size_t First = 0; First < Sky.Triangles.size(); First += 3)
    {
        const hv::Vector3& A = Sky.Vertices[static_cast<size_t>(Sky.Triangles[First])];
        const hv::Vector3& B = Sky.Vertices[static_cast<size_t>(Sky.Triangles[First + 1])];
        const hv::Vector3& C = Sky.Vertices[static_cast<size_t>(Sky.Triangles[First + 2])];
        EXPECT_TRUE((A.X == B.X && B.X == C.X) || (A.Y == B.Y && B.Y == C.Y) || (A.Z == B.Z && B.Z == C.Z)) << "triangle " << First / 3;
        // Three corners on one line, or a repeated corner, could pass the side check above; a
        // cross product of non-zero length rules that out.
        EXPECT_GT(hv::Cross(B - A, C - A).Length(), 0.0) << "triangle " << First / 3 << " has area";
    }
}

class FZvkLevelSkyTest : public FZvkGameTest
{
};

TEST_F(FZvkLevelSkyTest, TheLoadedCourseIsLitUnderASkyRoundIt)
{
    FZvkTestFolder Courses;
    ZvkTestWriteFile(Courses / "one_box.map", ZvkTestEntity({{"classname", "worldspawn"}}, ZvkTestBox(0, 16, 0, 64, 48, 32)) +
                                                  ZvkTestEntity({{"classname", "info_player_start"}, {"origin", "32 32 64"}}));
    StartGame(ZvkStartupMapJson(Courses / "one_box.map"));
    ASSERT_NE(Level->LoadedCourse.world, nullptr) << Level->GetLoadError();

    // Held by reference, so the checks after the rebuild see the level's current sky and not a
    // copy of the first one.
    const FZvkLevelSky& Sky = Level->Sky;
    EXPECT_EQ(Sky.Sky->GetTriangleCount(), 12);
    ASSERT_NE(Sky.Sky->GetMaterial(0), nullptr) << "the built-in sky";
    EXPECT_EQ(Sky.Sky->GetMaterial(0)->GetPath(), "/Game/Materials/M_Sky.M_Sky");
    for (const hv::SceneComponent* Component : std::initializer_list<const hv::SceneComponent*>{Sky.Sky, Sky.Sun, Sky.SkyLight})
        EXPECT_TRUE(Component->ShouldRender()) << Component->GetName();
    EXPECT_LT(Sky.Sun->GetComponentRotation().Pitch, 0.0) << "the sun shines down";

    // The sky holds the whole course, which lies in x 0..64, y -48..-16, z 0..32.
    const hv::ProceduralMeshSection* Box = Sky.Sky->GetSection(0);
    ASSERT_NE(Box, nullptr);
    // A corner must lie outside the course's range on all three axes. The y range is negative
    // because the map's 16 to 48 is mirrored.
    for (const hv::Vector3& Corner : Box->Vertices)
        EXPECT_TRUE((Corner.X < 0.0 || Corner.X > 64.0) && (Corner.Y < -48.0 || Corner.Y > -16.0) && (Corner.Z < 0.0 || Corner.Z > 32.0));

    // This name was never written to the folder, so the rebuild fails to load. The zero counts
    // then show that the earlier course's triangles do not linger.
    Level->MapFile = Courses / "missing.map";
    Level->RebuildFromMap();
    EXPECT_EQ(Sky.Sky->GetTriangleCount(), 0) << "a course that does not load leaves no sky";
    EXPECT_EQ(Level->Mesh->GetTriangleCount(), 0) << "nor any section";
}
}
