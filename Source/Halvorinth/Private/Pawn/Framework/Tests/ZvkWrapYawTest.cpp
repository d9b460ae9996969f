#include "Game/Pawn/Framework/ZvkWrapYaw.h"

#include <gtest/gtest.h>

TEST(ZvkWrapYaw, WrapsOnceIntoTheHalfTurns)
{
    struct FCase
    {
        float Yaw;
        float Wrapped;
    };
    // Both half turns themselves stay; a turn past them comes in once, so
    // a yaw of a turn and a half lands on the edge, not inside.
    const FCase Cases[] = {
        {0.0f, 0.0f},      {90.0f, 90.0f},  {180.0f, 180.0f}, {-180.0f, -180.0f}, {180.5f, -179.5f},
        {-180.5f, 179.5f}, {359.0f, -1.0f}, {540.0f, 180.0f}, {-540.0f, -180.0f},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(ZvkWrapYaw(Case.Yaw), Case.Wrapped) << Case.Yaw;
}
