/*
 * Checks when the lightning arcs on a ghost's held weapon are visible. The fixture mounts a small
 * weapon archive and replays one shot at a fixed tick; each test picks a gun and a look, asks for
 * a frame at a chosen time and then searches the held mesh's children for the arcs. Appearance and
 * looks have to be set before the frame is applied.
 */
#include "Game/Weapons/Public/Tests/ZvkOneTriangleQuakeWeapons.h"

#include "Game/Figures/Public/ZvkFigures.h"
#include "Game/Weapons/Public/ZvkArcForkLightning.h"
#include "Game/Weapons/Public/ZvkGunCatalog.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
constexpr double Tick = 0.008;

// Goes through the catalog, so the tests name guns by id and hold no model numbers.
int32_t GunKind(const char* Id)
{
    return ZvkGunInfoAt(ZvkGunIndexFromId(Id)).ModelKind;
}

class FZvkGhostGauntletArcsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The gauntlet and the machinegun.
        Archive.Mount(ZvkOneTriangleQuakeWeapons({0, 1}));
        ASSERT_TRUE(Archive.Runtime);
        Ghost = hv::NewObject<AZvkGhostFigure>(nullptr, "Ghost");
        Ghost->ApplyGhostLook(1.0f);
        Ghost->SetActorHiddenInGame(false);
        Sample.bHasFlags = 1;
        Sample.bGrounded = 1;
    }

    // The ghost's gun fires at tick 10 (0.08 s); the frame comes At seconds in.
    void FrameAt(double At)
    {
        // The shot has to be played before the seek, and the seek comes before the frame that
        // shows its result. Tick 10 at 0.008 s a tick puts the shot at 0.08 s.
        Ghost->PlayTickEvents(zvk_player_state{}, 10, Tick, ZVK_BUTTON_USE);
        Ghost->SeekWeaponEvents(At);
        Ghost->ApplyFrame(Sample);
    }

    // A missing mesh, a missing arc component and a hidden one all give false, so a false alone
    // does not tell which it was.
    bool ArcsShown() const
    {
        const hv::ProceduralMeshComponent* Held = Ghost->GetBuiltInWeapon().GetMesh();
        if (!Held)
            return false;
        for (const hv::SceneComponent* Child : Held->GetAttachChildren())
            if (Child->GetName() == ZvkArcForkLightningTag)
                return Child->IsVisible();
        return false;
    }

    // Declared before Ghost and therefore destroyed after it: the ghost is handed a raw pointer to
    // this archive's runtime.
    FZvkQ3ScriptArchive Archive;
    std::unique_ptr<AZvkGhostFigure> Ghost;
    FZvkFigureMotionSample Sample;
};
}

TEST_F(FZvkGhostGauntletArcsTest, TheQuakeIIIGauntletCracklesWhileTheReplayedShotRaisesIt)
{
    struct FCase
    {
        const char* What;
        // In the Quake look the pistol's id stands for the gauntlet and the automatic rifle's for
        // the machinegun.
        const char* Gun;
        bool bQuakeLook;
        double At;
        bool bArcs;
    };
    // With the shot at 0.08 s, a frame at 0.1 s comes 0.02 s after it, and one at 0.25 s comes
    // 0.17 s after it, past the 0.12 s for which the gauntlet stays raised.
    for (const FCase& Case : {FCase{"the gauntlet raised", "pistol_9mm", true, 0.1, true},
                              FCase{"the gauntlet lowered after 0.12 s", "pistol_9mm", true, 0.25, false},
                              FCase{"the machinegun raised", "rifle_auto", true, 0.1, false},
                              FCase{"the built-in pistol outside the look", "pistol_9mm", false, 0.1, false}})
    {
        FZvkGhostAppearance Appearance;
        Appearance.Gun = GunKind(Case.Gun);
        Ghost->SetAppearance(Appearance);
        FZvkGhostProjectileLooks Looks;
        Looks.bQuake3Runtime = Case.bQuakeLook;
        Looks.Quake3Runtime = Case.bQuakeLook ? Archive.Runtime.get() : nullptr;
        Ghost->SetProjectileLooks(Looks);
        // The rows share one ghost and play the same tick 10 again, so the previous row's events
        // must go first.
        Ghost->ResetWeaponEvents();
        FrameAt(Case.At);
        // Makes sure that missing arcs are not merely the result of the wrong gun being held.
        ASSERT_EQ(Ghost->GetHeldKind(), GunKind(Case.Gun)) << Case.What;
        EXPECT_EQ(ArcsShown(), Case.bArcs) << Case.What;
    }
}

TEST_F(FZvkGhostGauntletArcsTest, AGhostTooCloseToSeeShowsNoArcs)
{
    FZvkGhostAppearance Appearance;
    Appearance.Gun = GunKind("pistol_9mm");
    Ghost->SetAppearance(Appearance);
    FZvkGhostProjectileLooks Looks;
    Looks.bQuake3Runtime = true;
    Looks.Quake3Runtime = Archive.Runtime.get();
    Ghost->SetProjectileLooks(Looks);
    FrameAt(0.1);
    // Without arcs to begin with, the check after the fade would prove nothing.
    ASSERT_TRUE(ArcsShown());
    // The viewer inside the ghost's box hides it, its arcs with it.
    Ghost->UpdateViewFade(Ghost->GetActorLocation());
    EXPECT_FALSE(Ghost->IsGhostVisible());
    EXPECT_FALSE(ArcsShown());
}
