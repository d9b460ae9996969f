/*
 * Projects points of a weapon model drawn with its own field of view to the world position where
 * the camera's wider view shows them. The point goes through the component's transform, then into
 * the camera's axes, where right and up are multiplied by the ratio of the half-angle tangents
 * while the depth stays. Last, the whole offset from the eye is scaled by k.
 */
#include "Game/Weapons/Viewmodel/ZvkViewmodelComponent.h"

#include <gtest/gtest.h>

namespace
{
// tan(50 degrees) / tan(40 degrees): a camera of 100 degrees showing its
// weapon at 80 degrees, worked out by hand from the tangents 1.1917536
// and 0.8390996.
constexpr double Spread = 1.4202766;

// The tolerance leaves room for Spread's seven decimals: at an offset of 10 its rounding shifts a
// result by less than 1e-6.
void ExpectNear(const hv::Vector3& Seen, const hv::Vector3& Expected, const char* What)
{
    EXPECT_NEAR(Seen.X, Expected.X, 1e-4) << What;
    EXPECT_NEAR(Seen.Y, Expected.Y, 1e-4) << What;
    EXPECT_NEAR(Seen.Z, Expected.Z, 1e-4) << What;
}
}

TEST(ViewmodelProjection, APointIsSeenSpreadAcrossTheViewAndScaledFromTheEye)
{
    const hv::Transform Eye({100.0, 50.0, 20.0}, {});
    const hv::Transform Turned({0.0, 0.0, 0.0}, {0.0, 90.0, 0.0});
    const hv::Transform Model({10.0, 0.0, 0.0}, {}, {2.0, 2.0, 2.0});
    struct FCase
    {
        const char* What;
        hv::Transform Camera;
        float FieldOfView;
        float FirstPerson;
        hv::Transform Component;
        hv::Vector3 Local;
        // Scaling all three axes from the eye moves a point along its line of sight, so it keeps
        // its place in the picture: with 0.625 a depth of 100 becomes 62.5.
        double K;
        hv::Vector3 Expected;
    } Cases[] = {
        {"same angles, k 1: the world point itself", Eye, 90.0f, 90.0f, hv::Transform({200.0, 60.0, 15.0}, {}), {}, 1.0, {200.0, 60.0, 15.0}},
        {"100 seen at 80: right and up spread", Eye, 100.0f, 80.0f, hv::Transform({200.0, 60.0, 15.0}, {}), {}, 1.0,
         {200.0, 50.0 + 10.0 * Spread, 20.0 - 5.0 * Spread}},
        {"then scaled by k from the eye", Eye, 100.0f, 80.0f, hv::Transform({200.0, 60.0, 15.0}, {}), {}, 0.625,
         {100.0 + 0.625 * 100.0, 50.0 + 0.625 * 10.0 * Spread, 20.0 - 0.625 * 5.0 * Spread}},
        {"the local point goes through the component", Eye, 90.0f, 90.0f, Model, {3.0, 1.0, -1.0}, 1.0, {16.0, 2.0, -2.0}},
        // Turned a quarter to the right, the camera's forward is world +Y
        // and its right world -X.
        {"in the camera's own axes", Turned, 100.0f, 80.0f, hv::Transform({-10.0, 100.0, 0.0}, {}), {}, 1.0, {-10.0 * Spread, 100.0, 0.0}},
    };
    for (const FCase& Case : Cases)
        ExpectNear(ZvkProjectViewmodelPoint(Case.Camera, Case.FieldOfView, Case.FirstPerson, Case.Component, Case.Local, Case.K), Case.Expected, Case.What);
}
