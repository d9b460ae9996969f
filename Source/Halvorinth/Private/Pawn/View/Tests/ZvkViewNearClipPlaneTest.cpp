/*
 * Checks the three answers for the near plane: weapon shown, third person or watching, and
 * neither.
 */
#include "Game/Pawn/Public/ZvkViewNearClipPlane.h"

#include <gtest/gtest.h>

TEST(ViewNearClipPlane, TheNearPlaneComesCloseOnlyForAFirstPersonWeapon)
{
    EXPECT_FLOAT_EQ(ZvkViewNearClipPlane(true, true, 2.5f), 1.0f);
    EXPECT_FLOAT_EQ(ZvkViewNearClipPlane(false, true, 2.5f), 5.0f);
    EXPECT_FLOAT_EQ(ZvkViewNearClipPlane(false, false, 2.5f), -1.0f);
}
