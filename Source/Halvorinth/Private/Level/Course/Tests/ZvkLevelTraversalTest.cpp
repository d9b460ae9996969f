/*
 * Checks the geometry drawn for launch pads, flat teleports, reset volumes and the platform edges
 * above them, using tiny courses written as map text. The usual path is Read, which fills Loaded,
 * Entities and Faces, then Build, which turns those into sections of Effects, then Vertices, which
 * looks the sections up. Read has to come before Build, and both replace what the previous call
 * left, so table tests can loop over cases in one fixture. The last tests cover the hiding of beam
 * glass in the level geometry and the level that the running game built itself.
 */
#include "ZvkPawnTestFixture.h"

#include "Game/Level/Course/ZvkLevelTraversal.h"
#include "Game/Level/Public/ZvkLevelMeshBuild.h"

#include <algorithm>
#include <cmath>

namespace
{
// Traces end this far short of what they hit.
constexpr double TraceGap = 1.0 / 32.0;
// A slab 2048 units square with its top at z 0, so the z values of a pad placed over it are also
// its heights above the floor.
const std::string Floor = ZvkTestEntity({{"classname", "worldspawn"}}, ZvkTestBox(-1024, -1024, -16, 1024, 1024, 0));

// A course read straight into a world, with the visuals built into a mesh of
// its own.
class FZvkTraversalTest : public FZvkGameTest
{
protected:
    void SetUp() override
    {
        FZvkGameTest::SetUp();
        // The game mounts the content the materials come from.
        StartGame();
        Effects = hv::NewObject<hv::ProceduralMeshComponent>(nullptr, "Effects");
    }

    // The course data is released before the base fixture runs its own teardown.
    void TearDown() override
    {
        Forget();
        FZvkGameTest::TearDown();
    }

    // Also runs before the first Read and after tests that never read a course, so the free
    // functions get the zeroed structs declared below. World points into Loaded and must be
    // cleared along with it.
    void Forget()
    {
        zvk_mesh_free(&Faces);
        zvk_map_free(&Entities);
        zvk_course_free(&Loaded);
        World = nullptr;
    }

    // Replaces the course read before.
    void Read(const std::string& Text)
    {
        Forget();
        zvk_mesh_init(&Faces);
        char Error[256] = {0};
        // World is taken over before the assertion, so the pointer matches Loaded whether or not
        // the load succeeded. A failing ASSERT returns from Read only; the calling test goes on.
        const bool bLoaded = zvk_course_load(&Loaded, Text.c_str(), &Entities, &Faces, nullptr, Error, sizeof Error) != 0;
        World = Loaded.world;
        ASSERT_TRUE(bLoaded) << Error;
    }

    // At the default scale of 1 the results read directly in map units, apart from the negated y.
    FZvkTraversalStats Build(float Scale = 1.0f)
    {
        return ZvkBuildTraversalVisuals(Entities, &Loaded, Faces, Effects.get(), Scale, ZvkDefaultCityPalette());
    }

    // A section that was never made reads as an empty list, so tests can compare sizes without
    // checking for null first. The reference points into Effects, so take it again after another
    // Build instead of keeping it.
    const std::vector<hv::Vector3>& Vertices(int32_t Section) const
    {
        static const std::vector<hv::Vector3> None;
        const hv::ProceduralMeshSection* Found = Effects->GetSection(Section);
        return Found ? Found->Vertices : None;
    }

    zvk_course Loaded{};
    zvk_world* World = nullptr; // the course's
    zvk_map Entities{};
    zvk_face_mesh Faces{};
    std::unique_ptr<hv::ProceduralMeshComponent> Effects;
};

// Compares axis by axis within 0.001, which leaves room for rounding in scaled coordinates; What
// names the failing corner.
void ExpectNear(const hv::Vector3& Actual, const hv::Vector3& Expected, const std::string& What)
{
    EXPECT_NEAR(Actual.X, Expected.X, 1e-3) << What;
    EXPECT_NEAR(Actual.Y, Expected.Y, 1e-3) << What;
    EXPECT_NEAR(Actual.Z, Expected.Z, 1e-3) << What;
}
}

TEST_F(FZvkTraversalTest, ALongPadGetsItsDeckOnTheFloorAndItsLiftWallsAcrossTheLongSide)
{
    // 300 by 100 by 64 on the floor, at scale 2: the deck 1.5 above where the
    // downward trace ends, walls in the planes y = 8 and y = 92 (the game's y
    // negated), 72 tall (the height clamped up to 72).
    Read(Floor + ZvkTestEntity({{"classname", "trigger_launch"}, {"preserve_xy", "1"}, {"velocity_z", "800"}}, ZvkTestBox(0, 0, 0, 300, 100, 64, "common/trigger")));
    const FZvkTraversalStats Stats = Build(2.0f);
    EXPECT_EQ(Stats.LaunchPads, 1);
    // Four vertices for the deck and four for each of the two lift walls.
    EXPECT_EQ(Stats.Vertices, 12);

    const std::vector<hv::Vector3>& Deck = Vertices(ZvkLaunchDeckSection);
    ASSERT_EQ(Deck.size(), 4u);
    // The trace stops at 1/32 above the floor and the deck lies 1.5 above that: 2 * 1.53125 =
    // 3.0625.
    const double Deck2 = 2.0 * (1.5 + TraceGap);
    const hv::Vector3 DeckCorners[4] = {{0, 0, Deck2}, {600, 0, Deck2}, {600, -200, Deck2}, {0, -200, Deck2}};
    for (size_t Corner = 0; Corner < 4; ++Corner)
        ExpectNear(Deck[Corner], DeckCorners[Corner], "deck corner " + std::to_string(Corner));

    const std::vector<hv::Vector3>& Lifts = Vertices(ZvkLaunchLiftSection);
    ASSERT_EQ(Lifts.size(), 8u);
    // The wall planes after scaling and mirroring: 8 * 2 and 92 * 2, negated.
    const double Planes[2] = {-16.0, -184.0};
    for (size_t Wall = 0; Wall < 2; ++Wall)
    {
        // Each wall lists its two bottom corners first and then its two top ones. The top is 72 *
        // 2 = 144 above the deck, because the pad's own height of 64 is raised to 72.
        const hv::Vector3 Corners[4] = {{0, Planes[Wall], Deck2}, {600, Planes[Wall], Deck2}, {600, Planes[Wall], Deck2 + 144}, {0, Planes[Wall], Deck2 + 144}};
        for (size_t Corner = 0; Corner < 4; ++Corner)
            ExpectNear(Lifts[4 * Wall + Corner], Corners[Corner], "wall " + std::to_string(Wall) + " corner " + std::to_string(Corner));
    }
    // The quad's size in map units rides along every vertex of the wall.
    const hv::ProceduralMeshSection* LiftSection = Effects->GetSection(ZvkLaunchLiftSection);
    // Vertex 2 is the far upper corner. Its values stay 300 and 72 although the build scale is 2,
    // where the positions reach 600 and 144.
    EXPECT_EQ(LiftSection->UV0[2].X, 300.0);
    EXPECT_EQ(LiftSection->UV0[2].Y, 72.0);
}

TEST_F(FZvkTraversalTest, DeckHeightTableOfPadsNarrowOrFloating)
{
    struct FCase
    {
        const char* What;
        int X0, Y0, Z0, X1, Y1, Z1;
        // With the floor in reach the deck is at 0 + 1/32 + 1.5 = 1.53125. With nothing found
        // below, it sits 1 above the pad's bottom, so the floating pad with its bottom at 200 gets
        // 201.
        double DeckZ;
        double WallX;
    };
    // A pad at most as wide in x as in y puts its walls in x planes; a pad
    // 200 above the floor is beyond the downward look (95 below its bottom).
    const FCase Cases[] = {
        {"on the floor", 0, 0, 0, 100, 300, 400, 1.5 + TraceGap, 8.0},
        {"floating", 0, 0, 200, 100, 100, 264, 201.0, 8.0},
        {"just within reach", 0, 0, 90, 100, 100, 154, 1.5 + TraceGap, 8.0},
    };
    for (const FCase& Each : Cases)
    {
        Read(Floor + ZvkTestEntity({{"classname", "trigger_launch_directed"}, {"velocity", "0 0 800"}}, ZvkTestBox(Each.X0, Each.Y0, Each.Z0, Each.X1, Each.Y1, Each.Z1, "common/trigger")));
        Build();
        ASSERT_EQ(Vertices(ZvkLaunchDeckSection).size(), 4u) << Each.What;
        // Any deck corner would do, since the deck is level.
        EXPECT_NEAR(Vertices(ZvkLaunchDeckSection)[0].Z, Each.DeckZ, 1e-3) << Each.What;
        const std::vector<hv::Vector3>& Lifts = Vertices(ZvkLaunchLiftSection);
        ASSERT_EQ(Lifts.size(), 8u) << Each.What;
        EXPECT_NEAR(Lifts[0].X, Each.WallX, 1e-3) << Each.What;
        // Vertices 0 and 2 are a bottom and a top corner, so their difference is the wall height.
        // The pad 400 tall is cut to 384 and the two pads 64 tall are raised to 72.
        EXPECT_NEAR(Lifts[2].Z - Lifts[0].Z, std::clamp(static_cast<double>(Each.Z1 - Each.Z0), 72.0, 384.0), 1e-3) << Each.What;
    }
}

TEST_F(FZvkTraversalTest, FlatTeleportsGetAFieldOnlyOnWeaponCourses)
{
    struct FCase
    {
        const char* What;
        bool bWeaponCourse;
        int Height;
        size_t FieldVertices;
    };
    // 64 is the tallest teleport that still counts as flat, and 65 is the first that does not. The
    // third case repeats the flat height without weapon_rules, so the key alone decides.
    const FCase Cases[] = {{"weapon course, 64 tall", true, 64, 4}, {"weapon course, 65 tall", true, 65, 0}, {"plain course", false, 64, 0}};
    for (const FCase& Each : Cases)
    {
        // This string hides the fixture's World pointer for the rest of the loop body.
        const std::string World = Each.bWeaponCourse ? ZvkTestEntity({{"classname", "worldspawn"}, {"weapon_rules", "1"}}, ZvkTestBox(-1024, -1024, -16, 1024, 1024, 0))
                                                      : Floor;
        Read(World + ZvkTestEntity({{"classname", "trigger_teleport"}, {"target", "away"}}, ZvkTestBox(-400, -400, 0, -300, -300, Each.Height, "common/trigger")));
        const FZvkTraversalStats Stats = Build();
        // An ASSERT, because the height check further down indexes the first vertex.
        ASSERT_EQ(Vertices(ZvkResetFieldSection).size(), Each.FieldVertices) << Each.What;
        EXPECT_EQ(Stats.ResetVolumes, 0) << "teleports are not counted: " << Each.What;
        if (Each.FieldVertices)
        {
            // The field floats 0.75 above the top of the trigger: 64.75 for the one case that has
            // a field.
            EXPECT_NEAR(Vertices(ZvkResetFieldSection)[0].Z, Each.Height + 0.75, 1e-3) << Each.What;
        }
    }
}

namespace
{
// A "city/floor" platform 512 by 256 with its top at z 32 over a reset
// volume whose top lies Drop units below the platform top.
std::string PlatformOverReset(int Drop, int Length = 512, int Width = 256)
{
    // The platform stands in for Floor as the worldspawn, so no slab stops a fall before the reset
    // volume. That volume is 100 thick and reaches far past the platform on every side. With Drop
    // 500 its top is at 32 - 500 = -468 and its bottom at -568.
    return ZvkTestEntity({{"classname", "worldspawn"}}, ZvkTestBox(0, 0, 0, Length, Width, 32, "city/floor")) +
           ZvkTestEntity({{"classname", "trigger_reset"}}, ZvkTestBox(-2048, -2048, 32 - Drop - 100, 2048, 2048, 32 - Drop, "common/trigger"));
}
}

TEST_F(FZvkTraversalTest, ResetEdgesGetStripsWhereTheFallEndsInTheResetVolume)
{
    Read(PlatformOverReset(500));
    const FZvkTraversalStats Stats = Build();
    EXPECT_EQ(Stats.ResetVolumes, 1);
    // Segments start at 16 and step by 384 while below L - 32: two strips on
    // each 512 edge, one on each 256 edge.
    EXPECT_EQ(Stats.ResetEdges, 4);
    const std::vector<hv::Vector3>& Strips = Vertices(ZvkResetEdgeSection);
    ASSERT_EQ(Strips.size(), 6u * 4u);
    for (const hv::Vector3& Corner : Strips)
    {
        // The strips hover 0.9 above the platform top at 32.
        EXPECT_NEAR(Corner.Z, 32.9, 1e-3);
        // 8 or 22 units in from the side of the platform it runs along (y negated).
        const double X = Corner.X;
        const double Y = -Corner.Y;
        // Distances from the corner to the four sides. One match is enough, because a strip is
        // inset from its own edge while its distance to the other sides depends on where its
        // segment starts.
        const double Inward[4] = {X, 512.0 - X, Y, 256.0 - Y};
        EXPECT_TRUE(std::any_of(std::begin(Inward), std::end(Inward), [](double D) { return std::abs(D - 8.0) < 1e-3 || std::abs(D - 22.0) < 1e-3; }))
            << X << " " << Y;
    }
    // The reset volume's top gets its field 0.75 above it.
    ASSERT_EQ(Vertices(ZvkResetFieldSection).size(), 4u);
    // 32 - 500 + 0.75 = -467.25.
    EXPECT_NEAR(Vertices(ZvkResetFieldSection)[0].Z, 32.0 - 500.0 + 0.75, 1e-3);
}

TEST_F(FZvkTraversalTest, NoStripsForShortEdgesNearOrFarDrops)
{
    struct FCase
    {
        const char* What;
        int Drop;
        int Length;
        int Width;
    };
    // Each case departs in one respect from the platform of 512 by 256 with a drop of 500, which
    // does get strips, so a failure points at a single limit.
    const FCase Cases[] = {
        {"edges 127 long", 500, 127, 127},
        {"a drop of more than 5000", 5001, 512, 256},
        {"a drop of less than 8", 7, 512, 256},
    };
    for (const FCase& Each : Cases)
    {
        Read(PlatformOverReset(Each.Drop, Each.Length, Each.Width));
        // Build has to run before the next line, which looks at the mesh it leaves behind.
        EXPECT_EQ(Build().ResetEdges, 0) << Each.What;
        EXPECT_TRUE(Vertices(ZvkResetEdgeSection).empty()) << Each.What;
    }
}

TEST_F(FZvkTraversalTest, AnEdgeListedOnceForEachFaceOrderIsDrawnOnce)
{
    Read(PlatformOverReset(500));
    std::vector<zvk_mesh_edge> Twice(Faces.edges, Faces.edges + Faces.edge_count);
    // The loop reads from Faces.edges and not from Twice, since push_back may move the storage of
    // Twice. Swapping both normals and both shaders describes the same edge as seen from its other
    // face.
    for (int32_t Index = 0; Index < Faces.edge_count; ++Index)
    {
        zvk_mesh_edge Swapped = Faces.edges[Index];
        std::swap(Swapped.normal_first, Swapped.normal_second);
        std::swap(Swapped.shader_first, Swapped.shader_second);
        Twice.push_back(Swapped);
    }
    // A shallow copy: it shares the remaining arrays with Faces and borrows its edges from Twice.
    // It must not be freed, and Twice must outlive the build. The pointer is taken after the last
    // push_back for the same reason.
    zvk_face_mesh Doubled = Faces;
    Doubled.edges = Twice.data();
    Doubled.edge_count = static_cast<int32_t>(Twice.size());
    // Calls the builder directly, because Build passes Faces and would miss the doubled list.
    const FZvkTraversalStats Stats = ZvkBuildTraversalVisuals(Entities, &Loaded, Doubled, Effects.get(), 1.0f, ZvkDefaultCityPalette());
    EXPECT_EQ(Stats.ResetEdges, 4);
    EXPECT_EQ(Vertices(ZvkResetEdgeSection).size(), 24u);
}

TEST_F(FZvkTraversalTest, EveryBuildStartsFromAnEmptyMeshAndBadInputLeavesItEmpty)
{
    Read(PlatformOverReset(500));
    // A leftover section under a number of its own; the count of 4 after the build shows that it
    // was discarded.
    Effects->CreateMeshSection(7, {});
    EXPECT_GT(Build().Vertices, 0);
    EXPECT_EQ(Effects->GetNumSections(), 4);
    // NaN is listed separately because every ordered comparison with it is false, so a test such
    // as Scale <= 0 alone would let it through. The first pass empties a filled mesh.
    for (const float Scale : {0.0f, -1.0f, std::nanf("")})
    {
        const FZvkTraversalStats Stats = Build(Scale);
        EXPECT_EQ(Stats.Vertices + Stats.ResetVolumes + Stats.ResetEdges + Stats.LaunchPads, 0) << Scale;
        EXPECT_EQ(Effects->GetNumSections(), 0) << Scale;
    }
    // A missing course or a missing target mesh yields empty stats instead of a crash.
    EXPECT_EQ(ZvkBuildTraversalVisuals(Entities, nullptr, Faces, Effects.get(), 1.0f, ZvkDefaultCityPalette()).Vertices, 0);
    EXPECT_EQ(ZvkBuildTraversalVisuals(Entities, &Loaded, Faces, nullptr, 1.0f, ZvkDefaultCityPalette()).Vertices, 0);
}

TEST_F(FZvkTraversalTest, FullSectionsDropFurtherQuads)
{
    FZvkTraversalSection Section;
    // Five quads more than fit. The surplus must leave both the vertices and the indices alone, or
    // triangles would refer to vertices that were never stored.
    for (size_t Quad = 0; Quad < ZvkTraversalVertexLimit / 4 + 5; ++Quad)
        Section.AddQuad({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, 1, 1, 1);
    EXPECT_EQ(Section.Vertices.size(), ZvkTraversalVertexLimit);
    // Triangles holds indices, six for each quad of two triangles.
    EXPECT_EQ(Section.Triangles.size(), ZvkTraversalVertexLimit / 4 * 6);
    // Counter-clockwise seen from above in map axes turns clockwise once y is
    // negated: the normal points down.
    ExpectNear(Section.Normals[0], {0, 0, -1}, "normal");
}

TEST_F(FZvkTraversalTest, BeamGlassIsHiddenOnlyOnTheFacesOfBeamBrushesInsideLaunchTriggers)
{
    Read(Floor + ZvkTestEntity({{"classname", "trigger_launch"}, {"preserve_xy", "1"}, {"velocity_z", "800"}}, ZvkTestBox(0, 0, 0, 128, 128, 256, "common/trigger")) +
         ZvkTestEntity({{"classname", "trigger_source_visual"}, {"source_shader", "city/beam_blue"}}, ZvkTestBox(32, 32, 0, 96, 96, 256, "city/glass")) +
         ZvkTestEntity({{"classname", "trigger_source_visual"}, {"source_shader", "city/beam_blue"}}, ZvkTestBox(300, 300, 0, 364, 364, 256, "city/glass")));
    // The first beam, 32 to 96, lies within the trigger's 0 to 128; the second starts at 300 and
    // lies outside it.
    const std::vector<FZvkMapBox> Beams = ZvkCollectBeamBoxes(Entities, World);
    ASSERT_EQ(Beams.size(), 1u) << "only the beam brush inside the launch trigger";
    EXPECT_EQ(Beams[0].Min.X, 32.0);
    EXPECT_EQ(Beams[0].Max.Z, 256.0);

    struct FCase
    {
        const char* What;
        const char* Shader;
        // The three corners of one triangle, in map units.
        float A[3], B[3], C[3];
        bool bHidden;
    };
    // The first case has a corner at x 32.2, so a small distance from the face is tolerated. The
    // glass at x 64 lies on no face of the box, and the last case touches the x face but has a
    // corner at y 200, beyond the beam's 96.
    const FCase Cases[] = {
        {"glass on the beam's x face", "city/glass", {32, 32, 0}, {32, 96, 0}, {32.2f, 96, 256}, true},
        {"glass on the beam's top", "city/glass", {32, 32, 256}, {96, 32, 256}, {96, 96, 256}, true},
        {"a wall on the same face", "city/wall", {32, 32, 0}, {32, 96, 0}, {32, 96, 256}, false},
        {"glass through the beam's middle", "city/glass", {64, 32, 0}, {64, 96, 0}, {64, 96, 256}, false},
        {"glass outside the beam", "city/glass", {32, 32, 0}, {32, 200, 0}, {32, 96, 256}, false},
    };
    for (const FCase& Each : Cases)
        EXPECT_EQ(ZvkIsHiddenBeamGlass(Beams, Each.Shader, Each.A, Each.B, Each.C), Each.bHidden) << Each.What;
}

TEST_F(FZvkTraversalTest, TheGeometryLeavesOutTheGlassOfBeamsInsideLaunchTriggers)
{
    // Two floating glass boxes of 6 faces: the one inside the launch trigger
    // is a beam's and goes; the other keeps its 12 triangles.
    Read(Floor + ZvkTestEntity({{"classname", "trigger_launch"}, {"preserve_xy", "1"}, {"velocity_z", "800"}}, ZvkTestBox(0, 0, 0, 128, 128, 256, "common/trigger")) +
         ZvkTestEntity({{"classname", "trigger_source_visual"}, {"source_shader", "city/beam_blue"}}, ZvkTestBox(32, 32, 8, 96, 96, 248, "city/glass")) +
         ZvkTestEntity({{"classname", "trigger_source_visual"}, {"source_shader", "city/beam_blue"}}, ZvkTestBox(300, 300, 8, 364, 364, 248, "city/glass")));
    // Sums over sections, so the count holds even if the glass is spread over several of them.
    const auto GlassTriangles = [&](const std::vector<FZvkMapBox>& Beams) {
        FZvkGeometryOptions Options;
        Options.BeamBoxes = Beams;
        size_t Triangles = 0;
        for (const FZvkGeometrySection& Section : ZvkBuildLevelGeometry(Faces, Options).Sections)
            if (Section.Shader == "city/glass")
                Triangles += Section.Mesh.Triangles.size() / 3;
        return Triangles;
    };
    // Two boxes of 6 faces with 2 triangles each give 24.
    EXPECT_EQ(GlassTriangles({}), 24u) << "without beams every glass face stays";
    EXPECT_EQ(GlassTriangles(ZvkCollectBeamBoxes(Entities, World)), 12u);
}

// Needs no Read: the checks go to Level, with its own stats and mesh, and not to Effects.
TEST_F(FZvkTraversalTest, TheBundledCourseHasNoTraversalVolumesAndDrawsNone)
{
    EXPECT_EQ(Level->TraversalStats.LaunchPads, 0);
    EXPECT_EQ(Level->TraversalStats.Vertices, 0);
    EXPECT_EQ(Level->TriggerEffects->GetNumSections(), 0);
}
