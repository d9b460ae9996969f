/*
 * Drives the quick access card through a real menu on a test host that logs a preview as "live"
 * and a save as "store". The card tests open it the way a player does, by clicking its toggle and
 * waiting out the slide, then compare the host's previewed and stored preferences. Together they
 * pin down when a moved slider is saved: on hiding the card, before another choice is saved, or
 * when the menu is destroyed.
 */
#include "Game/QuickMenu/Public/Tests/ZvkQuickMenuTestHost.h"

#include <gtest/gtest.h>

namespace
{
struct FCardStage
{
    std::shared_ptr<FZvkQuickTestHost> Host = std::make_shared<FZvkQuickTestHost>();
    hv::UiDriver Driver;
    std::shared_ptr<SZvkQuickMenu> Menu;

    FCardStage()
    {
        Menu = SZvkQuickMenu::Make(Host);
        Driver.AddLayer(Menu, 60);
        Driver.Frame();
        Driver.Click("QuickToggleAccess");
        // Past the card's slide in.
        Driver.Advance(0.25);
    }
};
}

TEST(QuickCard, SliderValuesReadAsThePlayerCountsThem)
{
    // The field of view pair sits either side of the rounding edge: 95.4 + 0.5 floors to 95, 95.5
    // + 0.5 floors to 96. Volumes are fractions shown as percentages, so 0.35 reads "35%".
    const struct
    {
        EZvkQuickSetting Setting;
        float Value;
        const char* Text;
    } Cases[] = {
        {EZvkQuickSetting::Sensitivity, 20.0f, "20.00"}, {EZvkQuickSetting::Sensitivity, 2.0f, "2.00"}, {EZvkQuickSetting::Fov, 95.4f, "95"},
        {EZvkQuickSetting::Fov, 95.5f, "96"},            {EZvkQuickSetting::Fov3, 70.0f, "70"},        {EZvkQuickSetting::Music, 0.35f, "35%"},
        {EZvkQuickSetting::Sound, 1.0f, "100%"},         {EZvkQuickSetting::Sound, 0.0f, "0%"},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(ZvkFormatQuickSliderValue(Case.Setting, Case.Value), Case.Text) << Case.Text;
}

TEST(QuickCard, TheCardTakesTheColumnsPlaceAndHidingItStoresTheSliders)
{
    FCardStage Stage;
    EXPECT_TRUE(Stage.Driver.IsShown("QuickAdjustGroup"));
    EXPECT_FALSE(Stage.Driver.IsShown("QuickModRow"));
    Stage.Menu->OnQuickSliderChanged(EZvkQuickSetting::Fov, 95.5f);
    Stage.Driver.Frame();
    EXPECT_EQ(Stage.Driver.TextOf("QuickAdjustFovValue"), "96");
    EXPECT_EQ(Stage.Host->Previewed.fov, 96.0f) << "the game sees the change at once";
    EXPECT_EQ(Stage.Host->Stored.fov, FZvkPreferences().fov) << "nothing is stored while the slider is held";
    ASSERT_TRUE(Stage.Driver.Click("QuickHideAccess"));
    // Longer than the 0.15 second slide out, so the card has collapsed by the checks below; until
    // then it still counts as visible.
    Stage.Driver.Advance(0.25);
    EXPECT_EQ(Stage.Host->Calls, (std::vector<std::string>{"live", "store"}));
    EXPECT_EQ(Stage.Host->Stored.fov, 96.0f);
    EXPECT_FALSE(Stage.Driver.IsShown("QuickAdjustGroup"));
    EXPECT_TRUE(Stage.Driver.IsShown("QuickModRow"));
}

TEST(QuickCard, ChoicesStoreAtOnceAndKeepWhatTheyDoNotName)
{
    FCardStage Stage;
    Stage.Host->Stored.crosshairStyle = 2;
    // Design 2 matches none of the three helper choices, so the card starts from a value it cannot
    // show as selected.
    Stage.Host->Stored.strafeHelperDesign = 2;
    // 40 lies above the slider's maximum of 20 and is left pending, so the weapon click has to
    // commit it before its own edit.
    Stage.Menu->OnQuickSliderChanged(EZvkQuickSetting::Sensitivity, 40.0f);
    ASSERT_TRUE(Stage.Driver.Click("QuickAdjustWeapon_1"));
    EXPECT_EQ(Stage.Host->Stored.sensitivity, 20.0f) << "a pending slider is stored first, held to its range";
    EXPECT_TRUE(Stage.Host->Stored.showGun);
    EXPECT_TRUE(Stage.Host->Stored.translucentGun);
    ASSERT_TRUE(Stage.Driver.Click("QuickAdjustWeapon_2"));
    EXPECT_FALSE(Stage.Host->Stored.showGun);
    EXPECT_FALSE(Stage.Host->Stored.translucentGun);

    ASSERT_TRUE(Stage.Driver.Click("QuickAdjustCrosshair_0"));
    EXPECT_FALSE(Stage.Host->Stored.showCrosshair);
    EXPECT_EQ(Stage.Host->Stored.crosshairStyle, 2) << "Off keeps the style";
    ASSERT_TRUE(Stage.Driver.Click("QuickAdjustCrosshair_1"));
    EXPECT_TRUE(Stage.Host->Stored.showCrosshair);
    EXPECT_EQ(Stage.Host->Stored.crosshairStyle, 0);

    ASSERT_TRUE(Stage.Driver.Click("QuickAdjustHelper_2"));
    EXPECT_EQ(Stage.Host->Stored.strafeHelperDesign, 6);
    ASSERT_TRUE(Stage.Driver.Click("QuickAdjustLanding_1"));
    EXPECT_TRUE(Stage.Host->Stored.landingCircle);
    EXPECT_FALSE(Stage.Host->Stored.landingOthers);
    const bool bGhost = Stage.Host->Stored.showGhost;
    ASSERT_TRUE(Stage.Driver.Click("QuickAdjustGhost"));
    EXPECT_EQ(Stage.Host->Stored.showGhost, !bGhost);
    EXPECT_EQ(Stage.Host->Stored.sensitivity, 20.0f) << "the slider's stored value survived every choice";
}

TEST(QuickCard, AnUnchangedSliderStoresNothingAndClosingTheMenuStoresAHeldOne)
{
    {
        FCardStage Stage;
        // Moving a slider to its stored value still previews, but the commit finds no difference
        // and skips the store.
        Stage.Menu->OnQuickSliderChanged(EZvkQuickSetting::Music, Stage.Host->Stored.musicVolume);
        Stage.Menu->CommitPendingSliders();
        EXPECT_EQ(Stage.Host->Calls, std::vector<std::string>{"live"});
        EXPECT_FALSE(Stage.Menu->HasPendingSliders());
    }
    // The host is declared outside the scope because the menu holds it weakly; it must outlive the
    // menu for the destructor's commit to reach it.
    auto Host = std::make_shared<FZvkQuickTestHost>();
    {
        auto Menu = SZvkQuickMenu::Make(Host);
        Menu->OnQuickSliderChanged(EZvkQuickSetting::Sound, 0.35f);
    }
    EXPECT_EQ(Host->Calls, (std::vector<std::string>{"live", "store"}));
    EXPECT_FLOAT_EQ(Host->Stored.volume, 0.35f);
}
