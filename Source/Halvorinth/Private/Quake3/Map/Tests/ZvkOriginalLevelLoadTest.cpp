// A course of the original look loaded by the level: the map's own
// presentation in place of the brushes, and its landing-shadow surfaces.
#include "Game/Quake3/Public/Tests/ZvkOriginalCourseFixture.h"
#include "Game/Quake3/Public/ZvkOriginalMapComponent.h"
#include "ZvkPawnTestFixture.h"

#include "Platform/Public/Objects/ZvkClassRegistry.h"
#include "Platform/Public/World/ZvkWorld.h"

#include <algorithm>

namespace
{
// Holds a begun world with one level and a course that is not yet written. Each test writes the
// course, sets MapFile and calls RebuildFromMap itself, so it can change the profile or the files
// first.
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
        // The visual_style key asks for the original look. The box is the brush floor, with its
        // top at z = 0.
        Course.MapText = "{\n\"classname\" \"worldspawn\"\n\"visual_style\" \"original_bsp\"\n" + ZvkTestBox(-512, -512, -16, 512, 512, 0) + "}\n" +
                         ZvkTestEntity({{"classname", "info_player_start"}, {"origin", "0 0 24"}});
        Course.SetVersion(9);
        // The manifest's floor lies on axis 2 at height 0 over the same square as the brush box,
        // so the look and the brushes agree.
        Course.AddWall(Course.AddMaterial("textures/base/floor", {{90, 90, 90, 255}}), 2, 0, {-512, -512}, {512, 512});
    }

    void TearDown() override
    {
        // The world ends play while the base fixture is still set up; the base is torn down last,
        // the reverse of SetUp.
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
    // With the markers off the level hides its own mesh, which lets the test tell that mesh's
    // visibility from that of the map's look. It is saved before the rebuild, which is when the
    // level loads.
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
    // The map itself stays and still asks for the original look, so only the manifest can make
    // this load fail. The level then ends with no course at all and does not fall back to the
    // brushes.
    std::filesystem::remove(Course.Folder.Sub("maps/room.original.json"));
    Level->RebuildFromMap();
    EXPECT_EQ(Level->LoadedCourse.world, nullptr);
    EXPECT_FALSE(Level->GetLoadError().empty());
    EXPECT_FALSE(Level->OriginalMap->IsActive());
}

TEST_F(FZvkOriginalLevelLoadTest, TheMapsOwnLookTakesTheProfilesFullbrightAndGammaOnEveryLoad)
{
    // Both values change from each row to the next, so one left over from the previous load fails
    // the comparison.
    const struct
    {
        bool bFullbright;
        float Gamma;
    } Cases[] = {{true, 1.5f}, {false, 0.75f}, {true, 2.0f}};
    Level->MapFile = Course.Write();
    for (const auto& Case : Cases)
    {
        // Starts from the current preferences, so that saving changes these two and no others.
        FZvkPreferences Preferences = FZvkLocalProfile::Get().GetPreferences();
        Preferences.fullbright = Case.bFullbright;
        Preferences.gamma = Case.Gamma;
        ASSERT_TRUE(FZvkLocalProfile::Get().Save(Preferences));
        Level->RebuildFromMap();
        ASSERT_TRUE(Level->OriginalMap->IsActive()) << Level->GetLoadError();
        EXPECT_EQ(Level->OriginalMap->IsFullbright(), Case.bFullbright) << Case.Gamma;
        // 1.5, 0.75 and 2.0 have exact binary forms, so the floats can be compared without a
        // tolerance.
        EXPECT_EQ(Level->OriginalMap->GetGammaMultiplier(), Case.Gamma);
    }
}

TEST_F(FZvkOriginalLevelLoadTest, EveryLevelCarriesTheLookUnderItsMeshAndReflectsItAfterTheMesh)
{
    ASSERT_NE(Level->OriginalMap, nullptr);
    EXPECT_EQ(Level->OriginalMap->GetOwner(), Level);
    EXPECT_EQ(Level->OriginalMap->GetAttachParent(), Level->Mesh);
    EXPECT_FALSE(Level->OriginalMap->IsActive()) << "nothing shows before a course asks for it";

    // The registry knows the class as ZvkLevel, without the A of its C++ name.
    const hv::ClassInfo* Record = hv::ClassRegistry::Get().FindClass("ZvkLevel");
    ASSERT_NE(Record, nullptr);
    const std::vector<hv::PropertyInfo>& Properties = Record->GetOwnProperties();
    const auto Found =
        std::find_if(Properties.begin(), Properties.end(), [](const hv::PropertyInfo& Each) { return Each.Name == "OriginalMap"; });
    ASSERT_NE(Found, Properties.end());
    EXPECT_EQ(Found->TypeText(), "object<ZvkOriginalMapComponent>");
    // Found must have a neighbour on both sides before the lines below step to them; ASSERT ends
    // the test where EXPECT would go on to read outside the list.
    ASSERT_NE(Found, Properties.begin());
    ASSERT_NE(Found + 1, Properties.end());
    EXPECT_EQ((Found - 1)->Name, "Mesh");
    EXPECT_EQ((Found + 1)->Name, "TriggerEffects");
}
