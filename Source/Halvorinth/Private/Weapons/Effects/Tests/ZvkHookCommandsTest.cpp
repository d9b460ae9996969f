// The hook key's part of each command: the hook while held, then the
// weapon that was in the hand before until a tick has run with it, however
// many frames without a tick (slow motion, pause) come between.
#include "Game/Weapons/Public/ZvkHookInput.h"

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
