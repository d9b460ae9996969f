/*
 * Checks where the chase camera hangs behind the player, how its motion is smoothed between
 * frames, when it is clear of the player's box, how zoom narrows the view and which way pitch and
 * yaw point. The fixture turns brush text into a loaded world and builds the requests made against
 * it. The probe takes a request alone, while placing the camera also carries an FZvkChaseSmoothing
 * from one call to the next, so the order of those calls is part of what is tested. The last four
 * tests feed numbers straight to free functions and load no world.
 */
#include "ZvkPawnTestFixture.h"

#include "Game/Pawn/Public/ZvkPawnCamera.h"

#include <cmath>
#include <numbers>

namespace
{
const std::string Floor = ZvkTestBox(-1024, -1024, -16, 1024, 1024, 0);
// The traces stop this short of what they hit.
constexpr double TraceGap = 0.1;

// A world read from brushes of the worldspawn.
class FZvkChaseCameraTest : public testing::Test
{
protected:
    void TearDown() override { Forget(); }

    // World was copied out of Loaded, so it must be dropped together with the course. Read calls
    // this before its first load too, when both structs are still zeroed.
    void Forget()
    {
        zvk_map_free(&Entities);
        zvk_course_free(&Loaded);
        World = nullptr;
    }

    // A test may call this once per case, so the previous world is freed before the next is
    // loaded. It returns void because ASSERT_TRUE leaves the enclosing function with a plain
    // return.
    void Read(const std::string& Brushes)
    {
        Forget();
        char Error[256] = {0};
        const std::string Text = ZvkTestEntity({{"classname", "worldspawn"}}, Brushes);
        const bool bLoaded = zvk_course_load(&Loaded, Text.c_str(), &Entities, nullptr, nullptr, Error, sizeof Error) != 0;
        World = Loaded.world;
        ASSERT_TRUE(bLoaded) << Error;
    }

    // Standing at the origin's height above the floor, eye 26 up, 150 back.
    FZvkChaseRequest Request(float Pitch = 0.0f, float Yaw = 0.0f, hv::Vector3 Origin = {0.0, 0.0, 24.0}) const
    {
        // Filled by position, and several neighbours are plain floats, so the order here must
        // match the struct. With the default origin the eye is at 24 + 26 = 50.
        return {World, nullptr, Origin, 26.0f, Pitch, Yaw, 150.0f};
    }

    zvk_course Loaded{};
    zvk_world* World = nullptr; // the course's
    zvk_map Entities{};
};

// The tolerance holds for each axis on its own, not for the distance between the points.
void ExpectNear(const hv::Vector3& Actual, const hv::Vector3& Expected, double Tolerance, const std::string& What)
{
    EXPECT_NEAR(Actual.X, Expected.X, Tolerance) << What;
    EXPECT_NEAR(Actual.Y, Expected.Y, Tolerance) << What;
    EXPECT_NEAR(Actual.Z, Expected.Z, Tolerance) << What;
}
}

TEST_F(FZvkChaseCameraTest, TheProbeHangsTheCameraBehindThePivotUnlessWallsOrCeilingsPullItIn)
{
    struct FCase
    {
        const char* What;
        std::string Brushes;
        float Yaw;
        hv::Vector3 Pivot;
        hv::Vector3 Camera;
        bool bPulledIn;
    };
    // The pivot is the eye (50) raised by 16; a 10-unit cube stops 10 short
    // of a wall at x = -100 and of a ceiling at z = 56.
    const FCase Cases[] = {
        {"open floor", Floor, 0.0f, {0, 0, 66}, {-150, 0, 66}, false},
        {"open floor facing +y", Floor, 90.0f, {0, 0, 66}, {0, -150, 66}, false},
        {"a wall behind", Floor + ZvkTestBox(-116, -1024, 0, -100, 1024, 512), 0.0f, {0, 0, 66}, {-90, 0, 66}, true},
        {"a low ceiling", Floor + ZvkTestBox(-1024, -1024, 56, 1024, 1024, 72), 0.0f, {0, 0, 46}, {-150, 0, 46}, false},
    };
    for (const FCase& Each : Cases)
    {
        Read(Each.Brushes);
        const FZvkChasePose Pose = ZvkChaseCameraProbe(Request(0.0f, Each.Yaw));
        ExpectNear(Pose.Pivot, Each.Pivot, TraceGap, Each.What);
        ExpectNear(Pose.Camera, Each.Camera, TraceGap, Each.What);
        // The flag is about distance alone. The low ceiling brings the pivot down from 66 to 46,
        // yet the camera keeps its full 150 and the flag stays false; the wall cuts the distance
        // to 90 and sets it.
        EXPECT_EQ(Pose.bPulledIn, Each.bPulledIn) << Each.What;
        EXPECT_FALSE(Pose.bPivotOnly) << Each.What;
        EXPECT_FLOAT_EQ(Pose.DesiredDistance, 150.0f) << Each.What;
    }
}

TEST_F(FZvkChaseCameraTest, WithoutAWorldOrWithTheRacerInSolidTheCameraSitsOnTheEye)
{
    // Without a world the camera falls back to the bare eye at 24 + 26 = 50, not to the pivot 16
    // above it.
    const FZvkChasePose Open = ZvkChaseCameraProbe({nullptr, nullptr, {0, 0, 24}, 26.0f, 0.0f, 0.0f, 150.0f});
    EXPECT_TRUE(Open.bPivotOnly);
    EXPECT_TRUE(Open.bPulledIn);
    ExpectNear(Open.Camera, {0, 0, 50}, 1e-9, "no world");

    Read(ZvkTestBox(-512, -512, -512, 512, 512, 512));
    const FZvkChasePose Buried = ZvkChaseCameraProbe(Request());
    EXPECT_TRUE(Buried.bPivotOnly);
    ExpectNear(Buried.Camera, {0, 0, 50}, 1e-9, "in solid");

    // A distance that is not a number counts as 0. The camera then has nowhere to be pulled in
    // from, so the flag is false here although the same request with 150 sets it.
    const FZvkChasePose NoDistance = ZvkChaseCameraProbe({nullptr, nullptr, {0, 0, 24}, 26.0f, 0.0f, 0.0f, std::nanf("")});
    EXPECT_EQ(NoDistance.DesiredDistance, 0.0f);
    EXPECT_FALSE(NoDistance.bPulledIn);
}

TEST_F(FZvkChaseCameraTest, ASteepViewHangsTheCameraAtEightyDegreesButAimsAtEightyNine)
{
    Read(Floor);
    FZvkChaseSmoothing Smoothing;
    const FZvkChasePose Pose = ZvkPlaceChaseCamera(Request(89.0f), 0.016f, Smoothing);
    const double Eighty = 80.0 * std::numbers::pi / 180.0;
    // The pitch of 89 is held to 80 for hanging the camera: about 26 behind the pivot and 148
    // above it, near (-26, 0, 213.7).
    ExpectNear(Pose.Camera, {-150.0 * std::cos(Eighty), 0.0, 66.0 + 150.0 * std::sin(Eighty)}, 1e-3, "camera");
    // The ray from the eye (z 50) down at 89 degrees meets the floor.
    const double EightyNine = 89.0 * std::numbers::pi / 180.0;
    // Aiming keeps the full 89 degrees, so the ray lands just 50 / tan(89) = 0.87 ahead of the
    // player.
    ExpectNear(Pose.AimPoint, {50.0 / std::tan(EightyNine), 0.0, 0.0}, TraceGap, "aim point");
}

TEST_F(FZvkChaseCameraTest, SmoothingFollowsSideMovesAtOnceAndRisesAtItsRate)
{
    Read(Floor);
    FZvkChaseSmoothing Smoothing;
    ExpectNear(ZvkPlaceChaseCamera(Request(), 0.016f, Smoothing).Camera, {-150, 0, 66}, 1e-6, "first frame: no smoothing");
    ExpectNear(ZvkPlaceChaseCamera(Request(), 0.016f, Smoothing).Camera, {-150, 0, 66}, 1e-6, "standing still");
    // Horizontal moves shift the remembered points along.
    ExpectNear(ZvkPlaceChaseCamera(Request(0, 0, {10, 0, 24}), 0.008f, Smoothing).Camera, {-140, 0, 66}, 1e-6, "a step sideways");

    // One 8 ms tick after rising 10: the camera follows at 0.3 a tick, the
    // pivot at 0.5, each chasing a target that moved during the frame:
    // camera 76 - 0.7 * 10 = 69, pivot 76 - 0.5 * 10 = 71.
    const FZvkChasePose Risen = ZvkPlaceChaseCamera(Request(0, 0, {10, 0, 34}), 0.008f, Smoothing);
    ExpectNear(Risen.Camera, {-140, 0, 69}, 1e-4, "camera after rising");
    ExpectNear(Risen.Pivot, {10, 0, 71}, 1e-4, "pivot after rising");
    // The distance is taken between the two smoothed points, which now differ by 71 - 69 = 2 in
    // height as well as by 150 along the floor.
    EXPECT_NEAR(Risen.Distance, std::sqrt(150.0 * 150.0 + 2.0 * 2.0), 1e-3);
}

TEST_F(FZvkChaseCameraTest, ALongFrameOrAFarJumpPlacesTheCameraAfresh)
{
    Read(Floor);
    struct FCase
    {
        const char* What;
        float DeltaSeconds;
        hv::Vector3 Origin;
    };
    const FCase Cases[] = {{"a frame of 0.3 s", 0.3f, {0, 0, 34}}, {"a jump of 401 units", 0.008f, {401, 0, 34}}, {"a negative frame", -1.0f, {0, 0, 34}}};
    for (const FCase& Each : Cases)
    {
        // Fresh memory for each case, seeded by the first call with the camera at height 66. All
        // three second calls stand 10 higher, so a smoothed camera would lag below 76; the
        // expected offset of 42 is the eye's 26 plus the pivot's 16.
        FZvkChaseSmoothing Smoothing;
        ZvkPlaceChaseCamera(Request(), 0.016f, Smoothing);
        const FZvkChasePose Pose = ZvkPlaceChaseCamera(Request(0, 0, Each.Origin), Each.DeltaSeconds, Smoothing);
        ExpectNear(Pose.Camera, Each.Origin + hv::Vector3{-150, 0, 42}, 1e-6, Each.What);
    }
}

TEST(FZvkChaseSmoothing, FollowsAtItsRatePerTickWhateverTheFrameLength)
{
    // One tick at rate 0.5 halves the lag to a still target.
    ExpectNear(ZvkSmoothTowards({10, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0.5, 0.008), {5, 0, 0}, 1e-12, "still target");
    ExpectNear(ZvkSmoothTowards({0, 0, 0}, {0, 0, 0}, {10, 0, 0}, 0.5, 0.008), {5, 0, 0}, 1e-12, "target moved in the frame");
    ExpectNear(ZvkSmoothTowards({3, 0, 0}, {0, 0, 0}, {10, 0, 0}, 0.5, 0.0), {3, 0, 0}, 1e-12, "no time");
    // A target moving steadily: one 32 ms frame equals four 8 ms frames.
    hv::Vector3 Stepped{0, 0, 0};
    // By hand the four ticks give 0.75, 2.025, 3.6675 and 5.56725. One long frame can match this
    // only by knowing where the target began: treating it as at 10 throughout would cover 1 -
    // 0.7^4 = 0.76 of the way and give 7.6.
    for (int Tick = 0; Tick < 4; ++Tick)
        Stepped = ZvkSmoothTowards(Stepped, {Tick * 2.5, 0, 0}, {(Tick + 1) * 2.5, 0, 0}, 0.3, 0.008);
    ExpectNear(ZvkSmoothTowards({0, 0, 0}, {0, 0, 0}, {10, 0, 0}, 0.3, 0.032), Stepped, 1e-9, "frame length");
}

TEST(FZvkOwnFigureView, TheCameraIsClearOfThePlayerBoxWithHysteresis)
{
    struct FCase
    {
        hv::Vector3 Camera;
        bool bCrouched;
        double Distance;
    };
    // The distances give the box away: 30 - 15 puts its side at 15, and its top is at 32 standing
    // and 16 crouched. The last camera is 3 and 4 outside two sides and level with the box, hence
    // 5.
    const FCase Cases[] = {{{0, 0, 0}, false, 0.0}, {{-30, 0, 0}, false, 15.0}, {{0, 0, 40}, false, 8.0}, {{0, 0, 40}, true, 24.0}, {{18, 19, -24}, false, 5.0}};
    for (const FCase& Each : Cases)
        EXPECT_NEAR(ZvkDistanceToPlayerBox(Each.Camera, {0, 0, 0}, Each.bCrouched), Each.Distance, 1e-9);
    // A camera that was not clear must get beyond 16 to become so, and one that was clear stays so
    // down to 12. In between, as at 14, the previous answer stands, which keeps the figure from
    // flickering.
    const std::tuple<double, bool, bool> Clear[] = {{16.5, false, true}, {11.9, true, false}, {14.0, true, true}, {14.0, false, false}, {16.0, false, false}, {12.0, true, true}};
    for (const auto& [Distance, bPrevious, bExpected] : Clear)
        EXPECT_EQ(ZvkCameraClearOfPlayer(Distance, bPrevious), bExpected) << Distance << " after " << bPrevious;
}

TEST(FZvkViewField, ZoomNarrowsTheViewWithinAFifteenthOfASecondToTheZoomFieldOfView)
{
    // The amount blends linearly, 100 + (40 - 100) * 0.5 = 70. A zoom field wider than the base
    // does not widen the view, so 120 over 90 stays 90.
    const std::tuple<float, float, float, float> Fovs[] = {{100, 40, 0.5f, 70}, {100, 40, 1, 40}, {90, 120, 1, 90}, {100, 40, 0, 100}};
    for (const auto& [Base, Zoom, Amount, Fov] : Fovs)
        EXPECT_FLOAT_EQ(ZvkZoomedFov(Base, Zoom, Amount), Fov);
    // A full zoom takes 0.15 s either way, so 0.075 s gives half. The result is held between 0 and
    // 1, and negative time changes nothing.
    EXPECT_NEAR(ZvkStepZoom(0.0f, true, 0.075f), 0.5f, 1e-6);
    EXPECT_EQ(ZvkStepZoom(0.5f, true, 0.1f), 1.0f);
    EXPECT_NEAR(ZvkStepZoom(1.0f, false, 0.03f), 0.8f, 1e-6);
    EXPECT_EQ(ZvkStepZoom(0.2f, false, 1.0f), 0.0f);
    EXPECT_EQ(ZvkStepZoom(0.2f, true, -1.0f), 0.2f);
}

TEST(FZvkViewField, DirectionsOfPitchAndYaw)
{
    // Yaw turns from +x towards +y and positive pitch looks down, which puts the right-hand side
    // of yaw 0 at -y.
    ExpectNear(ZvkYawPitchToDirection(0, 90), {0, 1, 0}, 1e-12, "yaw 90");
    ExpectNear(ZvkYawPitchToDirection(90, 0), {0, 0, -1}, 1e-12, "pitch down");
    ExpectNear(ZvkYawToRight2D(0), {0, -1, 0}, 1e-12, "right of yaw 0");
    ExpectNear(ZvkYawToRight2D(90), {1, 0, 0}, 1e-12, "right of yaw 90");
}
