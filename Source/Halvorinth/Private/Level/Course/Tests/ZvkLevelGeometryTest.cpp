/*
 * Checks how map faces become drawable sections: shader sections with material paths and weapon
 * door numbers, city bounds, edge strips, and gate panels with their frames. Most tests parse a
 * few boxes of map text through a small owner of the course library's structures and pass the face
 * mesh to the builders, with no game running. Timer gates are built from hand-filled volumes
 * instead. Map coordinates (x, y, z) come out as (x, -y, z) times the scale, and this mirroring
 * explains the negative y values and the winding checks. The last test applies the winding rule to
 * two course files from the content folder.
 */
#include "ZvkPawnTestFixture.h"

#include "Game/Level/Public/ZvkLevelGates.h"
#include "Game/Level/Public/ZvkLevelMeshBuild.h"

#include <fstream>
#include <iterator>

namespace
{
// A face mesh read from map text, freed with the fixture.
class FZvkFaces
{
public:
    // Parses the text at once and keeps the outcome in bRead and ReadError, so a test must assert
    // bRead before it trusts the faces. The mesh is initialised before the load that fills it, and
    // the zeroed buffer leaves ReadError empty if no message is written.
    explicit FZvkFaces(const std::string& Text)
    {
        zvk_mesh_init(&Faces);
        char Error[256] = {0};
        bRead = zvk_course_load(&Course, Text.c_str(), &Map, &Faces, nullptr, Error, sizeof Error) != 0;
        ReadError = Error;
    }
    ~FZvkFaces()
    {
        zvk_mesh_free(&Faces);
        zvk_map_free(&Map);
        zvk_course_free(&Course);
    }
    // The object owns C structures that its destructor frees; a member-wise copy would free the
    // same memory twice.
    FZvkFaces(const FZvkFaces&) = delete;
    FZvkFaces& operator=(const FZvkFaces&) = delete;

    zvk_course Course{};
    zvk_map Map{};
    // Has no initialiser of its own, unlike the two structures above; zvk_mesh_init in the
    // constructor must run before anything else uses it.
    zvk_face_mesh Faces;
    bool bRead = false;
    std::string ReadError;
};

std::string World(const std::string& Brushes)
{
    return ZvkTestEntity({{"classname", "worldspawn"}}, Brushes);
}

TEST(ZvkLevelGeometry, EachShaderIsASectionOnMirroredCornersWithItsMaterialPath)
{
    FZvkFaces Course(World(ZvkTestBox(0, 16, 0, 64, 48, 32, "base/floor") + ZvkTestBox(100, 0, 0, 132, 32, 32, "weapon12/trim.x") +
                           ZvkTestBox(200, 0, 0, 232, 32, 32, "WEAPON3")));
    ASSERT_TRUE(Course.bRead) << Course.ReadError;
    for (const float Scale : {1.0f, 2.5f})
    {
        // Sections come in the order in which the brushes introduce their shaders: floor, door
        // trim, then the plain name. The second scale shows that positions are multiplied; at 2.5
        // the floor box spans x 0 to 160, y -120 to -40 and z 0 to 80.
        const FZvkLevelGeometry Built = ZvkBuildLevelGeometry(Course.Faces, {Scale, "/Game/Materials", false, {}});
        ASSERT_EQ(Built.Sections.size(), 3u);
        const FZvkGeometrySection& Floor = Built.Sections[0];
        EXPECT_EQ(Floor.MaterialPath, "/Game/Materials/MI_base_floor.MI_base_floor");
        EXPECT_EQ(Floor.Mesh.Triangles.size(), 36u) << "12 triangles";
        EXPECT_EQ(Floor.Mesh.Vertices.size(), 24u) << "four corners for each face; faces share none";
        EXPECT_FALSE(Floor.WeaponDoor);
        // The corners (x, -y, z) times the scale; normals point out of the box.
        const hv::Vector3 Centre{32.0 * Scale, -32.0 * Scale, 16.0 * Scale};
        for (size_t Index = 0; Index < Floor.Mesh.Vertices.size(); ++Index)
        {
            const hv::Vector3& V = Floor.Mesh.Vertices[Index];
            EXPECT_TRUE(V.X == 0.0 || V.X == 64.0 * Scale) << V.X;
            EXPECT_TRUE(V.Y == -16.0 * Scale || V.Y == -48.0 * Scale) << V.Y;
            EXPECT_TRUE(V.Z == 0.0 || V.Z == 32.0 * Scale) << V.Z;
            // A corner of a face lies on the outer side of the box's centre along that face's
            // normal. On the high x face at scale 1, the offset's x is 64 - 32 = 32 and the
            // normal's x is 1, so the product is positive.
            EXPECT_GT(hv::Dot(Floor.Mesh.Normals[Index], V - Centre), 0.0);
        }
        // Each triangle is wound as the renderer's front faces are, seen
        // from outside the box: in the game's left-handed axes their turn
        // points away from the eye, into the box, against the normal. A
        // one-sided material then shows the box's outside.
        for (size_t First = 0; First < Floor.Mesh.Triangles.size(); First += 3)
        {
            const auto Corner = [&](size_t At) { return Floor.Mesh.Vertices[static_cast<size_t>(Floor.Mesh.Triangles[First + At])]; };
            const hv::Vector3 Turn = hv::Cross(Corner(1) - Corner(0), Corner(2) - Corner(0));
            // The winding is tested twice: here against the stored normal, and next against the
            // direction from the box's centre to the triangle's middle, which does not depend on
            // the stored normals.
            EXPECT_LT(hv::Dot(Turn, Floor.Mesh.Normals[static_cast<size_t>(Floor.Mesh.Triangles[First])]), 0.0) << "triangle " << First / 3;
            EXPECT_LT(hv::Dot(Turn, (Corner(0) + Corner(1) + Corner(2)) * (1.0 / 3.0) - Centre), 0.0) << "triangle " << First / 3;
        }
        // The number comes from the folder part of "weapon12/trim.x". That part is left out of the
        // material name, and the dot becomes an underscore.
        EXPECT_EQ(Built.Sections[1].WeaponDoor, 12);
        EXPECT_EQ(Built.Sections[1].MaterialPath, "/Game/Materials/MI_trim_x.MI_trim_x");
        EXPECT_FALSE(Built.Sections[2].WeaponDoor) << "no slash, no door";
        EXPECT_EQ(Built.Sections[2].MaterialPath, "/Game/Materials/MI_WEAPON3.MI_WEAPON3");
    }
}

TEST(ZvkLevelGeometry, CitySurfacesTakeTheCityFolderAndBound)
{
    FZvkFaces Course(World(ZvkTestBox(0, 0, 0, 64, 64, 16, "Surf/Wall") + ZvkTestBox(0, 0, 100, 32, 32, 132, "base/floor")));
    ASSERT_TRUE(Course.bRead) << Course.ReadError;
    // The same faces are built twice, with the city flag on and then off. With it on, "Surf/Wall"
    // takes the shared ramp material whatever its letter case; with it off, the slash becomes an
    // underscore and the case is kept.
    const FZvkLevelGeometry City = ZvkBuildLevelGeometry(Course.Faces, {1.0f, "/Game/Materials", true, {}});
    ASSERT_EQ(City.Sections.size(), 2u);
    EXPECT_EQ(City.Sections[0].MaterialPath, "/Game/Materials/City/MI_city_ramp.MI_city_ramp");
    ASSERT_TRUE(City.bCityBoundsValid);
    EXPECT_EQ(City.CityMin.Z, 0.0);
    EXPECT_EQ(City.CityMax.Z, 16.0) << "only the ramp bounds the city";
    // The ramp's y range 0 to 64 is mirrored to -64 to 0, so its far side becomes the minimum. The
    // floor box at z 100 to 132 would have raised the maximum to 132 had it counted.
    EXPECT_EQ(City.CityMin.Y, -64.0);
    EXPECT_FALSE(City.EdgeStrips) << "city courses have no edge strips";

    const FZvkLevelGeometry Plain = ZvkBuildLevelGeometry(Course.Faces, {1.0f, "/Game/Materials", false, {}});
    EXPECT_EQ(Plain.Sections[0].MaterialPath, "/Game/Materials/MI_Surf_Wall.MI_Surf_Wall");
    EXPECT_FALSE(Plain.bCityBoundsValid);
}

TEST(ZvkLevelGeometry, EdgeStripsRunAlongEdgesButNotAlongGates)
{
    FZvkFaces Course(World(ZvkTestBox(0, 0, 0, 64, 64, 64, "base/floor")));
    ASSERT_TRUE(Course.bRead) << Course.ReadError;
    const FZvkLevelGeometry Built = ZvkBuildLevelGeometry(Course.Faces, {});
    ASSERT_TRUE(Built.EdgeStrips);
    // Shader sections take the indices below material_count, so the strips get the first free one.
    EXPECT_EQ(Built.EdgeStrips->Index, Course.Faces.material_count);
    EXPECT_EQ(Built.EdgeStrips->MaterialPath, "/Game/Materials/MI_edge.MI_edge");
    // A box has 12 edges; each strip is 8 corners and 16 triangles.
    ASSERT_EQ(Course.Faces.edge_count, 12);
    EXPECT_EQ(Built.EdgeStrips->Mesh.Vertices.size(), 12u * 8u);
    EXPECT_EQ(Built.EdgeStrips->Mesh.Triangles.size(), 12u * 16u * 3u);
    for (int32_t Edge = 0; Edge < Course.Faces.edge_count; ++Edge)
    {
        const zvk_mesh_edge& E = Course.Faces.edges[Edge];
        const hv::Vector3 A{E.start[0], E.start[1], E.start[2]};
        // The start of u is derived from the edge's start point, so strips at different places
        // begin at different values. For a start at (64, 0, 0) the sum is 1.1072, its fraction
        // 0.1072, and u runs from 428.8 to 492.8.
        const double U0 = std::fmod(std::abs(0.0173 * A.X + 0.0411 * A.Y + 0.0257 * A.Z), 1.0) * 4000.0;
        // Strips are stored in edge order with eight corners each: the first four at the edge's
        // start, the next four at its end.
        const size_t First = static_cast<size_t>(Edge) * 8;
        EXPECT_NEAR(Built.EdgeStrips->Mesh.UV0[First].X, U0, 1e-6);
        EXPECT_NEAR(Built.EdgeStrips->Mesh.UV0[First + 4].X, U0 + 64.0, 1e-6) << "u runs over the edge's length";
        // The first corner stands 0.35 + 1.6 out along the mean of the two face normals.
        const hv::Vector3 N = ZvkUnitOrZero(hv::Vector3{E.normal_first[0], E.normal_first[1], E.normal_first[2]} +
                                            hv::Vector3{E.normal_second[0], E.normal_second[1], E.normal_second[2]});
        // Between an upward face and one facing high x, the unit mean is about (0.707, 0, 0.707),
        // so the corner moves about 1.38 units along each of those axes. The shift is made in map
        // axes before the conversion mirrors y.
        const hv::Vector3 Expected = ZvkMapToWorld(A + N * 1.95, 1.0);
        EXPECT_NEAR((Built.EdgeStrips->Mesh.Vertices[First] - Expected).Length(), 0.0, 1e-5);
    }

    FZvkFaces Gated(World(ZvkTestBox(0, 0, 0, 64, 64, 64, "gate/start")));
    ASSERT_TRUE(Gated.bRead) << Gated.ReadError;
    EXPECT_FALSE(ZvkBuildLevelGeometry(Gated.Faces, {}).EdgeStrips) << "no strips along gate faces";
}

TEST(ZvkLevelGates, DrawnGatesMergeWhenCloseAndKeepApartWhenFar)
{
    struct FCase
    {
        int Gap;
        size_t Gates;
    };
    for (const FCase& Case : {FCase{400, 2}, FCase{100, 1}})
    {
        // The second gate starts the gap's width beyond the first one's end at y 32. A gap of 400
        // puts it at 432 to 464 and leaves two gates; a gap of 100 puts it at 132 to 164, and the
        // two become one.
        const int Second = 32 + Case.Gap;
        FZvkFaces Course(World(ZvkTestBox(0, 0, 0, 4, 32, 32, "gate/finish") + ZvkTestBox(0, Second, 0, 4, Second + 32, 32, "gate/finish")));
        ASSERT_TRUE(Course.bRead) << Course.ReadError;
        const std::vector<FZvkGateEntry> Gates = ZvkDrawnGates(Course.Faces);
        EXPECT_EQ(Gates.size(), Case.Gates) << "gap " << Case.Gap;
        // Gate bounds stay in map axes; y is mirrored later, when sections are built from them.
        EXPECT_EQ(Gates[0].Min.Y, 0.0);
        EXPECT_EQ(Gates[0].Max.X, 4.0);
    }
    FZvkFaces NotAGate(World(ZvkTestBox(0, 0, 0, 4, 32, 32, "Gate/Start")));
    EXPECT_TRUE(ZvkDrawnGates(NotAGate.Faces).empty()) << "the prefix is case-sensitive";
}

TEST(ZvkLevelGates, AStartVolumeGivesFourPanelsAndSixteenBrackets)
{
    zvk_timer Timer{};
    Timer.volume_count = 1;
    Timer.volumes[0] = {ZVK_TIMER_VOLUME_START, 0, {0, 0, 0}, {64, 64, 128}, -1, 0};
    FZvkTimerGateContext Context;
    Context.Timer = &Timer;
    // The volume gives one flat gate for each upright side, in the order low x, high x, low y,
    // high y. A gate's minimum and maximum are equal on the axis it faces, and the floor and
    // ceiling get none.
    const std::vector<FZvkGateEntry> Gates = ZvkTimerGates(Context);
    ASSERT_EQ(Gates.size(), 4u);
    EXPECT_EQ(Gates[0].Min.X, 0.0);
    EXPECT_EQ(Gates[0].Max.X, 0.0);
    EXPECT_EQ(Gates[1].Min.X, 64.0);
    EXPECT_EQ(Gates[2].Max.Y, 0.0);
    EXPECT_EQ(Gates[3].Min.Y, 64.0);

    // The panels take section indices upwards from 10, one each, while the frames of the four
    // gates share a single section after them. Each panel is two triangles, hence six indices; the
    // shared frame has 4 * 4 * 2 * 8 = 256 corners.
    const std::vector<FZvkGeometrySection> Sections = ZvkBuildGateSections(Gates, 10, {});
    ASSERT_EQ(Sections.size(), 5u) << "four panels, one frame";
    for (size_t Index = 0; Index < 4; ++Index)
    {
        EXPECT_EQ(Sections[Index].Index, 10 + static_cast<int32_t>(Index));
        EXPECT_EQ(Sections[Index].MaterialPath, "/Game/Materials/MI_gate_start.MI_gate_start");
        EXPECT_EQ(Sections[Index].Mesh.Triangles.size(), 6u);
    }
    EXPECT_EQ(Sections[4].MaterialPath, "/Game/Materials/MI_frame_start.MI_frame_start");
    EXPECT_EQ(Sections[4].Mesh.Vertices.size(), 4u * 4u * 2u * 8u) << "four gates, four corners, two bars of eight corners";
    // The x-low panel lies at x 0 over y 0..64 (mirrored), z 0..128.
    for (const hv::Vector3& Corner : Sections[0].Mesh.Vertices)
    {
        EXPECT_EQ(Corner.X, 0.0);
        EXPECT_TRUE(Corner.Y == 0.0 || Corner.Y == -64.0);
        EXPECT_TRUE(Corner.Z == 0.0 || Corner.Z == 128.0);
    }
}

TEST(ZvkLevelGates, ACheckpointFacesTheVolumeBeforeIt)
{
    zvk_timer Timer{};
    Timer.volume_count = 2;
    Timer.checkpoint_total = 1;
    Timer.volumes[0] = {ZVK_TIMER_VOLUME_START, 0, {-300, -100, 0}, {-200, 100, 100}, -1, 0};
    Timer.volumes[1] = {ZVK_TIMER_VOLUME_CHECKPOINT, 0, {0, -128, 0}, {16, 128, 128}, -1, 1};
    FZvkTimerGateContext Context;
    Context.Timer = &Timer;
    const std::vector<FZvkGateEntry> Gates = ZvkTimerGates(Context);
    // The start volume's four sides come first, so the checkpoint's single panel is entry 4.
    ASSERT_EQ(Gates.size(), 5u);
    EXPECT_EQ(Gates[4].Name, "gate/checkpoint");
    // The start's middle is at x -250 and the checkpoint's at x 8, with both centred on y 0. The
    // approach is therefore along x, and the panel lies on the side at x 0, not on the one at x
    // 16.
    EXPECT_EQ(Gates[4].Min.X, 0.0) << "the start lies on the low x side";
    EXPECT_EQ(Gates[4].Max.X, 0.0);
}

TEST(ZvkLevelGates, ABarIsATwoSidedSquareTube)
{
    hv::ProceduralMeshSection Frame;
    // Done on the still empty section, so the exact counts after the next call also show that this
    // one left nothing behind.
    ZvkAppendGateBar(Frame, {0, 0, 0}, {0, 0, 0}, 2.4, 0.0, 1.0);
    EXPECT_TRUE(Frame.Vertices.empty()) << "a bar of no length adds nothing";
    ZvkAppendGateBar(Frame, {0, 0, 0}, {10, 0, 0}, 2.4, 0.0, 1.0);
    ASSERT_EQ(Frame.Vertices.size(), 8u);
    // The tube has four sides of two triangles, each present in both windings: 4 * 2 * 2 = 16
    // triangles, or 48 indices. The ends are left open.
    EXPECT_EQ(Frame.Triangles.size(), 48u);
    // Along x with up z: s = x × z = (0, −1, 0), mirrored to (0, 1, 0).
    EXPECT_NEAR(Frame.Vertices[0].Y, 2.4, 1e-9);
    EXPECT_NEAR(Frame.Normals[0].Y, 1.0, 1e-9);
    // Corner 4 is the first at the far end, and its u is the bar's length of 10.
    EXPECT_NEAR(Frame.UV0[4].X, 10.0, 1e-9);
}
}

// The bundled courses' surfaces are one-sided: every face of their brushes
// must be wound as a front face seen from outside, or a wall would show
// its far side through its near one.
TEST(ZvkLevelGeometry, EveryBundledCourseFaceIsWoundAsAFrontFaceFromOutside)
{
    for (const char* Name : {"hv_first_steps", "hv_arsenal_smoke"})
    {
        std::ifstream File(ZvkSourceRoot + "/Content/Courses/" + Name + ".map");
        // A file that cannot be opened stops the test here, before its empty text reaches the
        // parser. Stopping on the first course also leaves the second one unchecked.
        ASSERT_TRUE(File) << Name;
        const std::string Text((std::istreambuf_iterator<char>(File)), std::istreambuf_iterator<char>());
        FZvkFaces Course(Text);
        ASSERT_TRUE(Course.bRead) << Name << ": " << Course.ReadError;
        const FZvkLevelGeometry Built = ZvkBuildLevelGeometry(Course.Faces, {1.0f, "/Game/Materials", false, {}});
        ASSERT_FALSE(Built.Sections.empty()) << Name;
        for (const FZvkGeometrySection& Section : Built.Sections)
        {
            int Turned = 0;
            for (size_t First = 0; First + 2 < Section.Mesh.Triangles.size(); First += 3)
            {
                const auto Corner = [&](size_t At)
                { return Section.Mesh.Vertices[static_cast<size_t>(Section.Mesh.Triangles[First + At])]; };
                const hv::Vector3 Turn = hv::Cross(Corner(1) - Corner(0), Corner(2) - Corner(0));
                // A front face has a negative product. Zero counts as turned too, so a triangle
                // without area is also reported. Counting per section gives one message for each
                // shader instead of one for each triangle.
                Turned += hv::Dot(Turn, Section.Mesh.Normals[static_cast<size_t>(Section.Mesh.Triangles[First])]) >= 0.0;
            }
            EXPECT_EQ(Turned, 0) << Name << ": " << Section.Shader << " has triangles turned away from their normal";
        }
    }
}
