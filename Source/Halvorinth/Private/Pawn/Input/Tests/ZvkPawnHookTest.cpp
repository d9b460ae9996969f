/*
 * Drives the pawn's console commands in a started game and checks their effect on the held hook
 * key, the run's standing, the command buttons and the map gameplay's view source.
 */
#include "ZvkPawnTestFixture.h"

namespace
{
using FZvkPawnHookTest = FZvkGameTest;
}

TEST_F(FZvkPawnHookTest, TheConsoleHoldsTheHookAndChoosesWhoseGameplayShows)
{
    StartGame();
    // Set to count first, so that the check after hookfire shows a change.
    Pawn->Run().SetRunCountsForTest(true);
    Pawn->hookfire(1);
    EXPECT_TRUE(Pawn->Input().IsHeld(EZvkHeldKey::Hook));
    EXPECT_FALSE(Pawn->Run().RunCounts()) << "a console hook does not count for the run";
    // Held: the next command selects the hook (weapon 4) with the attack bit.
    const uint32_t Buttons = Pawn->Input().ApplyHookToButtons(0);
    EXPECT_EQ(Buttons, (4u << ZVK_BUTTON_WEAPON_SHIFT) | ZVK_BUTTON_ATTACK);
    Pawn->hookfire(0);
    EXPECT_FALSE(Pawn->Input().IsHeld(EZvkHeldKey::Hook));

    ASSERT_NE(Pawn->MapGameplay, nullptr);
    // Pairs of asked and shown: 7 ends at 2 and -1 at 0, while 1 passes unchanged.
    const std::pair<int32_t, int32_t> Sources[] = {{7, 2}, {-1, 0}, {1, 1}};
    for (const auto& [Asked, Shown] : Sources)
    {
        Pawn->gpworld(Asked);
        EXPECT_EQ(Pawn->MapGameplay->GetViewSource(), Shown) << Asked;
    }
}
