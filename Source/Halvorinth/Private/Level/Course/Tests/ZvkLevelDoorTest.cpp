/*
 * Loads small courses built from map text into a running game and checks that doors and movers
 * carry their mesh sections and clip overlays along. The door fixture writes its course to disk,
 * starts the game on it and remembers the door's section. Its tests then feed made-up player
 * states to the level, so door timing needs no simulated play. The mover fixture instead steps the
 * real game and compares the overlay with the pose that the gameplay reports. Both set-ups assert
 * that the course loaded, since the tests read the level's internals directly.
 */
#include "ZvkPawnTestFixture.h"

#include "Game/Pawn/Public/ZvkMapGameplay.h"

namespace
{
// A weapon course: a floor, and door 0 (a door-faced box with a clip brush
// beside it) that moves 128 units up at 400 units a second: open in 320 ms.
const std::string DoorCourse = ZvkTestEntity({{"classname", "worldspawn"}, {"weapon_rules", "1"}}, ZvkTestBox(-512, -512, -16, 512, 512, 0)) +
                               ZvkTestEntity({{"classname", "info_player_start"}, {"origin", "0 0 24"}}) +
                               ZvkTestEntity({{"classname", "func_weapon_door"}, {"move_offset", "0 0 128"}},
                                             ZvkTestBox(200, -64, 0, 216, 64, 128, "weapon0/door") +
                                                 ZvkTestBox(216, -64, 0, 232, 64, 128, "common/clip"));

class FZvkLevelDoorTest : public FZvkGameTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first and the map file is written before the game starts, because
        // the startup settings name that file. A failed assertion in here also keeps the test body
        // from running.
        FZvkGameTest::SetUp();
        ZvkTestWriteFile(Courses / "doors.map", DoorCourse);
        StartGame(ZvkStartupMapJson(Courses / "doors.map"));
        ASSERT_NE(Level->LoadedCourse.world, nullptr) << Level->GetLoadError();
        ASSERT_NE(zvk_course_weapon_rules(Level->GetLoadedCourse()), nullptr);
        ASSERT_EQ(Level->WeaponDoorSections.size(), 1u);
        // The size check above makes this safe to read: with exactly one entry, the first key is
        // the door's section.
        DoorSection = Level->WeaponDoorSections.begin()->first;
    }

    // The door section's lowest z in the game's axes.
    double DoorBottom() const
    {
        const hv::ProceduralMeshSection* Section = Level->Mesh->GetSection(DoorSection);
        // The start value lies far above the course, so a section without vertices returns 1e9 and
        // fails the height checks instead of passing as a closed door.
        double Lowest = 1e9;
        for (const hv::Vector3& Vertex : Section->Vertices)
            Lowest = std::min(Lowest, Vertex.Z);
        return Lowest;
    }

    // Builds a state in which door 0's timer holds the given milliseconds since opening and the
    // rest is zero. A value of 0 stands for a closed door, which is how the tests put it back
    // down.
    static zvk_player_state OpenedAgo(int32_t Milliseconds)
    {
        zvk_player_state State{};
        State.weapon_section.state.door_timer[0] = Milliseconds;
        return State;
    }

    FZvkTestFolder Courses;
    int32_t DoorSection = -1;
};

TEST_F(FZvkLevelDoorTest, TheDoorSectionFollowsTheDoorTimerWhetherOrNotTheOverlayShows)
{
    EXPECT_EQ(Level->WeaponDoorSections.at(DoorSection), 0);
    EXPECT_EQ(DoorBottom(), 0.0);
    // Opening over 320 ms: half way at 160 ms, all the way from 320 ms,
    // held 2 s, then closing over 320 ms.
    const std::pair<int32_t, double> Cases[] = {{0, 0.0}, {160, 64.0}, {320, 128.0}, {2000, 128.0}, {2320 + 160, 64.0}, {4000, 0.0}};
    // The heights follow from 128 units in 320 ms: 160 ms gives 128 * 160 / 320 = 64. Closing
    // starts at 2320 ms, so 2480 ms is 160 ms into it and again gives 64; from 2640 ms the door is
    // down.
    for (const auto& [Milliseconds, Raised] : Cases)
    {
        Level->UpdateClipBrushMovers(OpenedAgo(Milliseconds));
        EXPECT_NEAR(DoorBottom(), Raised, 1e-3) << Milliseconds << " ms after opening";
    }
}

TEST_F(FZvkLevelDoorTest, TheDoorsClipBrushHasItsOwnOverlayThatMovesWithTheDoor)
{
    Level->SetClipBrushesShown(true);
    EXPECT_EQ(Level->ClipBrushCount, 1);
    ASSERT_EQ(Level->ClipBrushMeshes.size(), 1u);
    // The floor has no clip brush of its own here, so the world's key -1 is absent and the door's
    // group is the sole entry.
    EXPECT_EQ(Level->ClipOverlayKeys, std::vector<int32_t>{-2}) << "door 0's key";
    // At 320 ms the door has just reached its full height, so the overlay's location equals the
    // whole move offset.
    Level->UpdateClipBrushMovers(OpenedAgo(320));
    const hv::Vector3 Moved = Level->ClipBrushMeshes[0]->GetComponentLocation();
    EXPECT_NEAR(Moved.X, 0.0, 1e-6);
    EXPECT_NEAR(Moved.Y, 0.0, 1e-6);
    EXPECT_NEAR(Moved.Z, 128.0, 1e-6);
    Level->UpdateClipBrushMovers(OpenedAgo(0));
    EXPECT_NEAR(Level->ClipBrushMeshes[0]->GetComponentLocation().Z, 0.0, 1e-6);
}

TEST_F(FZvkLevelDoorTest, AReloadGivesTheSameSectionsAndMaterials)
{
    const int32_t Sections = Level->Mesh->GetNumSections();
    const size_t Instances = Level->SectionMids.size();
    // Materials are compared by path, not by pointer, so a reload may create new objects. A
    // section without a material is stored as an empty string, so gaining or losing one also shows
    // up.
    std::vector<std::string> Materials;
    for (int32_t Index = 0; Index < Sections; ++Index)
        Materials.push_back(Level->Mesh->GetMaterial(Index) ? Level->Mesh->GetMaterial(Index)->GetPath() : "");
    Level->RebuildFromMap();
    // This must stop the test on a mismatch, because the loop below indexes the saved paths by
    // section.
    ASSERT_EQ(Level->Mesh->GetNumSections(), Sections);
    EXPECT_EQ(Level->SectionMids.size(), Instances);
    for (int32_t Index = 0; Index < Sections; ++Index)
        EXPECT_EQ(Level->Mesh->GetMaterial(Index) ? Level->Mesh->GetMaterial(Index)->GetPath() : "", Materials[static_cast<size_t>(Index)]);
}
}

namespace
{
// A Quake III course with a bobbing platform that carries a clip brush, and
// a clip brush of the world's own ahead of it in the map.
const std::string MoverCourse =
    ZvkTestEntity({{"classname", "worldspawn"}, {"quake_entities", "1"}}, ZvkTestBox(-512, -512, -16, 512, 512, 0) + ZvkTestBox(-300, 200, 0, -280, 220, 64, "common/clip")) +
    ZvkTestEntity({{"classname", "info_player_start"}, {"origin", "-300 0 24"}}) +
    ZvkTestEntity({{"classname", "func_bobbing"}, {"model", "*1"}}, ZvkTestBox(0, 200, 0, 64, 264, 16) + ZvkTestBox(0, 200, 16, 64, 264, 80, "common/clip"));

class FZvkLevelMoverClipTest : public FZvkGameTest
{
protected:
    void SetUp() override
    {
        FZvkGameTest::SetUp();
        ZvkTestWriteFile(Courses / "movers.map", MoverCourse);
        StartGame(ZvkStartupMapJson(Courses / "movers.map"));
        LeaveMenu();
        ASSERT_NE(Level->LoadedCourse.world, nullptr) << Level->GetLoadError();
        ASSERT_EQ(zvk_gp_mover_count(Level->GetLoadedCourse()), 1);
    }

    FZvkTestFolder Courses;
};

TEST_F(FZvkLevelMoverClipTest, AMoversClipBrushHasItsOwnOverlayThatTheGameplayMoves)
{
    Level->SetClipBrushesShown(true);
    EXPECT_EQ(Level->ClipBrushCount, 2);
    ASSERT_EQ(Level->ClipBrushMeshes.size(), 2u);
    EXPECT_EQ(Level->ClipOverlayKeys, (std::vector<int32_t>{-1, 0})) << "the world's own group first, then mover 0";
    // Taken by value before any frame runs, so the last check compares against the resting place.
    const hv::Vector3 Still = Level->ClipBrushMeshes[0]->GetComponentLocation();

    // Bobbing moves the platform along z; the overlay follows the pose that
    // the gameplay draws (zero angles: the overlay moves by the offset).
    bool bSeenMoving = false;
    // Sixty frames of 0.016 s cover 0.96 s of play. The loop ends early once the platform is more
    // than 0.5 units from rest; without that condition, an overlay and a pose that both stayed at
    // zero would pass.
    for (int Frame = 0; Frame < 60 && !bSeenMoving; ++Frame)
    {
        Game->Step(1, 0.016f);
        ASSERT_EQ(Pawn->MapGameplay->GetMoverPoses().size(), 1u);
        const FZvkMoverPose& Pose = Pawn->MapGameplay->GetMoverPoses()[0];
        const hv::Vector3 Moved = Level->ClipBrushMeshes[1]->GetComponentLocation();
        EXPECT_NEAR(Moved.X, Pose.Offset.X, 1e-6);
        // The pose is in map axes and the component in the game's, where y is mirrored; hence the
        // sign change on this axis alone.
        EXPECT_NEAR(Moved.Y, -Pose.Offset.Y, 1e-6);
        EXPECT_NEAR(Moved.Z, Pose.Offset.Z, 1e-6);
        bSeenMoving = std::abs(Pose.Offset.Z) > 0.5;
    }
    EXPECT_TRUE(bSeenMoving) << "the platform bobbed within a second";
    EXPECT_EQ(Level->ClipBrushMeshes[0]->GetComponentLocation(), Still) << "the world's clip brush stays";
}
}
