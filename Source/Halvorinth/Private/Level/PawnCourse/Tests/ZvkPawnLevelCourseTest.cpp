/*
 * Checks that a pawn reads its course through the world's level in three situations: the level
 * found as play begins, a course file loaded through the pawn, and a level destroyed during play.
 * The tests start a game through the fixture, then compare what the pawn and its LevelCourse
 * answer with the level's own state or with known numbers. The courses are small map texts written
 * to disk, and their starts differ, so a start left over from another course doesn't match.
 */
#include "ZvkPawnTestFixture.h"

#include <cmath>

namespace
{
const std::string Floor = ZvkTestBox(-512, -512, -16, 512, 512, 0);

// Floor goes inside the worldspawn's braces, while the start follows as an entity of its own.
// Origin packs three numbers into one string: "10 20 30" reads back as 10, 20 and 30.
std::string CourseWithStart(const std::string& Origin, const std::string& Angle)
{
    return "{\n\"classname\" \"worldspawn\"\n" + Floor + "}\n" +
           ZvkTestEntity({{"classname", "info_player_start"}, {"origin", Origin}, {"angle", Angle}});
}

class FZvkPawnLevelCourseTest : public FZvkGameTest
{
protected:
    std::string Write(const std::string& Name, const std::string& Text) const
    {
        ZvkTestWriteFile(Profile(Name), Text);
        return Profile(Name);
    }
};

TEST_F(FZvkPawnLevelCourseTest, APawnTheStartUpMapLeavesUnlinkedFindsTheWorldsLevel)
{
    const std::string Path = Write("start.map", CourseWithStart("10 20 30", "90"));
    // The pawn's record sets no Level property, so its handle is still empty when the lookup
    // before its start runs.
    StartGame(R"({"actors": [{"class": "/Script/Halvorinth.ZvkLevel", "name": "Level", "properties": {"MapFile": ")" + Path +
              R"("}}, {"class": "/Script/Halvorinth.ZvkPawn", "name": "Player"}]})");
    ASSERT_NE(Level, nullptr) << "the pawn found the level at the start of its play";
    ASSERT_NE(Level->GetLoadedCourse(), nullptr) << Level->GetLoadError();
    EXPECT_EQ(Pawn->GetLoadedCourse(), Level->GetLoadedCourse());
    // Compares addresses: the pawn must hand out the level's own entities, not a copy.
    EXPECT_EQ(Pawn->GetCourseEntities(), &Level->MapEntities);
    EXPECT_EQ(Pawn->LevelCourse->GetBuildNumber(), Level->GetBuildNumber());
    float Origin[3] = {};
    float Yaw = 0.0f;
    ASSERT_TRUE(Pawn->FindCourseStart(ZVK_STYLE_CPM, Origin, Yaw));
    EXPECT_EQ(Origin[0], 10.0f);
    EXPECT_EQ(Origin[1], 20.0f);
    EXPECT_EQ(Origin[2], 30.0f);
    EXPECT_EQ(Yaw, 90.0f);
}

TEST_F(FZvkPawnLevelCourseTest, ACourseFileLoadedThroughThePawnReplacesTheLevelsCourse)
{
    StartGame();
    ASSERT_NE(Level, nullptr);
    const uint64_t Before = Level->GetBuildNumber();
    const std::string Path = Write("other.map", CourseWithStart("-40 8 24", "180"));
    Pawn->LevelCourse->LoadCourseFile(Path);
    EXPECT_EQ(Level->MapFile, Path);
    // One load must rebuild once; a second rebuild would give Before + 2.
    EXPECT_EQ(Level->GetBuildNumber(), Before + 1);
    ASSERT_NE(Pawn->GetCollisionWorld(), nullptr) << Level->GetLoadError();
    float Origin[3] = {};
    float Yaw = 0.0f;
    ASSERT_TRUE(Pawn->FindCourseStart(ZVK_STYLE_CPM, Origin, Yaw));
    EXPECT_EQ(Origin[0], -40.0f);
    EXPECT_EQ(Origin[1], 8.0f);
    EXPECT_EQ(Origin[2], 24.0f);
    EXPECT_EQ(Yaw, 180.0f);
    EXPECT_FALSE(Pawn->OriginalLook->IsActive()) << "a brush course keeps the brush look";
}

TEST_F(FZvkPawnLevelCourseTest, ALevelThatGoesAnswersAsNoLevel)
{
    StartGame();
    ASSERT_NE(Level, nullptr);
    ASSERT_NE(Pawn->GetCollisionWorld(), nullptr);
    Level->Destroy();
    EXPECT_EQ(Pawn->GetCollisionWorld(), nullptr);
    EXPECT_EQ(Pawn->GetLoadedCourse(), nullptr);
    EXPECT_EQ(Pawn->GetCourseEntities(), nullptr);
    EXPECT_EQ(Pawn->GetMapHash(), 0u);
    EXPECT_EQ(Pawn->LevelCourse->GetBuildNumber(), 0u);
    EXPECT_TRUE(Pawn->LevelCourse->GetCourseId().empty());
    EXPECT_EQ(Pawn->LevelCourse->GetShadowSurfaces(), nullptr);
    EXPECT_FALSE(Pawn->LevelCourse->HasNoClipBrushes());
    // Nonzero values, so that a start written as zeros would show too.
    float Origin[3] = {1.0f, 2.0f, 3.0f};
    float Yaw = 5.0f;
    EXPECT_FALSE(Pawn->FindCourseStart(ZVK_STYLE_CPM, Origin, Yaw));
    EXPECT_EQ(Origin[0], 1.0f) << "no start is written without a level";
    Pawn->LevelCourse->LoadCourseFile(Write("late.map", CourseWithStart("0 0 24", "0")));
    EXPECT_EQ(Pawn->GetCollisionWorld(), nullptr) << "a load without a level loads nothing";
    EXPECT_FALSE(Pawn->OriginalLook->IsActive());
    EXPECT_FALSE(Pawn->OriginalLook->PlaceInlineModel(1, {}, {}, {}, true));
}
}
