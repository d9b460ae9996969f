/*
 * Drives the weapon position preview with chosen sizes, preferences and times, then checks the
 * model, status text, pose and captures that result. The time is an argument of each update, so
 * the tests step the clock by hand and never wait. A change leaves a number of captures pending,
 * and an update takes one of them once enough time has passed since the last. Several tests
 * therefore drain the pending captures first, so that later counts come from the next change
 * alone.
 */
#include "WeaponPreview/ZvkWeaponPositionPreviewScene.h"

#include "ZvkAssets.h"
#include "ZvkComponents.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// Comparisons with NaN are false, so a plain "too small" check would let it through; the cases
// below cover it for both a double and a float.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Updates a frame apart until no capture is pending.
double Drain(FZvkWeaponPositionPreviewScene& Scene, const FZvkPreferences& Preferences, int32_t Slot, double Now)
{
    // Steps of 0.05 s are longer than the 1/30 s between captures, so no update is wasted on
    // waiting. The guard ends the loop after 100 updates if the count never reaches zero.
    for (int32_t Guard = 0; Scene.GetPendingCaptures() > 0 && Guard < 100; ++Guard)
        Scene.Update(400.0, 225.0, Preferences, Slot, 3.2f, Now += 0.05);
    // The time of the last update, from which the caller must go on so that the clock does not run
    // backwards.
    return Now;
}
}

TEST(ZvkWeaponPositionPreviewScene, AnUnusableSizeScaleOrTimeTouchesNothing)
{
    struct FCase
    {
        double Width;
        double Height;
        float WorldScale;
        double Now;
    };
    // Each row spoils one argument and keeps the others usable. The height of 0.5 is positive and
    // still refused.
    const FCase Cases[] = {{0.0, 100.0, 3.2f, 0.0}, {100.0, 0.5, 3.2f, 0.0}, {NaN, 100.0, 3.2f, 0.0}, {100.0, 100.0, 0.0f, 0.0},
                           {100.0, 100.0, static_cast<float>(NaN), 0.0}, {100.0, 100.0, 3.2f, std::numeric_limits<double>::infinity()}};
    // One scene takes all the cases, so the checks after the loop show that none of them left a
    // trace.
    FZvkWeaponPositionPreviewScene Scene;
    for (const FCase& Case : Cases)
        EXPECT_FALSE(Scene.Update(Case.Width, Case.Height, {}, 2, Case.WorldScale, Case.Now)) << Case.Width << " x " << Case.Height;
    EXPECT_EQ(Scene.GetCaptureCount(), 0);
    // The render target exists before any update succeeds, but has no size yet.
    EXPECT_EQ(Scene.GetRenderTarget()->SizeX, 0);
    EXPECT_FALSE(Scene.IsModelShown());
}

// A 400 x 225 preview: L = 608 (1.5 x 400 = 600, 600 / 8 + 0.5 = 75.5 rounds
// to 76), height = round(684.5) / 2 = 342.
TEST(ZvkWeaponPositionPreviewScene, TheTargetTakesThePreviewsSize)
{
    FZvkWeaponPositionPreviewScene Scene;
    ASSERT_TRUE(Scene.Update(400.0, 225.0, {}, 2, 3.2f, 0.0));
    EXPECT_EQ(Scene.GetRenderTarget()->SizeX, 608);
    EXPECT_EQ(Scene.GetRenderTarget()->SizeY, 342);
}

TEST(ZvkWeaponPositionPreviewScene, EachSlotShowsItsModelOrSaysWhyNot)
{
    struct FCase
    {
        const char* What;
        int32_t Slot;
        bool bShowGun;
        bool bWeaponStyle;
        int32_t Kind;
        const char* Status;
    };
    // Kind -1 stands for no model shown. The last row expects both a model and a status text, so a
    // text alone does not mean that the preview is empty.
    const FCase Cases[] = {
        {"weapons hidden", 2, false, false, -1, "Weapon models hidden"},
        {"no slot", 7, true, false, -1, "Select a weapon to preview."},
        {"no slot below", -1, true, false, -1, "Select a weapon to preview."},
        {"the gauntlet has no built-in model", 0, true, false, -1, "This weapon's model is not installed."},
        {"the machine gun slot under the Quake arsenal", 1, true, false, -1, "This weapon's model is not installed."},
        {"rocket launcher", 2, true, false, 1, ""},
        {"plasma gun", 3, true, false, 2, ""},
        {"grenade launcher", 4, true, false, 3, ""},
        {"BFG", 5, true, false, 12, ""},
        {"Quake III style without its model", 2, true, true, 1, "Installed fallback model"},
    };
    for (const FCase& Case : Cases)
    {
        // A fresh scene for each case, so that no model or text is left over from the row before.
        FZvkWeaponPositionPreviewScene Scene;
        FZvkPreferences Preferences;
        Preferences.showGun = Case.bShowGun;
        Preferences.weaponStyle = Case.bWeaponStyle;
        // The update succeeds even when there is no model to show; only the status text tells why.
        ASSERT_TRUE(Scene.Update(400.0, 225.0, Preferences, Case.Slot, 3.2f, 0.0)) << Case.What;
        EXPECT_EQ(Scene.GetModelKind(), Case.Kind) << Case.What;
        EXPECT_EQ(Scene.IsModelShown(), Case.Kind >= 0) << Case.What;
        EXPECT_EQ(Scene.GetStatusText(), Case.Status) << Case.What;
        EXPECT_EQ(Scene.GetModelMesh()->GetNumSections() > 0, Case.Kind >= 0) << Case.What;
    }
}

TEST(ZvkWeaponPositionPreviewScene, CapturesRunAfterAChangeAtMostThirtyASecond)
{
    FZvkWeaponPositionPreviewScene Scene;
    const FZvkPreferences Preferences;
    ASSERT_TRUE(Scene.Update(400.0, 225.0, Preferences, 2, 3.2f, 10.0));
    // The first update captures at once, which leaves 29 of the thirty.
    EXPECT_EQ(Scene.GetCaptureCount(), 1);
    EXPECT_EQ(Scene.GetPendingCaptures(), 29) << "thirty after the model was built";
    Scene.Update(400.0, 225.0, Preferences, 2, 3.2f, 10.02);
    EXPECT_EQ(Scene.GetCaptureCount(), 1) << "too soon after the last";
    // 0.04 s after the capture at 10.0, past the 1/30 s limit. The refused update at 10.02 did not
    // restart the wait.
    Scene.Update(400.0, 225.0, Preferences, 2, 3.2f, 10.04);
    EXPECT_EQ(Scene.GetCaptureCount(), 2);
    const double Now = Drain(Scene, Preferences, 2, 10.04);
    const int32_t Captured = Scene.GetCaptureCount();
    // Two captures were taken above and the drain takes the other 28.
    EXPECT_EQ(Captured, 30);
    // A full second later the rate limit cannot hold a capture back, so an unchanged count means
    // that none was pending.
    Scene.Update(400.0, 225.0, Preferences, 2, 3.2f, Now + 1.0);
    EXPECT_EQ(Scene.GetCaptureCount(), Captured) << "nothing changed, nothing captured";
}

// Moving the weapon only poses the shown mesh again: no rebuild, eight
// captures, the offset (clamped to 20) added to the pose.
TEST(ZvkWeaponPositionPreviewScene, AnOffsetChangeMovesTheModelWithoutARebuild)
{
    FZvkWeaponPositionPreviewScene Scene;
    FZvkPreferences Preferences;
    ASSERT_TRUE(Scene.Update(400.0, 225.0, Preferences, 2, 3.2f, 0.0));
    // With nothing left pending, the count after the move comes from the move alone.
    const double Now = Drain(Scene, Preferences, 2, 0.0);
    const uint64_t Revision = Scene.GetModelMesh()->GetMeshRevision();
    const hv::Vector3 Before = Scene.GetAppliedTransform().Location;

    // Slot 2 reads the "rocket" entry. Y stays within the bound of 20, while -50 is cut to -20.
    Preferences.weaponPosition.Overrides["rocket"] = {0.0, 3.0, -50.0};
    ASSERT_TRUE(Scene.Update(400.0, 225.0, Preferences, 2, 3.2f, Now + 0.05));
    EXPECT_EQ(Scene.GetModelMesh()->GetMeshRevision(), Revision);
    EXPECT_EQ(Scene.GetPendingCaptures(), 7) << "eight, one of them taken";
    const hv::Vector3 Moved = Scene.GetAppliedTransform().Location - Before;
    EXPECT_NEAR(Moved.X, 0.0, 1e-9);
    // The offset is added as it stands: 3 moves the model by 3, although the world scale is 3.2.
    EXPECT_NEAR(Moved.Y, 3.0, 1e-9);
    EXPECT_NEAR(Moved.Z, -20.0, 1e-9);
    EXPECT_EQ(Scene.GetModelMesh()->GetComponentTransform().Location, Scene.GetAppliedTransform().Location) << "the preview's actor stands at the origin";

    // Another slot's offset leaves the rocket launcher where it is.
    const int32_t Pending = Scene.GetPendingCaptures();
    Preferences.weaponPosition.Overrides["plasma"] = {5.0, 5.0, 5.0};
    // Only 0.01 s after the last capture none can be taken, so the count would change only if the
    // plasma offset had asked for more.
    Scene.Update(400.0, 225.0, Preferences, 2, 3.2f, Now + 0.06);
    EXPECT_EQ(Scene.GetPendingCaptures(), Pending);
}

// 60 shows as 70, 150 as 140, a value that is not finite as 90.
TEST(ZvkWeaponPositionPreviewScene, TheFieldOfViewIsThePlayersWithinItsBounds)
{
    struct FCase
    {
        float Fov;
        float Shown;
    };
    // Values beyond either bound, one that is not a number, and 105, which lies within the bounds
    // and must come through unchanged.
    for (const FCase& Case : {FCase{60.0f, 70.0f}, FCase{150.0f, 140.0f}, FCase{std::numeric_limits<float>::quiet_NaN(), 90.0f}, FCase{105.0f, 105.0f}})
    {
        FZvkWeaponPositionPreviewScene Scene;
        FZvkPreferences Preferences;
        Preferences.fov = Case.Fov;
        ASSERT_TRUE(Scene.Update(400.0, 225.0, Preferences, 2, 3.2f, 0.0));
        // An exact comparison holds here, since a float stores these whole numbers without
        // rounding.
        EXPECT_EQ(Scene.GetCapture()->FieldOfView, Case.Shown) << Case.Fov;
    }
}
