#include "ZvkScenePictureFixture.h"

#include <set>

namespace
{
// The bundled course drawn for real from cameras placed by the map's own
// numbers; the expected pixels are worked from the projection and the
// materials' colours.
using FZvkLevelPictureTest = FZvkScenePictureTest;

TEST_F(FZvkLevelPictureTest, TheCheckpointFrameShowsWhereItsBracketProjects)
{
    // Checkpoint 0's trigger spans x 544..608, y -368..368, z 48..512 in the
    // map; its gate is the slab at x 544..548 inside it, thinnest along x, so its
    // frame stands at x 546. The top bar of the
    // corner at map y -368 runs 170 units inwards along y at z 512; in the
    // game's axes that is y 198..368.
    const hv::Vector3 Camera{450.0, 250.0, 480.0};
    Draw(Camera, 0.0);
    SavePicture("level_checkpoint_frame");
    // MI_frame_checkpoint is unlit (1, 0.85, 0.2); the translucent gate face
    // in front has the same colour, so blending keeps it.
    const std::array<double, 3> Frame{1.0, 0.85, 0.2};
    ExpectNear(At(Project(Camera, {546.0, 300.0, 512.0})), Frame, "the top bar's middle");
    ExpectNear(At(Project(Camera, {546.0, 220.0, 512.0})), Frame, "near the bar's inner end");
    const std::array<int, 3> Below = At(Project(Camera, {546.0, 300.0, 500.0}));
    EXPECT_GT(std::abs(Below[1] - 217) + std::abs(Below[2] - 51), 40) << "below the bar, 2.4 units thick";
    const std::array<int, 3> Above = At(Project(Camera, {546.0, 300.0, 530.0}));
    EXPECT_GT(std::abs(Above[1] - 217) + std::abs(Above[2] - 51), 40) << "above the bar";
}

TEST_F(FZvkLevelPictureTest, TheClipOverlayShowsOverThePillarOnlyWhileShown)
{
    // The clip pillar stands at map x -256..-192, y 304..368, z 0..256: in
    // the game's axes its east face is at x -192 over y -368..-304.
    const hv::Vector3 Camera{-100.0, -336.0, 128.0};
    // Looking back along -x: mirror the point into a +x view for the projection.
    const auto Seen = [&](const hv::Vector3& Point) { return At(Project({-Camera.X, -Camera.Y, Camera.Z}, {-Point.X, -Point.Y, Point.Z})); };
    Level->SetClipBrushesShown(false);
    Draw(Camera, 180.0);
    const std::array<int, 3> Hidden = Seen({-192.0, -336.0, 128.0});

    Level->SetClipBrushesShown(true);
    EXPECT_EQ(Level->ClipBrushCount, 1);
    ASSERT_EQ(Level->ClipBrushMeshes.size(), 1u);
    Draw(Camera, 180.0);
    SavePicture("level_clip_overlay");
    // M_ClipBrush is (0.85, 0.2, 1.0) at alpha a = 0.35. The line of sight
    // crosses the pillar's far and near faces, both drawn:
    // a·o + (1 − a)·(a·o + (1 − a)·behind).
    const std::array<int, 3> Shown = Seen({-192.0, -336.0, 128.0});
    const std::array<double, 3> Overlay{0.85, 0.2, 1.0};
    for (size_t Channel = 0; Channel < 3; ++Channel)
    {
        const double Once = 0.35 * 255.0 * Overlay[Channel];
        EXPECT_NEAR(Shown[Channel], Once + 0.65 * (Once + 0.65 * Hidden[Channel]), 3.0) << "channel " << Channel;
    }

    Level->SetClipBrushesShown(false);
    Draw(Camera, 180.0);
    EXPECT_EQ(Seen({-192.0, -336.0, 128.0}), Hidden) << "hidden again";
    EXPECT_EQ(Level->ClipBrushMeshes.size(), 1u) << "built once";
}

// Distinct colours in the picture, counted up to Enough.
size_t DistinctColours(const std::vector<uint8_t>& Rgba, size_t Enough)
{
    std::set<uint32_t> Seen;
    for (size_t At = 0; At + 3 < Rgba.size() && Seen.size() < Enough; At += 4)
        Seen.insert(static_cast<uint32_t>(Rgba[At]) << 16 | static_cast<uint32_t>(Rgba[At + 1]) << 8 | Rgba[At + 2]);
    return Seen.size();
}

TEST_F(FZvkLevelPictureTest, TheRealMapsLoadAndDraw)
{
    const std::vector<std::filesystem::path> Maps = ZvkRealMapFiles();
    if (Maps.empty())
        GTEST_SKIP() << "no real maps in ../shared/testdata/maps beside the source tree";
    for (const std::filesystem::path& Map : Maps)
    {
        const std::string Name = Map.stem().string();
        Level->MapFile = Map.string();
        Level->RebuildFromMap();
        ASSERT_NE(Level->LoadedCourse.world, nullptr) << Name << ": " << Level->GetLoadError();
        EXPECT_GT(Level->Mesh->GetTriangleCount(), 0) << Name;
        // From the player start at eye height, looking its way.
        float Origin[3];
        float Yaw = 0.0f;
        Level->GetSpawn(Origin, Yaw);
        Draw({Origin[0], -Origin[1], Origin[2] + 40.0}, -Yaw);
        SavePicture("level_real_map_" + Name);
        EXPECT_GT(DistinctColours(Pixels, 8), 1u) << Name << ": the picture is not one flat colour";
    }
}

TEST_F(FZvkLevelPictureTest, ADoorSeenClosedAndOpen)
{
    // Door 0 spans map x 200..216, y -64..64, z 0..128 and rises 128 units.
    FZvkTestFolder Courses;
    ZvkTestWriteFile(Courses / "door.map",
                     ZvkTestEntity({{"classname", "worldspawn"}, {"weapon_rules", "1"}}, ZvkTestBox(-512, -512, -16, 512, 512, 0)) +
                         ZvkTestEntity({{"classname", "info_player_start"}, {"origin", "0 0 24"}}) +
                         ZvkTestEntity({{"classname", "func_weapon_door"}, {"move_offset", "0 0 128"}}, ZvkTestBox(200, -64, 0, 216, 64, 128, "weapon0/door")));
    Level->MapFile = Courses / "door.map";
    Level->RebuildFromMap();
    ASSERT_NE(Level->LoadedCourse.world, nullptr) << Level->GetLoadError();
    const hv::Vector3 Camera{0.0, 0.0, 64.0};
    Draw(Camera, 0.0);
    SavePicture("level_door_closed");
    const std::array<int, 3> ClosedMiddle = At(Project(Camera, {200.0, 0.0, 64.0}));
    const std::array<int, 3> ClosedAbove = At(Project(Camera, {200.0, 0.0, 192.0}));

    zvk_player_state Opened{};
    Opened.weapon_section.state.door_timer[0] = 320;
    Level->UpdateClipBrushMovers(Opened);
    Draw(Camera, 0.0);
    SavePicture("level_door_open");
    // The door's face is flat and lit by the sun and the sky alone, so it
    // has one colour wherever it stands: 128 units higher once open.
    EXPECT_EQ(At(Project(Camera, {200.0, 0.0, 192.0})), ClosedMiddle) << "the raised door";
    EXPECT_NE(At(Project(Camera, {200.0, 0.0, 64.0})), ClosedMiddle) << "the door has left its closed place";
    EXPECT_NE(ClosedMiddle, ClosedAbove) << "closed, the door does not reach 128 units higher";
}

TEST_F(FZvkLevelPictureTest, ALaunchPadsLiftWallsGlowWhereTheyProject)
{
    // A pad 100 deep in x and 300 wide in y on the floor: its two additive
    // lift walls stand at x 8 and x 92, from the deck (z 1.5) 72 units up.
    FZvkTestFolder Courses;
    ZvkTestWriteFile(Courses / "pad.map",
                     ZvkTestEntity({{"classname", "worldspawn"}}, ZvkTestBox(-512, -512, -16, 512, 512, 0)) +
                         ZvkTestEntity({{"classname", "info_player_start"}, {"origin", "-300 0 24"}}) +
                         ZvkTestEntity({{"classname", "trigger_launch"}, {"preserve_xy", "1"}, {"velocity_z", "800"}},
                                       ZvkTestBox(0, -150, 0, 100, 150, 64, "common/trigger")));
    Level->MapFile = Courses / "pad.map";
    Level->RebuildFromMap();
    ASSERT_NE(Level->LoadedCourse.world, nullptr) << Level->GetLoadError();
    ASSERT_EQ(Level->TraversalStats.LaunchPads, 1);
    const hv::Vector3 Camera{-200.0, 0.0, 40.0};
    Level->TriggerEffects->SetVisibility(false);
    Draw(Camera, 0.0);
    const std::array<int, 3> Behind = At(Project(Camera, {8.0, 0.0, 40.0}));
    Level->TriggerEffects->SetVisibility(true);
    Draw(Camera, 0.0);
    SavePicture("level_launch_pad");

    // Each wall adds the accent: (0.34, 0.92, 1) moved 15% towards the
    // palette's secondary accent.
    const hv::LinearColor& Secondary = ZvkDefaultCityPalette().Colors[7];
    const std::array<double, 3> Accent{0.34 + 0.15 * (Secondary.R - 0.34), 0.92 + 0.15 * (Secondary.G - 0.92), 1.0 + 0.15 * (Secondary.B - 1.0)};
    const std::array<int, 3> Walls = At(Project(Camera, {8.0, 0.0, 40.0}));
    for (size_t Channel = 0; Channel < 3; ++Channel)
        EXPECT_NEAR(Walls[Channel], std::min(255.0, Behind[Channel] + 2.0 * 255.0 * Accent[Channel]), 3.0) << "channel " << Channel;
    const std::array<int, 3> AboveLift = At(Project(Camera, {8.0, 0.0, 80.0}));
    Level->TriggerEffects->SetVisibility(false);
    Draw(Camera, 0.0);
    EXPECT_EQ(At(Project(Camera, {8.0, 0.0, 80.0})), AboveLift) << "nothing drawn above the 72-unit lift";

    // From 100 units above the deck (1.28 pixels a unit), over its edge at
    // y 150 and between the lift walls, so that no ray crosses one: its dark
    // fill shows inside and the accent within 6 units of its border.
    Level->TriggerEffects->SetVisibility(true);
    const hv::Vector3 Above{50.0, 120.0, 101.5};
    DrawView(Above, {-90.0, 0.0, 0.0});
    SavePicture("level_launch_deck");
    ExpectNear(At(ProjectFromAbove(Above, {50.0, 100.0, 1.5})), {0.03, 0.08, 0.1}, "the deck's fill");
    ExpectNear(At(ProjectFromAbove(Above, {50.0, 147.0, 1.5})), Accent, "the deck's rim, 3 units in");
    ExpectNear(At(ProjectFromAbove(Above, {50.0, 138.0, 1.5})), {0.03, 0.08, 0.1}, "12 units in, past the rim");
}
}

namespace
{
// A room of blue walls (map x and y -512..512, 512 high) round a grey floor.
class FZvkLevelShadingPictureTest : public FZvkScenePictureTest
{
protected:
    void StartScene() override
    {
        const std::string Wall = "hv_base/wall_blue";
        ZvkTestWriteFile(Courses / "room.map",
                         ZvkTestEntity({{"classname", "worldspawn"}}, ZvkTestBox(-528, -528, -16, 528, 528, 0) + ZvkTestBox(-528, -528, 0, -512, 528, 512, Wall) +
                                                                          ZvkTestBox(512, -528, 0, 528, 528, 512, Wall) +
                                                                          ZvkTestBox(-512, -528, 0, 512, -512, 512, Wall) +
                                                                          ZvkTestBox(-512, 512, 0, 512, 528, 512, Wall)) +
                             ZvkTestEntity({{"classname", "info_player_start"}, {"origin", "0 0 24"}}));
        StartGame(ZvkStartupMapJson(Courses / "room.map"));
    }

    FZvkTestFolder Courses;
};
}

// The sun comes from behind the start's left, 55 degrees up (in the game's
// axes from (-0.47, -0.33, 0.82)): of the four walls, the one facing -x
// (the far one, ahead) takes 0.47 of it and the one facing -y 0.33; the
// walls facing +x and +y take none. Each wall is still shaded by the way it
// faces: the sky lighting it is brighter towards the sun, so the two walls
// turned from the sun differ too (lit alike from every side, they showed
// one colour), and a wall filling the view never has the colour of the sky
// seen straight ahead over the horizon (0.9 blue, 243 through the gamma).
TEST_F(FZvkLevelShadingPictureTest, EveryWallIsShadedByTheWayItFaces)
{
    struct FWall
    {
        const char* Name;
        double Yaw;
    };
    // Looking at a wall along the yaw: the wall faces back against it.
    const FWall Walls[] = {{"facing -x, 0.47 of the sun", 0.0}, {"facing +x, turned from the sun", 180.0}, {"facing -y, 0.33 of the sun", 90.0},
                           {"facing +y, turned from the sun", -90.0}};
    std::vector<std::array<int, 3>> Seen;
    for (const FWall& Each : Walls)
    {
        // Through the display gamma, as the game shows it.
        Game->Step(1, 0.008f);
        hv::SceneViewFamily Family;
        Family.DisplayGamma = 2.2f;
        Family.Views.push_back({{0.0, 0.0, 256.0}, {0.0, Each.Yaw, 0.0}, 90.0f, -1.0f});
        DrawFamily(Family);
        Seen.push_back(At({ZvkScenePictureSize / 2, ZvkScenePictureSize / 2}));
        SavePicture(std::string("level_wall_yaw_") + std::to_string(static_cast<int>(Each.Yaw)));
    }
    const auto Sum = [](const std::array<int, 3>& C) { return C[0] + C[1] + C[2]; };
    EXPECT_GT(Sum(Seen[0]), Sum(Seen[2])) << "0.47 of the sun over 0.33";
    EXPECT_GT(Sum(Seen[2]), Sum(Seen[1]) + 30) << "a wall facing the sun over one turned from it";
    EXPECT_GT(Sum(Seen[2]), Sum(Seen[3]) + 30) << "a wall facing the sun over one turned from it";
    for (size_t A = 0; A < Seen.size(); ++A)
    {
        for (size_t B = A + 1; B < Seen.size(); ++B)
            EXPECT_GE(std::abs(Sum(Seen[A]) - Sum(Seen[B])), 6) << Walls[A].Name << " and " << Walls[B].Name << " are told apart";
        EXPECT_GT(std::abs(Seen[A][2] - 243), 60) << Walls[A].Name << " is not the sky's blue at the horizon";
    }
}
