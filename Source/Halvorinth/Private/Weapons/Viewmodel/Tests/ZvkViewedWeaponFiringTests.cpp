/*
 * Builds one view frame per case and asks the same rule twice, once for guns in general and once
 * for the baton. The cases fix an order of precedence: a preview answers before the player's own
 * trigger, and so does a watched racer. The player's held fire counts just when neither is in view
 * and the gun view is active.
 */
#include "Game/Weapons/Public/ZvkWeaponViewRules.h"

#include <gtest/gtest.h>

#include <functional>

// Who fires the weapon in view: the preview by its own flag, a watched
// racer by its fire state, the player only by holding fire on the gun in
// view; Force Jump's hold stops the baton alone.
TEST(ViewedWeaponFiring, EachViewFiresByItsOwnState)
{
    struct FCase
    {
        const char* What;
        std::function<void(FZvkWeaponViewFrame&)> Set;
        bool bFiring;
        bool bBatonStrikes;
    };
    // Watched is empty until it is assigned, so the state is created before its fire state is set:
    // 1 fires, 0 rests.
    const auto Watching = [](FZvkWeaponViewFrame& F, int32_t FireState) {
        F.bWatching = true;
        F.FollowTarget = "ann";
        F.Watched = FZvkWatchedWeapon{};
        F.Watched->FireState = FireState;
    };
    // Rows with fire held but false expected matter most: they show that the player's button does
    // not leak into a preview, a watched racer or a movement weapon. The last row leaves Watched
    // empty, which must read as not firing.
    const FCase Cases[] = {
        {"fire held on the gun in view", [](FZvkWeaponViewFrame& F) { F.bGunViewActive = true, F.bFireHeld = true; }, true, true},
        {"the gun in view, fire let go", [](FZvkWeaponViewFrame& F) { F.bGunViewActive = true; }, false, false},
        {"fire held on a movement weapon", [](FZvkWeaponViewFrame& F) { F.bFireHeld = true, F.MovementWeapon = 1; }, false, false},
        {"fire held while the gun's trigger is not the player's", [](FZvkWeaponViewFrame& F) { F.bFireHeld = true; }, false, false},
        {"fire held while Force Jump holds the trigger",
         [](FZvkWeaponViewFrame& F) { F.bGunViewActive = true, F.bFireHeld = true, F.bForceJumpHeld = true; }, true, false},
        {"the preview firing", [](FZvkWeaponViewFrame& F) { F.PreviewKind = 4, F.bShotCamera = true, F.bPreviewFiring = true; }, true, true},
        {"the preview at rest with fire held",
         [](FZvkWeaponViewFrame& F) { F.PreviewKind = 4, F.bShotCamera = true, F.bGunViewActive = true, F.bFireHeld = true; }, false, false},
        {"a watched racer firing", [&](FZvkWeaponViewFrame& F) { Watching(F, 1); }, true, true},
        {"a watched racer at rest while the player holds fire",
         [&](FZvkWeaponViewFrame& F) { Watching(F, 0), F.bGunViewActive = true, F.bFireHeld = true; }, false, false},
        {"watching without a racer state", [](FZvkWeaponViewFrame& F) { F.bWatching = true, F.bFireHeld = true; }, false, false},
    };
    for (const FCase& Case : Cases)
    {
        // A new frame for each case keeps flags set by one row out of the next.
        FZvkWeaponViewFrame Frame;
        Frame.bReady = true;
        Case.Set(Frame);
        EXPECT_EQ(ZvkViewedWeaponFiring(Frame, false), Case.bFiring) << Case.What;
        EXPECT_EQ(ZvkViewedWeaponFiring(Frame, true), Case.bBatonStrikes) << Case.What << ", the baton";
    }
}
