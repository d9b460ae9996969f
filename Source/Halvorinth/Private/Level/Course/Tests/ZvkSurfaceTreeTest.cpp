/*
 * Checks the triangle tree behind shadow surfaces: which triangles it accepts, how it splits them,
 * and whether its box queries agree with a plain scan. Triangles are added first, Build then makes
 * the nodes, and QueryBox fills a list up to a given limit. Tags identify the triangles in the
 * results, so comparing two lists of tags compares their order as well as their content. The same
 * comparison runs on random triangles, on the bundled course and on real maps where these are
 * present.
 */
#include "ZvkPawnTestFixture.h"

#include "Game/Level/Public/ZvkLevelMeshBuild.h"
#include "Game/Level/Public/ZvkSurfaceTree.h"
#include "Platform/Public/Services/ZvkFileSystem.h"

#include <filesystem>
#include <random>

namespace
{
// A right triangle with legs of length 1, lying at z 0 with its normal up. The Tag lets a test
// recognise it after the tree has reordered its entries.
FZvkSurfaceTriangle Flat(double X, double Y, int32_t Tag = 0)
{
    return {{X, Y, 0.0}, {X + 1.0, Y, 0.0}, {X, Y + 1.0, 0.0}, {0.0, 0.0, 1.0}, 0, Tag};
}

FZvkTreeBox Box(FZvkTreeVector Min, FZvkTreeVector Max)
{
    return {Min, Max, true};
}

std::vector<int32_t> Tags(const std::vector<FZvkSurfaceTriangle>& Triangles)
{
    std::vector<int32_t> Out;
    for (const FZvkSurfaceTriangle& Triangle : Triangles)
        Out.push_back(Triangle.Tag);
    return Out;
}

// The answer without the tree: every triangle whose box overlaps, in index order.
std::vector<int32_t> BruteForce(const FZvkSurfaceTree& Tree, const FZvkTreeBox& Query)
{
    std::vector<int32_t> Out;
    // Reads the triangle list and never the nodes, so the answer does not depend on Build or on
    // how the tree was split.
    for (const FZvkSurfaceTriangle& Triangle : Tree.Triangles)
        if (Triangle.Bounds().Overlaps(Query))
            Out.push_back(Triangle.Tag);
    return Out;
}

TEST(ZvkSurfaceTree, RefusesDegenerateAndNonFiniteTrianglesAndTurnsTheNormalToAgree)
{
    FZvkSurfaceTree Tree;
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(Tree.AddTriangle({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {0, 0, 1}, 0, 0})) << "collinear";
    EXPECT_FALSE(Tree.AddTriangle({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, NaN, 1}, 0, 0})) << "NaN normal";
    // The legs of 1e-5 give a cross product of length 1e-10, whose square is 1e-20; a triangle
    // this thin is refused although its corners are not collinear.
    EXPECT_FALSE(Tree.AddTriangle({{0, 0, 0}, {1e-5, 0, 0}, {0, 1e-5, 0}, {0, 0, 1}, 0, 0})) << "|n|^2 = 1e-20";
    EXPECT_TRUE(Tree.Triangles.empty());

    // Counter-clockwise seen from above gives +z; the supplied normal says down.
    ASSERT_TRUE(Tree.AddTriangle({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0, 0, -0.3}, 1, 7}));
    const FZvkSurfaceTriangle& Stored = Tree.Triangles.front();
    EXPECT_DOUBLE_EQ(Stored.Normal[2], -1.0);
    EXPECT_DOUBLE_EQ(Stored.Normal[0], 0.0);
    EXPECT_EQ(Stored.Tag, 7);
    EXPECT_EQ(Stored.bSmooth, 1);
}

TEST(ZvkSurfaceTree, QueriesNeedABuildAndSeventeenTrianglesSplitEightAndNine)
{
    FZvkSurfaceTree Tree;
    // Spaced 10 apart along x, so that a split by position puts the lower tags on the left.
    for (int32_t Index = 0; Index < 17; ++Index)
        ASSERT_TRUE(Tree.AddTriangle(Flat(10.0 * Index, 0.0, Index)));
    std::vector<FZvkSurfaceTriangle> Found;
    const FZvkTreeBox Everything = Box({-1000, -1000, -1000}, {1000, 1000, 1000});
    Tree.QueryBox(Everything, Found, 100);
    EXPECT_TRUE(Found.empty()) << "no build yet";

    Tree.Build();
    // One split: a root with two leaves. Half of 17 rounds down, so the left child gets 8 and the
    // right one 9.
    ASSERT_EQ(Tree.Nodes.size(), 3u);
    EXPECT_EQ(Tree.Nodes[1].Count, 8);
    EXPECT_EQ(Tree.Nodes[2].Count, 9);
    EXPECT_EQ(Tree.Nodes[0].Left, 1);
    EXPECT_EQ(Tree.Nodes[0].Right, 2);
    Tree.QueryBox(Everything, Found, 100);
    EXPECT_EQ(Found.size(), 17u);
    // Found still holds 17 triangles from the query before, so a size of 1 also shows that a query
    // replaces the list instead of adding to it.
    Tree.QueryBox(Everything, Found, 1);
    ASSERT_EQ(Found.size(), 1u) << "at most one";
    EXPECT_LT(Found.front().Tag, 8) << "from the left child, which is visited first";

    // The nodes no longer cover the whole list after an add, so a query answers with nothing until
    // Build has run again.
    Tree.AddTriangle(Flat(500, 0, 17));
    Tree.QueryBox(Everything, Found, 100);
    EXPECT_TRUE(Found.empty()) << "an add drops the nodes until the next build";
}

TEST(ZvkSurfaceTree, EqualCentroidsSplitByIndex)
{
    FZvkSurfaceTree Tree;
    // Forty identical triangles leave the index as the only thing to split by. Without that
    // tie-break the halves could come out differently from one sort to another.
    for (int32_t Index = 0; Index < 40; ++Index)
        ASSERT_TRUE(Tree.AddTriangle(Flat(0.0, 0.0, Index)));
    Tree.Build();
    // The left child holds the lower half of the indices, in any order.
    std::vector<int32_t> Left(Tree.Order.begin(), Tree.Order.begin() + 20);
    std::sort(Left.begin(), Left.end());
    for (int32_t Index = 0; Index < 20; ++Index)
        EXPECT_EQ(Left[static_cast<size_t>(Index)], Index);
}

TEST(ZvkSurfaceTree, ShadowReceivingShaders)
{
    // The names mix upper and lower case. Since skyline/wall receives shadows while sky/blue and
    // skybox/a do not, starting with "sky" is not enough to be refused.
    const std::pair<const char*, bool> Cases[] = {
        {"hv_base/floor_grey", true},  {"skyline/wall", true},       {"textures/skies/night", false}, {"env/sky", false},
        {"sky/blue", false},           {"Gate/Start", false},        {"RAIL/x", false},               {"weapon3/door", false},
        {"common/PlayerClip", false},  {"base/caulk_floor", false},  {"common/trigger", false},       {"x/nomarks", false},
        {"base/hv_noimpact", false},   {"common/nodraw", false},     {"common/weaponclip", false},    {"skybox/a", false},
    };
    for (const auto& [Name, bReceives] : Cases)
        EXPECT_EQ(ZvkIsShadowReceivingShader(Name), bReceives) << Name;
}

TEST(ZvkSurfaceTree, RandomTrianglesAnswerAsABruteForceScan)
{
    // A fixed seed repeats the same triangles and boxes in each run, so the query number in a
    // failure can be traced again.
    std::mt19937 Random(1234);
    std::uniform_real_distribution<double> Place(-500.0, 500.0);
    std::uniform_real_distribution<double> Spread(1.0, 40.0);
    FZvkSurfaceTree Tree;
    for (int32_t Index = 0; Index < 600; ++Index)
    {
        const FZvkTreeVector A{Place(Random), Place(Random), Place(Random)};
        // The second and third corners lie at least 1 away from A in different directions, so no
        // triangle is degenerate. The tag is the position the triangle will take in the list.
        Tree.AddTriangle({A, {A[0] + Spread(Random), A[1], A[2]}, {A[0], A[1] + Spread(Random), A[2] + Spread(Random)}, {0, 0, 1}, 0,
                          static_cast<int32_t>(Tree.Triangles.size())});
    }
    Tree.Build();
    std::vector<FZvkSurfaceTriangle> Found;
    for (int Query = 0; Query < 200; ++Query)
    {
        const FZvkTreeVector Min{Place(Random), Place(Random), Place(Random)};
        const double Size = Spread(Random) * 3.0;
        const FZvkTreeBox Probe = Box(Min, {Min[0] + Size, Min[1] + Size, Min[2] + Size});
        // The limit is far above the 600 triangles, so no answer is cut short.
        Tree.QueryBox(Probe, Found, 100000);
        // The tree must return its hits in index order, as the scan does.
        EXPECT_EQ(Tags(Found), BruteForce(Tree, Probe)) << "query " << Query;
    }
}

// Every shadow-receiving triangle of the map's faces in a tree, queried with
// boxes round each triangle and across the map.
void ExpectTreeMatchesScan(const std::string& MapText, const std::string& What)
{
    zvk_course Course{};
    zvk_map Map{};
    zvk_face_mesh Faces;
    zvk_mesh_init(&Faces);
    char Error[256] = {0};
    ASSERT_TRUE(zvk_course_load(&Course, MapText.c_str(), &Map, &Faces, nullptr, Error, sizeof Error)) << What << ": " << Error;
    const FZvkLevelGeometry Built = ZvkBuildLevelGeometry(Faces, {});
    // The reference points into Built, which has to stay alive as long as the tree is used.
    const FZvkSurfaceTree& Tree = *Built.ShadowSurfaces;
    EXPECT_GT(Tree.Triangles.size(), 0u) << What;
    std::vector<FZvkSurfaceTriangle> Found;
    // Keeps the work bounded, as every probe also scans the whole list. With 1000 triangles the
    // step is 3, which gives 334 probes; below 600 every triangle is probed.
    const size_t Step = std::max<size_t>(1, Tree.Triangles.size() / 300);
    for (size_t Index = 0; Index < Tree.Triangles.size(); Index += Step)
    {
        FZvkTreeBox Probe = Tree.Triangles[Index].Bounds();
        for (size_t Axis = 0; Axis < 3; ++Axis)
        {
            // Growing the box by 24 on each side brings in neighbours, so a probe finds more than
            // the triangle it was made from.
            Probe.Min[Axis] -= 24.0;
            Probe.Max[Axis] += 24.0;
        }
        Tree.QueryBox(Probe, Found, 1 << 30);
        ASSERT_EQ(Tags(Found), BruteForce(Tree, Probe)) << What << ", box round triangle " << Index;
    }
    zvk_mesh_free(&Faces);
    zvk_map_free(&Map);
    zvk_course_free(&Course);
}

TEST(ZvkSurfaceTree, TheBundledCourseAnswersAsABruteForceScan)
{
    std::vector<uint8_t> Bytes;
    ASSERT_EQ(hv::ZvkReadFile(ZvkFirstStepsMap, 1 << 26, Bytes), hv::EZvkFileRead::Read);
    ExpectTreeMatchesScan(std::string(Bytes.begin(), Bytes.end()), "hv_first_steps");
}

TEST(ZvkSurfaceTree, TheRealMapsAnswerAsABruteForceScan)
{
    const std::vector<std::filesystem::path> Maps = ZvkRealMapFiles();
    // Without the maps the test is reported as skipped and not as passed.
    if (Maps.empty())
        GTEST_SKIP() << "no real maps in ../shared/testdata/maps beside the source tree";
    for (const std::filesystem::path& Map : Maps)
    {
        std::vector<uint8_t> Bytes;
        ASSERT_EQ(hv::ZvkReadFile(Map.string(), 1 << 26, Bytes), hv::EZvkFileRead::Read);
        // A failed assertion in the helper ends the check of that map only, and the loop goes on
        // to the next one.
        ExpectTreeMatchesScan(std::string(Bytes.begin(), Bytes.end()), Map.filename().string());
    }
}
}
