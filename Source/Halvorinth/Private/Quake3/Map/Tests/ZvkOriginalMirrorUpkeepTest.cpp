// The pawn's planar mirror under the racer stands down on an original-look
// course whose map draws its own mirrors, and serves one that has none.
#include "Game/Quake3/Public/Tests/ZvkOriginalCourseFixture.h"
#include "Game/Quake3/Public/ZvkOriginalMapComponent.h"
#include "ZvkPawnTestFixture.h"

namespace
{
class FZvkOriginalMirrorUpkeepTest : public FZvkGameTest
{
protected:
    void StartOnRoom(bool bWithMirror)
    {
        Course.MapText = "{\n\"classname\" \"worldspawn\"\n\"visual_style\" \"original_bsp\"\n" + ZvkTestBox(-512, -512, -16, 512, 512, 0) + "}\n" +
                         ZvkTestEntity({{"classname", "info_player_start"}, {"origin", "0 0 24"}});
        // Mirrors came with version 10 of the manifest, which needs them.
        Course.SetVersion(bWithMirror ? 10 : 9);
        Course.AddWall(Course.AddMaterial("textures/base/floor", {{90, 90, 90, 255}}), 2, 0, {-512, -512}, {512, 512});
        if (bWithMirror)
            Course.AddMirror({{190, -10, 0}, {190, -70, 0}, {190, -70, 60}, {190, -10, 60}}, {0, 1, 2, 0, 2, 3}, {-1, 0, 0}, -190);
        StartGame(ZvkStartupMapJson(Course.Write()));
        ASSERT_NE(Level->LoadedCourse.world, nullptr) << Level->GetLoadError();
        ASSERT_TRUE(Level->OriginalMap->IsActive());
        ASSERT_NE(Pawn->MirrorCapture, nullptr);
        LeaveMenu();
        Game->Step(3, 0.008f);
    }

    FZvkOriginalCourseFixture Course;
};
}

TEST_F(FZvkOriginalMirrorUpkeepTest, AMapWithItsOwnMirrorHidesThePlanarMirror)
{
    StartOnRoom(true);
    EXPECT_TRUE(Level->OriginalMap->BringsOwnMirrors());
    EXPECT_FALSE(Pawn->MirrorCapture->IsVisible());
}

TEST_F(FZvkOriginalMirrorUpkeepTest, AMapWithoutMirrorsKeepsThePlanarMirrorUnderTheRacer)
{
    StartOnRoom(false);
    EXPECT_FALSE(Level->OriginalMap->BringsOwnMirrors());
    EXPECT_TRUE(Pawn->MirrorCapture->IsVisible());
    // Standing on the floor: the plane at the feet, 24 below the origin.
    EXPECT_NEAR(Pawn->MirrorCapture->ClipPlaneBase.Z, (Pawn->Run().GetSim().current.origin[2] - 24.0f + 2.0f) * Pawn->WorldScale, 1e-3);
}
