/*
 * Writes small course files, has one level load them, and checks what the level then reports: its
 * entities, hash, spawn, look, rails, course id or load error. Courses are built as text from a
 * floor, player starts and sometimes a rail piece, then written through the fixture and loaded by
 * setting MapFile and rebuilding. Several tests load more than once into the same level, because
 * what must be replaced, cleared or kept from the load before is part of what they check. The
 * order of those loads therefore matters.
 */
#include "ZvkPawnTestFixture.h"

#include "Game/Quake3/Public/ZvkOriginalMapComponent.h"
#include "Platform/Public/Objects/ZvkClassRegistry.h"
#include "Platform/Public/World/ZvkWorld.h"

#include <cstring>
#include <fstream>

namespace
{
// One entity with one brush: a floor slab whose top is at z 0. Tests append further entities after
// its closing brace, so the world always comes first in the text.
const std::string Worldspawn = "{\n\"classname\" \"worldspawn\"\n" + ZvkTestBox(-512, -512, -16, 512, 512, 0) + "}\n";

// The three standard keys go in front of the caller's, so extra keys such as notcpm follow
// classname, origin and angle in the entity.
std::string Start(const std::string& Origin, const std::string& Angle = "0", std::vector<std::pair<std::string, std::string>> Keys = {})
{
    Keys.insert(Keys.begin(), {{"classname", "info_player_start"}, {"origin", Origin}, {"angle", Angle}});
    return ZvkTestEntity(Keys);
}

// A rail piece whose ridge runs from (-512 0 34) to (0 0 34).
std::string RailCourse(const std::string& Shader)
{
    // Every face shares this tail. The shader name is its only variable part, so two rail courses
    // can differ in shader while their geometry stays identical.
    const std::string S = " " + Shader + " 0 0 0 0.5 0.5 0 0 0\n";
    // Five planes bound a prism under the ridge: two slopes falling from y 0, z 34 to y 14 and -14
    // at z 18, the underside at z 18, and the ends at x -512 and x 0. With the floor this makes
    // two brushes.
    return "{\n\"classname\" \"worldspawn\"\n" + ZvkTestBox(-1024, -1024, -16, 1024, 1024, 0) + "{\n( 0 14 18 ) ( 0 0 34 ) ( -512 0 34 )" + S +
           "( -512 0 34 ) ( 0 0 34 ) ( 0 -14 18 )" + S + "( -512 14 18 ) ( -512 -14 18 ) ( 0 -14 18 )" + S +
           "( -512 -14 18 ) ( -512 14 18 ) ( -512 0 34 )" + S + "( 0 0 34 ) ( 0 14 18 ) ( 0 -14 18 )" + S + "}\n}\n";
}

class FZvkLevelTest : public FZvkGameTest
{
protected:
    void SetUp() override
    {
        FZvkGameTest::SetUp();
        std::string Error;
        // The class records are processed before the level is spawned. Error is not checked here;
        // the assertion on Level is what stops a test whose level did not spawn.
        hv::ClassRegistry::Get().ProcessRecords(Error);
        Level = World.SpawnActor<AZvkLevel>();
        ASSERT_NE(Level, nullptr);
    }

    std::string Write(const std::string& Name, const std::string& Text) const
    {
        ZvkTestWriteFile(Profile(Name), Text);
        return Profile(Name);
    }

    // Success is judged by whether a world exists after the rebuild. On false, GetLoadError holds
    // the reason.
    bool Load(const std::string& Path)
    {
        Level->MapFile = Path;
        Level->RebuildFromMap();
        return Level->LoadedCourse.world != nullptr;
    }

    hv::World World;
};

TEST_F(FZvkLevelTest, ACourseGivesItsWorldEntitiesHashAndFirstPlayerStart)
{
    const std::string Text = Worldspawn + Start("10 20 30", "90") + Start("-5 -5 40", "180");
    ASSERT_TRUE(Load(Write("course.map", Text))) << Level->GetLoadError();
    EXPECT_TRUE(Level->bHasMapEntities);
    // The worldspawn and both starts count, which makes 3; the spawn below comes from the first
    // start, not the last.
    EXPECT_EQ(Level->MapEntities.entity_count, 3);
    EXPECT_EQ(zvk_world_brush_count(Level->LoadedCourse.world), 1);
    EXPECT_EQ(Level->GetMapHash(), ZvkTestFnv1a(Text));
    ASSERT_TRUE(Level->bHasPlayerStart);
    float Origin[3];
    float Yaw = 0.0f;
    Level->GetSpawn(Origin, Yaw);
    EXPECT_EQ(std::vector<float>(Origin, Origin + 3), (std::vector<float>{10.0f, 20.0f, 30.0f}));
    EXPECT_FLOAT_EQ(Yaw, 90.0f);
    EXPECT_EQ(Level->PaletteIndex, 0);
    EXPECT_FALSE(Level->bCityStyle);
}

TEST_F(FZvkLevelTest, ARefusedCourseLeavesNoCourseBehind)
{
    const std::string Broken = "{\n\"classname\" \"worldspawn\"\n{\n( 0 0 0 ) ( 1 0 0 )\n";
    // The parser's own message is captured first and then expected from the level, so the test
    // does not depend on the parser's wording.
    char LibraryError[256] = {0};
    {
        zvk_course Probe{};
        zvk_map Map{};
        ASSERT_FALSE(zvk_course_load(&Probe, Broken.c_str(), &Map, nullptr, nullptr, LibraryError, sizeof LibraryError));
        zvk_map_free(&Map);
        zvk_course_free(&Probe);
    }
    std::string WithNul = Worldspawn + Start("0 0 24");
    // One character in the middle is overwritten, so the length is unchanged and the text on both
    // sides of the NUL is still written.
    WithNul[WithNul.size() / 2] = '\0';
    struct FCase
    {
        std::string Path;
        std::string Error;
    };
    const std::vector<FCase> Cases = {
        {Profile("missing.map"), "cannot open the file"},
        {Write("nul.map", WithNul), "contains a NUL byte"},
        {Write("broken.map", Broken), LibraryError},
    };
    const std::string Good = Write("good.map", Worldspawn + Start("0 0 24"));
    for (const FCase& Case : Cases)
    {
        // A good course is loaded before each bad one. Without it, the empty flags and zero hash
        // below could simply be the state of a level that never loaded anything.
        ASSERT_TRUE(Load(Good));
        EXPECT_FALSE(Load(Case.Path)) << Case.Path;
        EXPECT_EQ(Level->GetLoadError(), Case.Error) << Case.Path;
        EXPECT_FALSE(Level->bHasMapEntities);
        EXPECT_FALSE(Level->bHasPlayerStart);
        EXPECT_EQ(Level->GetMapHash(), 0u);
    }
}

TEST_F(FZvkLevelTest, ACourseFileMayHoldUpTo64MiB)
{
    const std::string Path = Profile("large.map");
    {
        // The inner scope closes the stream, so all 64 blocks of 1048576 bytes are on disk before
        // the file is read.
        std::ofstream File(Path, std::ios::binary);
        const std::string Block(1 << 20, '/');
        for (int Index = 0; Index < 64; ++Index)
            File << Block;
    }
    std::string Text;
    std::string Error;
    EXPECT_TRUE(ZvkReadCourseFile(Path, Text, Error)) << Error;
    EXPECT_EQ(Text.size(), 67108864u);
    // The temporary stream closes at the end of this statement. The file is then 67108865 bytes,
    // one over the limit, which itself is still accepted.
    std::ofstream(Path, std::ios::binary | std::ios::app) << '/';
    EXPECT_FALSE(ZvkReadCourseFile(Path, Text, Error));
    EXPECT_EQ(Error, "larger than 67108864 bytes");
    EXPECT_FALSE(Load(Path));
    EXPECT_EQ(Level->GetLoadError(), "larger than 67108864 bytes");
}

TEST_F(FZvkLevelTest, TheLookIsChosenByTheExactWord)
{
    struct FCase
    {
        std::string Style;
        bool bLoads;
        bool bCity;
    };
    // Case matters: "City" is no known word, so it loads with the ordinary look and palette 5. The
    // refused "original_bsp" comes right after it, so its expected palette of 0 shows that the 5
    // was not left over.
    for (const FCase& Case : std::vector<FCase>{{"city", true, true}, {"City", true, false}, {"original_bsp", false, false}, {"Original_bsp", true, false}})
    {
        const std::string Text = "{\n\"classname\" \"worldspawn\"\n\"visual_style\" \"" + Case.Style + "\"\n\"palette\" \"5\"\n" +
                                 ZvkTestBox(-512, -512, -16, 512, 512, 0) + "}\n" + Start("0 0 24");
        EXPECT_EQ(Load(Write("look.map", Text)), Case.bLoads) << Case.Style;
        EXPECT_EQ(Level->bCityStyle, Case.bCity) << Case.Style;
        EXPECT_EQ(Level->PaletteIndex, Case.bLoads && !Case.bCity ? 5 : 0) << Case.Style;
    }
}

TEST_F(FZvkLevelTest, ACourseWithoutPlayerStartKeepsTheLastSpawn)
{
    ASSERT_TRUE(Load(Write("first.map", Worldspawn + Start("10 20 30", "90"))));
    ASSERT_TRUE(Load(Write("second.map", Worldspawn)));
    // The flag tells whether the current course has a start, while GetSpawn goes on answering with
    // the first course's position and yaw.
    EXPECT_FALSE(Level->bHasPlayerStart);
    float Origin[3];
    float Yaw = 0.0f;
    Level->GetSpawn(Origin, Yaw);
    EXPECT_EQ(std::vector<float>(Origin, Origin + 3), (std::vector<float>{10.0f, 20.0f, 30.0f}));
    EXPECT_FLOAT_EQ(Yaw, 90.0f);
}

TEST_F(FZvkLevelTest, APlayerStartMayBeBarredForAStyle)
{
    struct FCase
    {
        uint32_t Style;
        std::vector<std::pair<std::string, std::string>> FirstKeys;
        float WantX;
    };
    // WantX names the start chosen: 1 is the first, 2 the second. A notcpm of 1 or 2 bars the
    // first start for CPM or FLUX, while 0 and the non-number x do not. notvq3 bars it for LEGACY
    // but not for CPM.
    const std::vector<FCase> Cases = {
        {ZVK_STYLE_CPM, {{"notcpm", "1"}}, 2.0f},      {ZVK_STYLE_CPM, {{"notcpm", "0"}}, 1.0f},
        {ZVK_STYLE_CPM, {{"notcpm", "x"}}, 1.0f},      {ZVK_STYLE_CPM, {{"notvq3", "1"}}, 1.0f},
        {ZVK_STYLE_FLUX, {{"notcpm", "2"}}, 2.0f},     {ZVK_STYLE_LEGACY, {{"notvq3", "1"}}, 2.0f},
        {ZVK_STYLE_LEGACY, {{"notcpm", "1"}}, 1.0f},
    };
    for (const FCase& Case : Cases)
    {
        ASSERT_TRUE(Load(Write("starts.map", Worldspawn + Start("1 1 1", "0", Case.FirstKeys) + Start("2 2 2", "45"))));
        float Origin[3];
        float Yaw = 0.0f;
        Level->FindPlayerStart(Case.Style, Origin, Yaw);
        EXPECT_FLOAT_EQ(Origin[0], Case.WantX) << Case.Style << " " << Case.FirstKeys[0].first << "=" << Case.FirstKeys[0].second;
        // Yaw must come from the same start as the origin: 45 belongs to the second, 0 to the
        // first.
        EXPECT_FLOAT_EQ(Yaw, Case.WantX == 2.0f ? 45.0f : 0.0f);
    }
    // With every start barred, the level spawn (the first start) stands.
    ASSERT_TRUE(Load(Write("barred.map", Worldspawn + Start("1 1 1", "0", {{"notcpm", "1"}}) + Start("2 2 2", "45", {{"notcpm", "1"}}))));
    float Origin[3];
    float Yaw = 0.0f;
    Level->FindPlayerStart(ZVK_STYLE_CPM, Origin, Yaw);
    EXPECT_FLOAT_EQ(Origin[0], 1.0f);
}

TEST_F(FZvkLevelTest, RailShadedRidgesBecomeGrindRailsOnEveryLoad)
{
    const std::string Rails = Write("rails.map", RailCourse("rail/steel"));
    for (int Load = 0; Load < 2; ++Load)
    {
        // The loop counter hides the fixture's Load, hence this->. The second pass must again find
        // one rail and two brushes, so nothing may pile up from the first.
        ASSERT_TRUE(this->Load(Rails)) << Level->GetLoadError();
        ASSERT_EQ(zvk_world_rail_count(Level->LoadedCourse.world), 1) << "load " << Load;
        EXPECT_EQ(zvk_world_brush_count(Level->LoadedCourse.world), 2);
        float From[3];
        float To[3];
        ASSERT_TRUE(zvk_world_rail_get(Level->LoadedCourse.world, 0, From, To));
        const float WantFrom[3] = {-512.0f, 0.0f, 34.0f};
        const float WantTo[3] = {0.0f, 0.0f, 34.0f};
        for (int Axis = 0; Axis < 3; ++Axis)
        {
            // A rail may run either way, so the ends are compared as smaller and larger value per
            // axis. From x 0 to x -512 gives -512 and 0, just as the reverse does. This suffices
            // because the ridge varies along x alone.
            EXPECT_NEAR(std::fmin(From[Axis], To[Axis]), std::fmin(WantFrom[Axis], WantTo[Axis]), 0.01f);
            EXPECT_NEAR(std::fmax(From[Axis], To[Axis]), std::fmax(WantFrom[Axis], WantTo[Axis]), 0.01f);
        }
    }
    // Same shape, other shader: the rail comes from the shader name, not from the ridge.
    ASSERT_TRUE(Load(Write("plain.map", RailCourse("hv_base/metal"))));
    EXPECT_EQ(zvk_world_rail_count(Level->LoadedCourse.world), 0);
}

TEST_F(FZvkLevelTest, TheCourseIdIsTheFileNameOfACataloguedCourse)
{
    Level->MapFile = "Content/Courses/hv_first_steps.map";
    Level->RebuildFromMap();
    ASSERT_NE(Level->LoadedCourse.world, nullptr) << "a relative path is the project folder's";
    EXPECT_EQ(Level->GetCourseId(), "hv_first_steps");
    // A course outside the catalogue still loads; it merely has an empty id.
    ASSERT_TRUE(Load(Write("not_catalogued.map", Worldspawn + Start("0 0 24"))));
    EXPECT_EQ(Level->GetCourseId(), "");
}

TEST_F(FZvkLevelTest, TheCourseIdFollowsEachLevelsMapFileAsItIsSet)
{
    // The id is kept beside the MapFile it came from: every step sets one
    // level's MapFile, with or without a rebuild, and both levels are asked.
    AZvkLevel* Other = World.SpawnActor<AZvkLevel>();
    ASSERT_NE(Other, nullptr);
    struct FStep
    {
        AZvkLevel* Set;
        const char* MapFile;
        bool bRebuild;
        const char* WantLevel;
        const char* WantOther;
    };
    // The steps build on each other, each row giving both ids after it. They cover letter case, a
    // name of equal length differing in its last letter, a name without the hv_ prefix, and an
    // empty path.
    const FStep Steps[] = {
        {Level, "Content/Courses/hv_first_steps.map", false, "hv_first_steps", ""},
        {Other, "Content/Courses/hv_arsenal_smoke.map", false, "hv_first_steps", "hv_arsenal_smoke"},
        {Level, "Content/Courses/HV_Arsenal_Smoke.map", false, "hv_arsenal_smoke", "hv_arsenal_smoke"},
        {Level, "Content/Courses/hv_first_stepz.map", false, "", "hv_arsenal_smoke"},
        {Level, "Content/Courses/hv_first_steps.map", true, "hv_first_steps", "hv_arsenal_smoke"},
        {Other, "Maps/test_room.map", false, "hv_first_steps", ""},
        {Other, "first_steps.map", false, "hv_first_steps", "hv_first_steps"},
        {Level, "", false, "", "hv_first_steps"},
    };
    Other->MapFile = "Maps/test_room.map";
    EXPECT_EQ(Other->GetCourseId(), "");
    for (const FStep& Step : Steps)
    {
        Step.Set->MapFile = Step.MapFile;
        if (Step.bRebuild)
            Step.Set->RebuildFromMap();
        EXPECT_EQ(Level->GetCourseId(), Step.WantLevel) << "after " << Step.MapFile;
        EXPECT_EQ(Other->GetCourseId(), Step.WantOther) << "after " << Step.MapFile;
        // Asking Level again after Other shows that one level's answer does not displace the
        // other's.
        EXPECT_EQ(Level->GetCourseId(), Step.WantLevel) << "asked again after " << Step.MapFile;
    }
}

TEST_F(FZvkLevelTest, ClearingDropsTheCourse)
{
    ASSERT_TRUE(Load(Write("course.map", Worldspawn + Start("0 0 24"))));
    // The course was loaded first, so the checks below see it being dropped and not a level that
    // was empty all along.
    Level->ClearLevel();
    EXPECT_EQ(Level->LoadedCourse.world, nullptr);
    EXPECT_FALSE(Level->bHasMapEntities);
    EXPECT_FALSE(Level->bHasPlayerStart);
    EXPECT_TRUE(Level->Mesh->IsVisible());
    EXPECT_FALSE(Level->OriginalMap->IsActive());
}
}
