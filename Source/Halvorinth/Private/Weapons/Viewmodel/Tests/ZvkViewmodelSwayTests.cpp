#include "Game/Weapons/Viewmodel/ZvkViewmodelSway.h"

#include "Game/Weapons/Public/Tests/ZvkTransformExpectations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
const hv::Transform Mount({80.0, 20.0, -30.0}, {0.0, 175.0, 0.0}, {0.3, 0.3, 0.3});

}

// Worked by hand from the sway's terms: at rest everything but the mount is
// 0; fully lowered the model turns 22 degrees about y and drops 32 while
// moving 6 back; a full recoil pitches 3 degrees and pushes 2.5 back.
TEST(ViewmodelSway, RaiseAndRecoilMoveTheModelByTheirFixedAmounts)
{
    const FZvkSwayBob Rest;
    const hv::Transform AtRest = ZvkComputeViewmodelSway({}, Rest, {}, 0.0, 0.0, {}, Mount);
    ZvkExpectNearPoint(AtRest.Location, Mount.Location, "at rest");
    ZvkExpectSameTurn(AtRest.Rotation, Mount.Rotation, "at rest");
    ZvkExpectNearPoint(AtRest.Scale, Mount.Scale, "scale");

    const hv::Transform Lowered = ZvkComputeViewmodelSway({}, Rest, {}, 1.0, 0.0, {}, Mount);
    ZvkExpectNearPoint(Lowered.Location, Mount.Location + hv::Vector3{-6.0, 0.0, -32.0}, "lowered");
    const double Half = 11.0 * 3.14159265358979323846 / 180.0;
    ZvkExpectSameTurn(Lowered.Rotation, hv::Quat{0.0, std::sin(Half), 0.0, std::cos(Half)} * Mount.Rotation, "lowered");

    const hv::Transform Kicked = ZvkComputeViewmodelSway({}, Rest, {}, 0.0, 1.0, {}, Mount);
    ZvkExpectNearPoint(Kicked.Location, Mount.Location + hv::Vector3{-2.5, 0.0, 0.0}, "kicked");
    ZvkExpectSameTurn(Kicked.Rotation, hv::Quat::FromRotator({3.0, 0.0, 0.0}) * Mount.Rotation, "kicked");
}

// At bob phase 0 (and at half a turn) sin is 0 and cos 2phi is 1: the sway
// does not turn, and the run only moves the model 0.25 to the left. The
// view's turn terms are clamped to 0.6 and 0.5 and take a quarter.
TEST(ViewmodelSway, RunningAndTurningShiftTheModel)
{
    FZvkSwayBob Bob;
    for (const int32_t Phase : {0, 128, 256})
    {
        Bob.Phase = Phase;
        const hv::Transform Running = ZvkComputeViewmodelSway({1.0f, 0.0f}, Bob, {}, 0.0, 0.0, {}, Mount);
        ZvkExpectNearPoint(Running.Location, Mount.Location + hv::Vector3{0.0, -0.25, 0.0}, "phase " + std::to_string(Phase));
    }
    const hv::Transform Turning = ZvkComputeViewmodelSway({}, {}, {}, 0.0, 0.0, {1.0, -2.0}, Mount);
    ZvkExpectNearPoint(Turning.Location, Mount.Location + hv::Vector3{0.0, -0.15, 0.125}, "turning");
}

// A landing 0.3 s ago of depth -4 dips (0.45 - 0.3) x 3.3333333 x -4 = -2
// along the world's vertical: straight down for a level camera, backwards
// along the camera's x for one looking straight up. Within 0.15 s the dip
// grows at 6.6666665 a second; from 0.45 s on it is gone.
TEST(ViewmodelSway, TheLandingDipFallsAlongTheWorldsVertical)
{
    FZvkSwayBob Bob;
    Bob.SinceLanding = 0.3f;
    Bob.LandingDepth = -4.0f;
    const double Dip = (0.45 - static_cast<double>(0.3f)) * 3.3333333 * -4.0;
    ZvkExpectNearPoint(ZvkComputeViewmodelSway({}, Bob, {}, 0.0, 0.0, {}, Mount).Location, Mount.Location + hv::Vector3{0.0, 0.0, Dip}, "level");
    const hv::Quat LookingUp = hv::Quat::FromRotator({90.0, 0.0, 0.0});
    ZvkExpectNearPoint(ZvkComputeViewmodelSway({}, Bob, LookingUp, 0.0, 0.0, {}, Mount).Location, Mount.Location + hv::Vector3{Dip, 0.0, 0.0}, "up");

    Bob.SinceLanding = 0.1f;
    ZvkExpectNearPoint(ZvkComputeViewmodelSway({}, Bob, {}, 0.0, 0.0, {}, Mount).Location,
               Mount.Location + hv::Vector3{0.0, 0.0, static_cast<double>(0.1f) * 6.6666665 * -4.0}, "early");
    Bob.SinceLanding = 0.5f;
    ZvkExpectNearPoint(ZvkComputeViewmodelSway({}, Bob, {}, 0.0, 0.0, {}, Mount).Location, Mount.Location, "over");
}

// 1 - exp(-12 x 0.1) of the way in one step: a half-second frame counts as 0.1 s.
TEST(ViewmodelSway, TheFactorsEaseTowardSpeedOnTheGround)
{
    const float Share = 1.0f - std::exp(-1.2f);
    FZvkSwayFactors Factors;
    ZvkEaseSwayFactors(Factors, 1600.0, true, true, 0.5f);
    EXPECT_FLOAT_EQ(Factors.Run, Share);
    EXPECT_FLOAT_EQ(Factors.Slide, Share);

    FZvkSwayFactors Walking;
    ZvkEaseSwayFactors(Walking, 160.0, true, false, 0.1f);
    EXPECT_FLOAT_EQ(Walking.Run, 0.5f * Share);
    EXPECT_FLOAT_EQ(Walking.Slide, 0.0f) << "no slide off slick ground";

    ZvkEaseSwayFactors(Walking, 160.0, false, true, 0.1f);
    EXPECT_FLOAT_EQ(Walking.Run, 0.5f * Share * (1.0f - Share)) << "in the air the run eases back to 0";
}
