// The Ghosts and markers page: the landing marker choices over their two
// and three stored fields, the style hint, and the page's rows driven in
// the running game through Apply to loadout.json.
#include "Game/Settings/GhostsPage/ZvkGhostsPage.h"
#include "Game/Settings/Public/Tests/ZvkSettingsGameFixture.h"

namespace
{
// Order matters: these become indexes 2 and 3, after the two built-in styles. The empty credit
// covers the hint entry without "by".
const std::vector<FZvkMarkerChoice> Skins = {{"rings", "Rings", "Ada"}, {"novic", "Novic", ""}};

// Adds nothing to the fixture; it gives these game tests their own suite name.
class FZvkGhostsPageTest : public FZvkSettingsGameTest
{
};
}

TEST(FZvkGhostsChoices, LandingMarkersReadAndWriteBothFlags)
{
    struct FCase
    {
        bool bCircle;
        bool bOthers;
        int32_t Shown;
    };
    // Off wins over the others flag.
    for (const FCase& Case : {FCase{false, false, 0}, FCase{false, true, 0}, FCase{true, false, 1}, FCase{true, true, 2}})
    {
        FZvkPreferences P;
        P.landingCircle = Case.bCircle;
        P.landingOthers = Case.bOthers;
        EXPECT_EQ(ZvkLandingMarkersIndex(P), Case.Shown) << Case.bCircle << Case.bOthers;
    }
    struct FWrite
    {
        int32_t Index;
        bool bCircle;
        bool bOthers;
    };
    // Each write starts from circle off and others on, a pair that no index produces, so every
    // case must change at least one flag to pass.
    for (const FWrite& Case : {FWrite{0, false, false}, FWrite{1, true, false}, FWrite{2, true, true}})
    {
        FZvkPreferences P;
        P.landingCircle = false;
        P.landingOthers = true;
        ZvkSetLandingMarkersIndex(P, Case.Index);
        EXPECT_EQ(P.landingCircle, Case.bCircle) << Case.Index;
        EXPECT_EQ(P.landingOthers, Case.bOthers) << Case.Index;
    }
}

TEST(FZvkGhostsChoices, TheStyleIsTheSkinNamedIgnoringCaseElseTheIconFlag)
{
    struct FCase
    {
        const char* Marker;
        bool bIcon;
        int32_t Shown;
    };
    // A known skin beats the icon flag, as "RINGS" with the flag set shows 2. An unknown name such
    // as "gone" falls back to the flag, giving 1 or 0.
    const FCase Cases[] = {
        {"", false, 0}, {"", true, 1}, {"novic", false, 3}, {"RINGS", true, 2}, {"gone", true, 1}, {"gone", false, 0},
    };
    for (const FCase& Case : Cases)
    {
        FZvkPreferences P;
        P.landingMarker = Case.Marker;
        P.landingIcon = Case.bIcon;
        EXPECT_EQ(ZvkLandingStyleIndex(P, Skins), Case.Shown) << Case.Marker << Case.bIcon;
    }

    FZvkPreferences P;
    // Set beforehand so that choosing a skin can be seen to leave it alone.
    P.landingIcon = true;
    ZvkSetLandingStyleIndex(P, Skins, 3);
    EXPECT_EQ(P.landingMarker, "novic");
    EXPECT_TRUE(P.landingIcon) << "a skin leaves the icon flag as it was";
    EXPECT_EQ(ZvkLandingStyleIndex(P, Skins), 3) << "the skin still shows chosen";
    ZvkSetLandingStyleIndex(P, Skins, 0);
    EXPECT_EQ(P.landingMarker, "");
    EXPECT_FALSE(P.landingIcon);
    // Stores a skin first, so the next call has a name to clear.
    ZvkSetLandingStyleIndex(P, Skins, 2);
    ZvkSetLandingStyleIndex(P, Skins, 1);
    EXPECT_EQ(P.landingMarker, "") << "the dial clears the skin";
    EXPECT_TRUE(P.landingIcon);
    // With two skins the last valid index is 3, so 9 takes the built-in branch and ends as the
    // shadow.
    ZvkSetLandingStyleIndex(P, Skins, 9);
    EXPECT_EQ(P.landingMarker, "") << "past the offered skins reads as the dial or shadow";
    EXPECT_FALSE(P.landingIcon);
}

TEST(FZvkGhostsChoices, TheStyleHintListsEveryChoiceWithOrBeforeTheLast)
{
    // With no skins the two built-in entries remain, joined by "or" alone.
    EXPECT_EQ(ZvkLandingStyleHint({}), "Soft shadow or the Halvorinth dial");
    EXPECT_EQ(ZvkLandingStyleHint(Skins), "Soft shadow, the Halvorinth dial, Rings by Ada or Novic");
}

TEST_F(FZvkGhostsPageTest, ThePageOffersOneStyleButtonPerSkinAndItsRowsReachPreferencesJsonThroughApply)
{
    Type("frontendpage camera");
    ASSERT_TRUE(Menu());
    Menu()->SetPage(EZvkMenuPage::Ghosts);
    // Runs a frame after the page change before its widgets are looked up.
    Game->Step(1, 0.016f);
    ASSERT_TRUE(Find("MenuHudGhosts"));
    const size_t Installed = ZvkInstalledMarkerChoices().size();
    // Buttons count from 0 and the built-in ones take 0 and 1, so the last of three skins would be
    // 4 and button 5 must be absent. This holds for whatever number is installed.
    EXPECT_TRUE(Find("LandingStyle_" + std::to_string(1 + Installed)));
    EXPECT_FALSE(Find("LandingStyle_" + std::to_string(2 + Installed))) << "two built-in buttons and one per skin";

    Check("ShowRacers", false);
    Check("ShowRecordGhost", false);
    Check("GrenadeFuseBar", true);
    Check("RaceTriggerMarkers", false);
    Press("LandingMarkers_1");
    Press("LandingStyle_1");
    EXPECT_TRUE(Menu()->IsSettingsDirty());
    // The row was unchecked above, yet the profile still reads true: edits stay in the draft until
    // Apply.
    EXPECT_TRUE(FZvkLocalProfile::Get().GetPreferences().showRacers) << "nothing stored before Apply";

    Press("ApplyPreferences");
    const hv::FZvkJson After = StoredJson("loadout.json");
    ASSERT_TRUE(After.is_object()) << StoredFile("loadout.json");
    struct FCase
    {
        const char* Key;
        bool bStored;
    };
    // showGhost was not touched, so its true shows that Apply keeps the other values. The two
    // landing flags come from LandingMarkers_1, and landingIcon from LandingStyle_1.
    const FCase Cases[] = {{"showRacers", false},     {"showGhost", true},      {"showRecordGhost", false}, {"grenadeFuseBar", true},
                           {"raceTriggerMarkers", false}, {"landingCircle", true}, {"landingOthers", false},  {"landingIcon", true}};
    for (const FCase& Case : Cases)
    {
        ASSERT_TRUE(After.contains(Case.Key)) << Case.Key;
        EXPECT_EQ(After[Case.Key].get<bool>(), Case.bStored) << Case.Key;
    }
    // The "?" default tells a missing key from a stored empty name.
    EXPECT_EQ(After.value("landingMarker", "?"), "");
}
