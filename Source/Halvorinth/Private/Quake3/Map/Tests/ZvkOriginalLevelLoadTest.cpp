// A course of the original look loaded by the level: the map's own
// presentation in place of the brushes, and its landing-shadow surfaces.
#include "Game/Quake3/Public/Tests/ZvkOriginalCourseFixture.h"
#include "Game/Quake3/Public/ZvkOriginalMapComponent.h"
#include "ZvkPawnTestFixture.h"

#include "Platform/Public/Objects/ZvkClassRegistry.h"
#include "Platform/Public/World/ZvkWorld.h"

namespace
{
class FZvkOriginalLevelLoadTest : public FZvkGameTest
{
protected:
    void SetUp() override
    {
        FZvkGameTest::SetUp();
        std::string Error;
        hv::ClassRegistry::Get().ProcessRecords(Error);
        Level = World.SpawnActor<AZvkLevel>();
        ASSERT_NE(Level, nullptr);
        World.BeginPlay();
        Course.MapText = "{\n\"classname\" \"worldspawn\"\n\"visual_style\" \"original_bsp\"\n" + ZvkTestBox(-512, -512, -16, 512, 512, 0) + "}\n" +
                         ZvkTestEntity({{"classname", "info_player_start"}, {"origin", "0 0 24"}});
        Course.SetVersion(9);
        Course.AddWall(Course.AddMaterial("textures/base/floor", {{90, 90, 90, 255}}), 2, 0, {-512, -512}, {512, 512});
    }

    void TearDown() override
    {
        World.EndPlay(hv::EndPlayReason::Quit);
        FZvkGameTest::TearDown();
    }

    hv::World World;
    AZvkLevel* Level = nullptr;
    FZvkOriginalCourseFixture Course;
};
}

TEST_F(FZvkOriginalLevelLoadTest, ACourseWithItsManifestShowsTheMapsOwnLook)
{
    FZvkPreferences Preferences = FZvkLocalProfile::Get().GetPreferences();
    Preferences.raceTriggerMarkers = false;
    ASSERT_TRUE(FZvkLocalProfile::Get().Save(Preferences));
    Level->MapFile = Course.Write();
    Level->RebuildFromMap();
    ASSERT_NE(Level->LoadedCourse.world, nullptr) << Level->GetLoadError();
    EXPECT_TRUE(Level->OriginalMap->IsActive());
    ASSERT_NE(Level->OriginalMap->GetOriginalMesh(), nullptr);
    EXPECT_EQ(Level->OriginalMap->GetOriginalMesh()->GetNumSections(), 1);
    EXPECT_FALSE(Level->Mesh->IsVisible()) << "the trigger markers are off";
    EXPECT_TRUE(Level->OriginalMap->GetOriginalMesh()->IsVisible()) << "the map's look stays when the level hides its own mesh";
    EXPECT_EQ(Level->GetShadowSurfaces(), Level->OriginalMap->GetShadowSurfaces()) << "landing shadows fall on the map's own floor";
    ASSERT_NE(Level->GetShadowSurfaces(), nullptr);
    EXPECT_EQ(Level->GetShadowSurfaces()->Triangles.size(), 2u);

    Level->ClearLevel();
    EXPECT_FALSE(Level->OriginalMap->IsActive());
}

TEST_F(FZvkOriginalLevelLoadTest, ACourseWhoseManifestIsMissingEndsUnloaded)
{
    Level->MapFile = Course.Write();
    std::filesystem::remove(Course.Folder.Sub("maps/room.original.json"));
    Level->RebuildFromMap();
    EXPECT_EQ(Level->LoadedCourse.world, nullptr);
    EXPECT_FALSE(Level->GetLoadError().empty());
    EXPECT_FALSE(Level->OriginalMap->IsActive());
}
