// The player's HUD readout as the pawn captures it for state lines.
#include "Game/Pawn/Public/RacerRecords/ZvkHudState.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Profile/Public/ZvkPreferences.h"
#include "Game/Weapons/Public/ZvkGameWeapons.h"
#include "ZvkPawnTestFixture.h"

#include <gtest/gtest.h>

namespace
{
// Checks the pawn's HUD capture against states set by hand. Each case in a table arranges one
// condition on a pawn first put back to neutral, and the readout is captured with no frame in
// between, so it shows the values just set. The two narrower captures are compared with the full
// readout of the same moment, which keeps a demo's vitals from drifting away from the HUD's. A
// second test does this for health and armour on a course with its own gameplay.
class PawnHudCapture : public FZvkGameTest
{
};

// Vitals, of either capture, as the whole readout has them.
template <class TVitals>
void ExpectTheReadoutsVitals(const TVitals& Vitals, const FZvkHudState& Hud)
{
    // Being a template, this takes any capture type that has these six members; whatever else a
    // capture holds must be compared by the caller.
    EXPECT_EQ(Vitals.MovementWeapon, Hud.MovementWeapon);
    EXPECT_EQ(Vitals.GunIndex, Hud.GunIndex);
    EXPECT_EQ(Vitals.Ammo, Hud.Ammo);
    EXPECT_EQ(Vitals.bHasMapVitals, Hud.bHasMapVitals);
    EXPECT_EQ(Vitals.Health, Hud.Health);
    EXPECT_EQ(Vitals.Armor, Hud.Armor);
}

// Copies the current preferences, changes the one flag and saves the whole, so the other
// preferences keep their values. The profile is reached through a global Get(), so the setting
// outlasts the case that made it.
void SetQuakeLook(bool bOn)
{
    FZvkPreferences Preferences = FZvkLocalProfile::Get().GetPreferences();
    Preferences.q3Look = bOn;
    ASSERT_TRUE(FZvkLocalProfile::Get().Save(Preferences));
}
}

TEST_F(PawnHudCapture, TheReadoutIsFilledFromThePawn)
{
    StartGame();
    LeaveMenu();
    struct FCase
    {
        const char* What;
        // Arrange changes the pawn before the capture, while Check is given the readout alone.
        std::function<void(AZvkPawn&)> Arrange;
        std::function<void(const FZvkHudState&)> Check;
    };
    const FCase Cases[] = {
        {"nothing held, no best", [](AZvkPawn&) {},
         [](const FZvkHudState& Hud) {
             EXPECT_TRUE(Hud.bValid);
             // None is -1 and not 0, because 0 is a real value here: the catalogue gun's case
             // below expects it.
             EXPECT_EQ(Hud.MovementWeapon, -1);
             // A best is shown in whole milliseconds, so the next case's 12.5 s reads 12500. The
             // loop's reset to -1.0 s means no best and reads -1, not -1000.
             EXPECT_EQ(Hud.BestMs, -1);
             EXPECT_EQ(Hud.MoveKeys, 0);
             EXPECT_EQ(Hud.WishAngle, 0.0f);
             EXPECT_EQ(Hud.RecordGhostTick, -1.0);
         }},
        {"a best of 12.5 s", [](AZvkPawn& Pawn) { Pawn.Run().SetBoardBestForTest(12.5f); },
         [](const FZvkHudState& Hud) { EXPECT_EQ(Hud.BestMs, 12500); }},
        // Forward 1 and Left 2; the wish direction atan2(-(-127), 127) = 45.
        {"forward and left held",
         [](AZvkPawn& Pawn) {
             Pawn.Input().SetForwardAxis(1.0f);
             // One axis serves both sides, so left is the right axis at -1.
             Pawn.Input().SetRightAxis(-1.0f);
         },
         [](const FZvkHudState& Hud) {
             EXPECT_EQ(Hud.MoveKeys, 1 | 2);
             EXPECT_NEAR(Hud.WishAngle, 45.0f, 1e-4f);
         }},
        {"back and right held while the chat is open",
         [](AZvkPawn& Pawn) {
             Pawn.Input().SetForwardAxis(-1.0f);
             Pawn.Input().SetRightAxis(1.0f);
             Pawn.OpenOverlay(EZvkPawnOverlay::Chat);
         },
         [](const FZvkHudState& Hud) {
             EXPECT_EQ(Hud.MoveKeys, 0) << "typing: no keys shown";
             // By the same formula, atan2(-(127), -127) = -135. The chat hides the keys, yet the
             // wish angle still follows the held axes.
             EXPECT_NEAR(Hud.WishAngle, -135.0f, 1e-4f);
         }},
        {"the catalogue gun under the Quake III look",
         [](AZvkPawn& Pawn) {
             Pawn.Input().SetGunSelected(true);
             Pawn.GameWeapons()->GetGun().SetGun(0);
             SetQuakeLook(true);
         },
         [](const FZvkHudState& Hud) {
             EXPECT_EQ(Hud.MovementWeapon, 0);
             EXPECT_TRUE(Hud.bHasQ3Look);
             EXPECT_TRUE(Hud.bQ3Look);
             EXPECT_EQ(Hud.Ammo, 0);
             EXPECT_EQ(Hud.AmmoCapacity, 1);
         }},
        // Rockets are the weapon's second counter, after the BFG's.
        {"the rocket launcher held with seven rockets",
         [](AZvkPawn& Pawn) {
             zvk_weapon_state& Weapon = Pawn.Run().EditSim().current.weapon_section.state;
             Weapon.armed = 1;
             Weapon.weapon = 1;
             // Ammo is indexed by the weapon's number, so weapon 1 must read slot 1; a capture
             // that read another slot would miss the seven.
             Weapon.ammo[1] = 7;
         },
         [](const FZvkHudState& Hud) {
             EXPECT_EQ(Hud.MovementWeapon, 1);
             EXPECT_EQ(Hud.Ammo, 7);
         }},
        {"a chosen gun without a model",
         [](AZvkPawn& Pawn) {
             Pawn.Input().SetGunSelected(true);
             // The gun is selected but its index names none, so the readout must fall back to -1
             // as with empty hands.
             Pawn.GameWeapons()->GetGun().SetGun(ZvkNoGunIndex);
         },
         [](const FZvkHudState& Hud) { EXPECT_EQ(Hud.MovementWeapon, -1) << "no catalogue gun to show"; }},
                {"the front end open", [](AZvkPawn& Pawn) { Pawn.OpenOverlay(EZvkPawnOverlay::Menu); },
         [](const FZvkHudState& Hud) { EXPECT_FALSE(Hud.bAirborne) << "not under live control"; }},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.What);
        // The cases share one pawn, so what an earlier case set is undone here first. A new case
        // that changes something else needs its reset in this block.
        Pawn->Run().SetBoardBestForTest(-1.0f);
        Pawn->Input().SetForwardAxis(0.0f);
        Pawn->Input().SetRightAxis(0.0f);
        Pawn->Input().SetGunSelected(false);
        // Clearing armed is enough to put the weapon away; its number and ammo stay as the last
        // case left them.
        Pawn->Run().EditSim().current.weapon_section.state.armed = 0;
        Pawn->CloseOverlay(EZvkPawnOverlay::Chat);
        Pawn->CloseOverlay(EZvkPawnOverlay::Menu);
        SetQuakeLook(false);
        Case.Arrange(*Pawn);
        const FZvkHudState Hud = Pawn->CaptureHudState();
        Case.Check(Hud);
        // What a demo keeps of the readout, captured alone, is the readout's own.
        const FZvkHudState Vitals = Pawn->CaptureHudVitals();
        ExpectTheReadoutsVitals(Vitals, Hud);
        // Capacity and look lie outside the shared helper, and are compared for this capture only.
        EXPECT_EQ(Vitals.AmmoCapacity, Hud.AmmoCapacity);
        EXPECT_EQ(Vitals.bQ3Look, Hud.bQ3Look);
        // And so is what a demo frame captures of it every tick.
        ExpectTheReadoutsVitals(Pawn->CaptureDemoVitals(), Hud);
    }
    // The loop resets before a case and not after it, so the shared profile is put back here for
    // whichever test runs next.
    SetQuakeLook(false);
}

// On a course with gameplay of its own, the health and armour the run
// holds are the readout's map vitals, and a demo frame's capture has them
// too.
TEST_F(PawnHudCapture, ACoursesOwnGameplayShowsItsVitalsInTheDemosCaptureToo)
{
    StartGame(ZvkStartupMapJson(ZvkSourceRoot + "/Content/Courses/hv_arsenal_smoke.map"));
    LeaveMenu();
    // On a course without its own gameplay the checks below would not test map vitals, so this is
    // settled first.
    ASSERT_TRUE(zvk_course_has_gameplay(Pawn->GetLoadedCourse()));
    zvk_gameplay_section& Gameplay = Pawn->Run().EditSim().current.gameplay_section;
    Gameplay.active = 1;
    // Health and armour get different values, so a capture that swapped them would fail.
    Gameplay.health = 75;
    Gameplay.armour = 40;
    const FZvkHudState Hud = Pawn->CaptureHudState();
    EXPECT_TRUE(Hud.bHasMapVitals);
    EXPECT_EQ(Hud.Health, 75);
    EXPECT_EQ(Hud.Armor, 40);
    ExpectTheReadoutsVitals(Pawn->CaptureDemoVitals(), Hud);
}
