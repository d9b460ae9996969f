/*
 * Fills four projectile slots of a player state by hand and checks, entry by entry, the order,
 * kind, position, velocity, remaining life and hidden flag that ZvkQ3ProjectileInputsOf makes of
 * them.
 */
#include "Game/Quake3/Effects/ZvkQ3ProjectileInputs.h"

#include <gtest/gtest.h>

// Slots 2, 5, 7 and 63 fly at scale 2: library (x, y, z) is engine
// (2x, -2y, 2z); the bouncing grenade (kind 8) comes as a grenade.
TEST(Q3ProjectileInputs, LiveSlotsComeInOrderInEngineSpace)
{
    // Value-initialised, so the slots not filled below have kind 0 and must yield no input.
    zvk_player_state State{};
    // Velocity is ten times the position, so one expected conversion serves both: slot 5 turns (0,
    // -1, 0.5) into (0, 2, 1) and its velocity into (0, 20, 10).
    auto Put = [&State](int32_t Slot, int32_t Kind, float X, float Y, float Z, int32_t Life) {
        zvk_projectile& P = State.weapon_section.state.projectiles[Slot];
        P = {{X, Y, Z}, {X * 10, Y * 10, Z * 10}, Kind, Life};
    };
    Put(7, 2, 1, 2, 3, 700);
    Put(2, 1, -4, 5, 6, 900);
    Put(5, 8, 0, -1, 0.5f, 1500);
    Put(63, 5, 10, 0, 0, 100);
    struct FCase
    {
        int32_t Slot, Kind;
        hv::Vector3 Position, Velocity;
        int32_t Life;
        // Set for kind 2 alone: the flag passed to the conversion must hide that kind and leave
        // the others showing.
        bool bHiddenWhenPlasmaElsewhere;
    };
    const FCase Cases[] = {
        {2, 1, {-8, -10, 12}, {-80, -100, 120}, 900, false},
        {5, 3, {0, 2, 1}, {0, 20, 10}, 1500, false},
        {7, 2, {2, -4, 6}, {20, -40, 60}, 700, true},
        {63, 5, {20, 0, 0}, {200, 0, 0}, 100, false},
    };
    for (const bool bElsewhere : {false, true})
    {
        const std::vector<FZvkQ3ProjectileInput> Inputs = ZvkQ3ProjectileInputsOf(State, 2.0f, bElsewhere);
        // Stops the test on a wrong count, since the loop indexes Cases by the input's position.
        ASSERT_EQ(Inputs.size(), std::size(Cases));
        for (size_t Index = 0; Index < Inputs.size(); ++Index)
        {
            const FCase& Want = Cases[Index];
            EXPECT_EQ(Inputs[Index].SlotId, Want.Slot);
            EXPECT_EQ(Inputs[Index].Kind, Want.Kind) << Want.Slot;
            EXPECT_EQ(Inputs[Index].Position, Want.Position) << Want.Slot;
            EXPECT_EQ(Inputs[Index].Velocity, Want.Velocity) << Want.Slot;
            EXPECT_EQ(Inputs[Index].RemainingLifeMs, Want.Life) << Want.Slot;
            EXPECT_EQ(Inputs[Index].bHidden, bElsewhere && Want.bHiddenWhenPlasmaElsewhere) << Want.Slot;
        }
    }
}
