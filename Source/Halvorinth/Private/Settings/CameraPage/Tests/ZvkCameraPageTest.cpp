// The Camera page in the running game: its rows edit the pending copy and
// reach loadout.json and preferences.json only through Apply; Restore
// default camera puts back its own fields only.
#include "Game/Settings/Public/Tests/ZvkSettingsGameFixture.h"

namespace
{
class FZvkCameraPageTest : public FZvkSettingsGameTest
{
};
}

// Edits each row through its widget, checks the pending copy, then applies and reads the stored
// files back. The dirty flag must be set after the first edit and cleared by Apply.
TEST_F(FZvkCameraPageTest, EditsReachPreferencesJsonOnlyThroughApply)
{
    Type("frontendpage camera");
    ASSERT_TRUE(Menu());
    ASSERT_TRUE(Find("MenuHudCamera"));
    EXPECT_EQ(TextOf("SettingsTitle"), "Camera");

    Press("CameraView_1");
    EXPECT_EQ(Pending().camera, 1);
    EXPECT_TRUE(Menu()->IsSettingsDirty());
    EXPECT_EQ(FZvkLocalProfile::Get().GetPreferences().camera, 0) << "nothing stored before Apply";

    // Each row writes its own field; values away from every default.
    struct FCase
    {
        const char* Row;
        double Typed;
        // A pointer to member lets one loop check any float field, as in Pending().*Case.Field.
        float FZvkPreferences::*Field;
        float Expected;
        const char* Key;
        // The field of view is a preference; the rest belong to the loadout.
        const char* File;
    };
    // The values also fit each row's range and step, so no clamping or rounding is expected: 12.5
    // is 10 plus five steps of 0.5, and 220 is 60 plus 32 steps of 5.
    const FCase Cases[] = {
        {"CameraFovFirst", 110.0, &FZvkPreferences::fov, 110.0f, "fov", "preferences.json"},
        {"CameraFovThird", 135.0, &FZvkPreferences::thirdPersonFov, 135.0f, "thirdPersonFov", "loadout.json"},
        {"CameraZoomFov", 12.5, &FZvkPreferences::zoomFov, 12.5f, "zoomFov", "loadout.json"},
        {"CameraDistance", 220.0, &FZvkPreferences::thirdPersonDistance, 220.0f, "thirdPersonDistance", "loadout.json"},
    };
    for (const FCase& Case : Cases)
    {
        SetValue(Case.Row, Case.Typed);
        EXPECT_FLOAT_EQ(Pending().*Case.Field, Case.Expected) << Case.Row;
    }
    // One press is expected to leave two flags on, showGun and translucentGun.
    Press("WeaponDisplay_1");
    EXPECT_TRUE(Pending().showGun);
    EXPECT_TRUE(Pending().translucentGun);

    Press("ApplyPreferences");
    EXPECT_FALSE(Menu()->IsSettingsDirty());
    EXPECT_EQ(TextOf("SettingsStatus"), "Settings applied.");
    const hv::FZvkJson After = StoredJson("loadout.json");
    // Stops here if the file holds no JSON object, printing its raw text, since the reads below
    // need one.
    ASSERT_TRUE(After.is_object()) << StoredFile("loadout.json");
    EXPECT_EQ(After.value("camera", ""), "third");
    // The fallback of -1 matches no expected value, so a key missing from its file fails. The
    // empty string and false used as fallbacks around this loop work the same way.
    for (const FCase& Case : Cases)
        EXPECT_FLOAT_EQ(StoredJson(Case.File).value(Case.Key, -1.0f), Case.Expected) << Case.Key;
    EXPECT_EQ(After.value("translucentGun", false), true);
    EXPECT_EQ(After.value("showGun", false), true);
}

TEST_F(FZvkCameraPageTest, RestoreDefaultCameraResetsTheViewAndEveryWeaponPositionAndNothingElse)
{
    Type("frontendpage camera");
    ASSERT_TRUE(Menu());
    // A reference, so the checks after the press see what the button did to the pending copy
    // itself.
    FZvkPreferences& P = Pending();
    P.camera = 1;
    P.fov = 120.0f;
    P.thirdPersonFov = 75.0f;
    P.thirdPersonDistance = 80.0f;
    P.zoomFov = 40.0f;
    P.showGun = false;
    P.translucentGun = true;
    P.weaponPosition.All.X = 3.0f;
    // Both the shared position and one weapon's override are set, because the restore has to clear
    // the two together.
    P.weaponPosition.Overrides["rocket"].Y = -4.0f;
    P.volume = 0.3f;
    P.classicOffset = 1.5f;
    P.showGhost = false;

    Press("CameraDefaults");
    // The defaults are spelled out instead of taken from MakeDefault, so a changed default shows
    // up here.
    EXPECT_EQ(P.camera, 0);
    EXPECT_FLOAT_EQ(P.fov, 100.0f);
    EXPECT_FLOAT_EQ(P.thirdPersonFov, 90.0f);
    EXPECT_FLOAT_EQ(P.thirdPersonDistance, 150.0f);
    EXPECT_FLOAT_EQ(P.zoomFov, 22.5f);
    EXPECT_TRUE(P.showGun);
    EXPECT_FALSE(P.translucentGun);
    EXPECT_DOUBLE_EQ(P.weaponPosition.All.X, 0.0);
    EXPECT_TRUE(P.weaponPosition.Overrides.empty()) << "the rocket's own position is gone";
    // Other pages' fields stay as they were.
    EXPECT_FLOAT_EQ(P.volume, 0.3f);
    EXPECT_FLOAT_EQ(P.classicOffset, 1.5f);
    EXPECT_FALSE(P.showGhost);
    // Restoring does not apply: the pending copy still carries the unsaved volume, classicOffset
    // and showGhost edits.
    EXPECT_TRUE(Menu()->IsSettingsDirty());
}

TEST_F(FZvkCameraPageTest, TheKeyCapsShowTheKeysBoundToTheirActionsAndTheLinkOpensControls)
{
    Type("frontendpage camera");
    ASSERT_TRUE(Menu());
    struct FCase
    {
        const char* Tag;
        const char* Action;
    };
    for (const FCase& Case : {FCase{"CameraKeyCap", "Camera"}, FCase{"CameraZoomKeyCap", "Zoom"}})
    {
        const auto Cap = Find(Case.Tag);
        ASSERT_TRUE(Cap) << Case.Tag;
        const auto Text = ZvkFirstWidget(Cap, [](const hv::Widget& Each) { return dynamic_cast<const hv::TextBlock*>(&Each) != nullptr; });
        ASSERT_TRUE(Text);
        const std::string Key = Pending().GetActionKeyText(Case.Action);
        // Without this check, an action with no key would match an empty cap and the comparison
        // below would pass.
        EXPECT_FALSE(Key.empty()) << Case.Action;
        // The cast holds because the search above accepts only a TextBlock.
        EXPECT_EQ(static_cast<const hv::TextBlock&>(*Text).Text.Get(), Key) << Case.Tag;
    }
    Press("CameraLink_SwitchKey");
    EXPECT_EQ(Menu()->GetCurrentPage(), EZvkMenuPage::Controls);
}
