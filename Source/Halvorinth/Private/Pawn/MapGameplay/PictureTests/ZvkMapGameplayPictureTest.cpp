#include "ZvkScenePictureFixture.h"

#include "Game/Pawn/Public/ZvkMapGameplay.h"

namespace
{
// Map items drawn as their glowing stand-ins over a plain floor.
class FZvkMapGameplayPictureTest : public FZvkScenePictureTest
{
protected:
    void LoadItemCourse()
    {
        // A Quake III course with a suspended item_health at map (200, 64, 40):
        // it stays where it is put.
        ZvkTestWriteFile(Courses / "items.map",
                         ZvkTestEntity({{"classname", "worldspawn"}, {"quake_entities", "1"}}, ZvkTestBox(-512, -512, -16, 512, 512, 0)) +
                             ZvkTestEntity({{"classname", "info_player_start"}, {"origin", "-300 0 24"}}) +
                             ZvkTestEntity({{"classname", "item_health"}, {"origin", "200 64 40"}, {"spawnflags", "1"}}));
        Level->MapFile = Courses / "items.map";
        Level->RebuildFromMap();
        ASSERT_NE(Level->LoadedCourse.world, nullptr) << Level->GetLoadError();
        ASSERT_TRUE(zvk_course_has_gameplay(Level->GetLoadedCourse()));
    }

    FZvkTestFolder Courses;
};

TEST_F(FZvkMapGameplayPictureTest, AnItemShowsItsTopColourWhereItsOriginProjectsAndItsRingAround)
{
    LoadItemCourse();
    // Straight down from 200 units above the item, in the game's axes at
    // (200, -64, 40).
    const hv::Vector3 Item{200.0, -64.0, 40.0};
    const hv::Vector3 Camera{200.0, -34.0, 240.0};
    DrawView(Camera, {-90.0, 0.0, 0.0});
    SavePicture("map_gameplay_item_from_above");
    // The cross's upright bar tops out at 11 x 1.2 = 13.2 units with half
    // width 4.2: its top face covers the origin's pixel whatever the spin.
    // Top faces carry the item's colour (0.35, 1.7, 0.55), shown at most 1.
    ExpectNear(At(ProjectFromAbove(Camera, Item + hv::Vector3{0.0, 0.0, 13.2})), {0.35, 1.0, 0.55}, "the cross's top");
    // The ring lies 14 units under the origin from radius 16.8 to 20.4, at
    // 0.22 of the colour; across the bars' reach of 13.2, so nothing covers it.
    const hv::Vector3 OnRing = Item + hv::Vector3{-18.6, 0.0, -14.0};
    ExpectNear(At(ProjectFromAbove(Camera, OnRing)), {0.35 * 0.22, 1.7 * 0.22, 0.55 * 0.22}, "the ring");
}

TEST_F(FZvkMapGameplayPictureTest, ATakenItemLeavesItsRingWhileItWaitsAndNothingOnceGoneForGood)
{
    LoadItemCourse();
    const hv::Vector3 Item{200.0, -64.0, 40.0};
    const hv::Vector3 Camera{200.0, -34.0, 240.0};
    DrawView(Camera, {-90.0, 0.0, 0.0});
    UZvkMapGameplay* Gameplay = Pawn->MapGameplay;
    ASSERT_EQ(Gameplay->GetItemVisuals().size(), 1u);
    const std::array<int32_t, 2> Top = ProjectFromAbove(Camera, Item + hv::Vector3{0.0, 0.0, 13.2});
    const std::array<int32_t, 2> Ring = ProjectFromAbove(Camera, Item + hv::Vector3{-18.6, 0.0, -14.0});
    const std::array<int, 3> Floor = At(ProjectFromAbove(Camera, {250.0, -64.0, 0.0}));

    struct FCase
    {
        const char* What;
        int32_t Ready;
        bool bRing;
    };
    const FCase Cases[] = {{"waiting to respawn", 60000, true}, {"never coming back", 0x7FFFFFFF, false}};
    for (const FCase& Each : Cases)
    {
        zvk_player_state Taken = Pawn->Run().GetSim().current;
        Taken.gameplay_section.active = 1;
        Taken.gameplay_section.item_ready[0] = Each.Ready;
        Gameplay->UpdateItems(Level->GetLoadedCourse(), Taken, 1.0);
        DrawFamily(hv::SceneViewFamily{{}, {{Camera, {-90.0, 0.0, 0.0}, 90.0f, -1.0f}}, {}, 1.0f});
        SavePicture(std::string("map_gameplay_item_taken_") + (Each.bRing ? "waiting" : "gone"));
        EXPECT_EQ(At(Top), Floor) << Each.What << ": no body";
        if (Each.bRing)
            ExpectNear(At(Ring), {0.35 * 0.22, 1.7 * 0.22, 0.55 * 0.22}, Each.What);
        else
            EXPECT_EQ(At(Ring), Floor) << Each.What << ": no ring";
    }
}
}
