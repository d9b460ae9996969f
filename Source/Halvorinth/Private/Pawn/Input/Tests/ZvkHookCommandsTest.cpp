// The hook key's part of each command: the hook while held, then the
// weapon that was in the hand before until a tick has run with it, however
// many frames without a tick (slow motion, pause) come between.
#include "Game/Pawn/Input/ZvkHookCommands.h"

#include "zvk.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
constexpr uint32_t Jump = ZVK_BUTTON_JUMP;
constexpr uint32_t Hook = (4u << ZVK_BUTTON_WEAPON_SHIFT) | ZVK_BUTTON_ATTACK | Jump;
constexpr uint32_t Grenade = 3u << ZVK_BUTTON_WEAPON_SHIFT;

struct FFrame
{
    bool bHeld;
    // What the weapon state shows when the frame's command is built.
    int32_t Shown;
    uint32_t Buttons;
    // A tick ran with this frame's command.
    bool bTickRan;
};
}

TEST(ZvkHookCommands, TheWeaponBeforeTheHookComesBackOnTheFirstTickAfterTheRelease)
{
    struct FCase
    {
        const char* Name;
        std::vector<FFrame> Frames;
    };
    const std::vector<FCase> Cases = {
        {"a tick every frame",
         {{true, 3, Hook, true}, {true, 4, Hook, true}, {false, 4, Grenade | Jump, true}, {false, 3, Jump, true}}},
        {"paused after the release",
         {{true, 3, Hook, true}, {false, 4, Grenade | Jump, false}, {false, 4, Grenade | Jump, false}, {false, 4, Grenade | Jump, true},
          {false, 3, Jump, true}}},
        {"held again before the release's tick",
         {{true, 3, Hook, true}, {false, 4, Grenade | Jump, false}, {true, 4, Hook, true}, {false, 4, Grenade | Jump, true},
          {false, 3, Jump, true}}},
        {"nothing movable in the hand", {{true, 0, Hook, true}, {false, 4, Jump, false}, {false, 4, Jump, true}}},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FZvkHookCommands Commands;
        for (size_t Index = 0; Index < Case.Frames.size(); ++Index)
        {
            const FFrame& Frame = Case.Frames[Index];
            EXPECT_EQ(Commands.Apply(Jump, Frame.bHeld, true, Frame.Shown, false), Frame.Buttons) << "frame " << Index;
            if (Frame.bTickRan)
                Commands.EndRelease();
        }
    }
}

TEST(ZvkHookCommands, TheHookIsSelectedWhileHeldAndHandsTheWeaponBack)
{
    FZvkHookCommands Hook;
    const uint32_t Jump = ZVK_BUTTON_JUMP;
    const uint32_t HookSelected = (4u << ZVK_BUTTON_WEAPON_SHIFT) | ZVK_BUTTON_ATTACK | Jump;
    // Held with the rocket launcher (1) in the hand: the hook goes out.
    EXPECT_EQ(Hook.Apply(Jump, true, true, 1, false), HookSelected);
    EXPECT_TRUE(Hook.bHookOut);
    EXPECT_EQ(Hook.HookReturnWeapon, 1);
    // Still held: the weapon to hand back is kept from the first command.
    EXPECT_EQ(Hook.Apply(Jump, true, true, 4, false), HookSelected);
    EXPECT_EQ(Hook.HookReturnWeapon, 1);
    // Let go: the rocket launcher is selected until a tick has run.
    EXPECT_EQ(Hook.Apply(Jump, false, true, 4, false), (1u << ZVK_BUTTON_WEAPON_SHIFT) | Jump);
    EXPECT_FALSE(Hook.bHookOut);
    EXPECT_TRUE(Hook.IsOutOrReturning());
    EXPECT_EQ(Hook.Apply(Jump, false, true, 4, false), (1u << ZVK_BUTTON_WEAPON_SHIFT) | Jump);
    Hook.EndRelease();
    EXPECT_FALSE(Hook.IsOutOrReturning());
    EXPECT_EQ(Hook.Apply(Jump, false, true, 1, false), Jump);

    struct FCase
    {
        int32_t Shown;
        bool bBfgOwned;
        int32_t Returned;
    };
    // The gun (0) or the hook itself give nothing back; the BFG only while owned.
    const FCase Cases[] = {{0, false, 0}, {3, false, 3}, {5, false, 0}, {5, true, 5}, {4, true, 0}};
    for (const FCase& Case : Cases)
    {
        Hook.Reset();
        Hook.Apply(0, true, true, Case.Shown, Case.bBfgOwned);
        EXPECT_EQ(Hook.HookReturnWeapon, Case.Returned) << Case.Shown;
        Hook.Apply(0, false, true, 0, false);
        EXPECT_EQ(Hook.Apply(0, false, true, 0, false) >> ZVK_BUTTON_WEAPON_SHIFT, static_cast<uint32_t>(Case.Returned)) << Case.Shown;
    }

    // Not allowed (noclip, spectating): the buttons stay as they were.
    Hook.Reset();
    EXPECT_EQ(Hook.Apply(Jump, true, false, 1, false), Jump);
    EXPECT_FALSE(Hook.bHookOut);
}
