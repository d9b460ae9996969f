/*
 * Checks how BFG shots are picked out of the player state and how their effects object lives.
 * Collected shots keep their slot and life while position and velocity are scaled with y mirrored.
 * The effects come into being with the first shot, take impacts, and lose them on Clear.
 */
#include "Game/Weapons/Public/Tests/ZvkEffectOwnerFixture.h"

#include "Game/Weapons/Public/ZvkBfgShots.h"

#include "zvk.h"

TEST(BfgShots, OnlyTheBfgsShotsAreCollectedInWorldUnits)
{
    zvk_player_state State{};
    auto& Slots = State.weapon_section.state.projectiles;
    // Slot 3 differs in kind, 2 instead of 5, yet has the same life as slot 2, so only the kind
    // can drop it.
    Slots[2] = {{10.0f, 20.0f, 30.0f}, {100.0f, -50.0f, 0.0f}, 5, 700};
    Slots[3] = {{1.0f, 1.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, 2, 700};
    Slots[9] = {{-4.0f, 0.0f, 2.0f}, {0.0f, 0.0f, -10.0f}, 5, 50};
    const std::vector<FZvkProjectileSample> Shots = ZvkCollectBfgShots(State, 2.0);
    ASSERT_EQ(Shots.size(), 2u);
    EXPECT_EQ(Shots[0].Slot, 2);
    EXPECT_EQ(Shots[0].Life, 700);
    EXPECT_EQ(Shots[0].Position, (hv::Vector3{20.0, -40.0, 60.0}));
    EXPECT_EQ(Shots[0].Velocity, (hv::Vector3{200.0, 100.0, 0.0}));
    EXPECT_EQ(Shots[1].Slot, 9);
    EXPECT_EQ(Shots[1].Velocity, (hv::Vector3{0.0, -0.0, -20.0}));
}

class FZvkBfgShotsTest : public FZvkEffectOwnerTest
{
};

TEST_F(FZvkBfgShotsTest, TheEffectsAreMadeWithTheFirstShotInTheBfgsLook)
{
    FZvkEnergyShots Bfg{"BfgEffects", true};
    const FZvkWeaponsView View;
    Bfg.Update(*Owner, {}, 0.016f, View, 1.0, nullptr, nullptr);
    EXPECT_EQ(Bfg.GetEffects(), nullptr) << "nothing to draw yet";

    Bfg.Update(*Owner, {{4, 500, {100.0, 0.0, 0.0}, {800.0, 0.0, 0.0}}}, 0.016f, View, 1.0, nullptr, nullptr);
    ASSERT_NE(Bfg.GetEffects(), nullptr);
    EXPECT_FLOAT_EQ(Bfg.GetEffects()->GetProjectileSize(), 2.2f);
    EXPECT_FLOAT_EQ(Bfg.GetEffects()->GetBurstSize(), 4.5f);

    // The shot in slot 4 adds no entry: the single one counted is this impact, at x 300.
    Bfg.AddImpact(*Owner, {300.0, 0.0, 0.0}, 1.0);
    ASSERT_EQ(Bfg.GetEffects()->GetShots().size(), 1u);
    EXPECT_EQ(Bfg.GetEffects()->GetShots()[0].Position, (hv::Vector3{300.0, 0.0, 0.0}));
    Bfg.Clear();
    EXPECT_TRUE(Bfg.GetEffects()->GetShots().empty());
}
