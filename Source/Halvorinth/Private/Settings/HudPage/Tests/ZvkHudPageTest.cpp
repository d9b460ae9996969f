// The Race HUD page in the running game: its rows edit the pending copy and
// reach preferences.json and loadout.json only through Apply; the Hold Tab
// row writes ui.json at once and no pending action touches it.
#include "Game/Kit/Public/ZvkUiSlider.h"
#include "Game/Profile/Public/UiSettings/ZvkUiSettings.h"
#include "Game/Settings/Public/Tests/ZvkSettingsGameFixture.h"
#include "Game/Settings/Public/ZvkSettingsWindow.h"
#include "Platform/Ui/Controls/ZvkComboBox.h"

namespace
{
class FZvkHudPageTest : public FZvkSettingsGameTest
{
protected:
    void OpenHud()
    {
        Type("frontendpage hud-speedo");
        ASSERT_TRUE(Menu());
        ASSERT_TRUE(Find("MenuHudSpeedo"));
        EXPECT_EQ(TextOf("SettingsTitle"), "Race HUD");
    }
    // Clicks an option of the combo's list, as the mouse would.
    void ChooseFont(const std::string& Combo, int32_t Option)
    {
        const auto Box = std::dynamic_pointer_cast<hv::ComboButton>(Find(Combo));
        ASSERT_TRUE(Box) << Combo;
        const std::shared_ptr<hv::Widget> List = Box->MenuContent;
        ASSERT_TRUE(List) << Combo;
        // Options are tagged with the combo's name and their index, so option 4 of
        // SpeedometerFontCombo is SpeedometerFontCombo_4. The row is looked up in the combo's own
        // MenuContent, without opening the list first.
        const std::string Tag = Combo + "_" + std::to_string(Option);
        const auto Row = std::dynamic_pointer_cast<hv::Button>(ZvkFirstWidget(List, [&](const hv::Widget& Each) { return Each.Tag == Tag; }));
        ASSERT_TRUE(Row) << Tag;
        Row->OnClicked.Execute();
        Game->Step(1, 0.016f);
    }
    // Calls the slider's change handler with the raw value, so a figure beyond the row's range,
    // such as 400, reaches the code that has to hold it in. One step of the game follows, as after
    // a click.
    void Drag(const std::string& Row, float Value)
    {
        const auto Slider = std::dynamic_pointer_cast<SZvkSlider>(FindIn(Row, "RowSlider"));
        ASSERT_TRUE(Slider) << Row;
        Slider->OnValueChanged.Execute(Value);
        Game->Step(1, 0.016f);
    }
};
}

TEST_F(FZvkHudPageTest, EveryRowReachesItsFileThroughApplyOnly)
{
    OpenHud();
    // A copy, not a reference: it keeps the profile as it stood, to compare with before Apply.
    const FZvkPreferences Saved = FZvkLocalProfile::Get().GetPreferences();
    ASSERT_EQ(Saved.speedometerLayout, 0);
    ASSERT_EQ(Saved.timerFont, 10);

    // Every value picked below differs from the default, so a row that fails to reach its file
    // shows up. Jump speeds is switched on before its colour is pressed, because the colour row is
    // collapsed while the switch is off.
    Press("SpeedometerLayout_2");
    EXPECT_EQ(TextOf("SpeedometerLayoutPlace"), "bottom right");
    ChooseFont("SpeedometerFontCombo", 4);
    ChooseFont("TimerFontCombo", 0);
    SetValue("SpeedometerSize", 135.0);
    SetValue("TimerSize", 60.0);
    SetValue("CrosshairSize", 170.0);
    Press("SpeedometerColourChoice_1");
    Check("StartSpeed", true);
    Check("JumpSpeeds", true);
    Press("JumpSpeedsColourChoice_1");
    Press("CrosshairStyleChoice_2");
    Press("CrosshairPlacementChoice_1");
    Check("MovementKeys", false);
    EXPECT_TRUE(Menu()->IsSettingsDirty());
    EXPECT_EQ(FZvkLocalProfile::Get().GetPreferences(), Saved) << "nothing reaches the profile before Apply";

    Press("ApplyPreferences");
    EXPECT_EQ(TextOf("SettingsStatus"), "Settings applied.");
    EXPECT_FALSE(Menu()->IsSettingsDirty());

    const hv::FZvkJson Prefs = StoredJson("preferences.json");
    ASSERT_TRUE(Prefs.is_object()) << StoredFile("preferences.json");
    // The fallback given to each value() call is never the expected value, so an absent key fails
    // too. The layout and the movement keys are looked for in preferences.json, the other edits in
    // loadout.json.
    EXPECT_EQ(Prefs.value("speedometerLayout", -1), 2);
    EXPECT_EQ(Prefs.value("movementKeys", true), false);
    const hv::FZvkJson Loadout = StoredJson("loadout.json");
    ASSERT_TRUE(Loadout.is_object()) << StoredFile("loadout.json");
    // Keys as the loadout file writes them: choices by name, sizes as numbers.
    EXPECT_EQ(Loadout.value("speedometerFont", -1), 4);
    EXPECT_EQ(Loadout.value("timerFont", -1), 0);
    EXPECT_EQ(Loadout.value("speedometerSize", -1), 135);
    EXPECT_EQ(Loadout.value("timerSize", -1), 60);
    EXPECT_FLOAT_EQ(Loadout.value("crosshairSize", -1.0f), 170.0f);
    // Index 1 of either colour is written as white, style 2 as line and placement 1 as dynamic.
    EXPECT_EQ(Loadout.value("speedometerColour", ""), "white");
    EXPECT_EQ(Loadout.value("jumpSpeedsColour", ""), "white");
    EXPECT_EQ(Loadout.value("startSpeed", false), true);
    EXPECT_EQ(Loadout.value("jumpSpeeds", false), true);
    EXPECT_EQ(Loadout.value("crosshairStyle", ""), "line");
    EXPECT_EQ(Loadout.value("crosshairPlacement", ""), "dynamic");
}

TEST_F(FZvkHudPageTest, SizesAreHeldToTheirRowsRangeAndStep)
{
    OpenHud();
    struct FCase
    {
        const char* Row;
        float Dragged;
        double Expected;
    };
    // 50..180 by 5 for the texts, 50..250 by 10 for the crosshair.
    const FCase Cases[] = {
        {"SpeedometerSize", 400.0f, 180.0}, {"SpeedometerSize", 10.0f, 50.0}, {"SpeedometerSize", 97.0f, 95.0},
        {"TimerSize", 181.0f, 180.0},       {"TimerSize", -5.0f, 50.0},       {"TimerSize", 103.0f, 105.0},
        {"CrosshairSize", 400.0f, 250.0},   {"CrosshairSize", 20.0f, 50.0},   {"CrosshairSize", 124.0f, 120.0},
    };
    for (const FCase& Case : Cases)
    {
        // A value outside the range goes to its nearer end, one inside to the nearest step: 97
        // lies 2 from 95 and 3 from 100, so it gives 95, while 103 gives 105. Consecutive results
        // for a row differ, so an ignored drag cannot pass on the value left by the one before.
        Drag(Case.Row, Case.Dragged);
        const FZvkPreferences& P = Pending();
        const std::string Row = Case.Row;
        const double Stored = Row == "SpeedometerSize" ? P.speedometerSize : Row == "TimerSize" ? P.timerSize : P.crosshairSize;
        EXPECT_DOUBLE_EQ(Stored, Case.Expected) << Case.Row << " dragged to " << Case.Dragged;
    }
}

TEST_F(FZvkHudPageTest, DependentRowsFollowTheirSwitchAndTheSearchSaysWhy)
{
    OpenHud();
    FZvkPreferences& P = Pending();
    struct FCase
    {
        bool bJumpSpeeds;
        bool bCrosshair;
    };
    // The last case leaves both switches off, which the search below depends on.
    for (const FCase Case : {FCase{false, true}, FCase{true, false}, FCase{true, true}, FCase{false, false}})
    {
        P.jumpSpeeds = Case.bJumpSpeeds;
        P.showCrosshair = Case.bCrosshair;
        EXPECT_EQ(IsShown("Jump speeds colour"), Case.bJumpSpeeds);
        EXPECT_EQ(IsShown("Crosshair style"), Case.bCrosshair);
        // The size row is independent of the Crosshair switch, unlike the style row.
        EXPECT_TRUE(IsShown("Crosshair size"));
    }

    // Off: the colour row is collapsed, and a search still lists it with the reason.
    const std::shared_ptr<FZvkSettingsWindow> Window = FZvkSettingsWindow::Of(*Menu());
    Window->SetSearchQuery("green");
    // A reference to the window's own results, and Colour points into it, so the query must stay
    // as it is until the last use of Colour.
    const std::vector<FZvkSettingRowInfo>& Hits = Window->GetSearchResults();
    // The label has no "green" in it, so the hit comes from something else the search knows of the
    // row.
    const auto Colour = std::find_if(Hits.begin(), Hits.end(), [](const FZvkSettingRowInfo& Hit) { return Hit.Label == "Jump speeds colour"; });
    ASSERT_NE(Colour, Hits.end());
    EXPECT_EQ(Colour->PageId, "hud-speedo");
    EXPECT_EQ(Window->HiddenRowNote(*Colour), "Shown when Jump speeds is on");
    P.showCrosshair = false;
    // This row is taken from the registry by page and label, so its note is checked without any
    // search hit.
    EXPECT_EQ(Window->HiddenRowNote(*Window->GetRegistry().Find("hud-speedo", "Crosshair style")), "Shown when Crosshair is on");
}

TEST_F(FZvkHudPageTest, HoldTabIsSavedAtOnceAndNoPendingActionTouchesIt)
{
    OpenHud();
    // Hold Tab has to start on, or switching it off would change nothing and the checks after it
    // would prove nothing.
    ASSERT_TRUE(FZvkUiSettings::Get().Current().bScoreboardHold);

    Check("BoardHoldTabRow", false, "BoardHoldTabCheck");
    EXPECT_FALSE(FZvkUiSettings::Get().Current().bScoreboardHold);
    EXPECT_FALSE(Menu()->IsSettingsDirty()) << "ui.json rows leave the pending copy alone";
    const hv::FZvkJson Ui = StoredJson("ui.json");
    ASSERT_TRUE(Ui.is_object()) << StoredFile("ui.json");
    EXPECT_EQ(Ui.value("scoreboardHold", true), false);

    // Restore default HUD puts back every pending field and leaves Hold Tab.
    FZvkPreferences& P = Pending();
    // Each field of the page is set away from the default checked below, so a field that the
    // restore misses is caught. P stays a reference to the pending copy, and the checks read
    // through it what the press wrote.
    P.speedometerLayout = 1;
    P.speedometerSize = 70;
    P.speedometerFont = 3;
    P.speedometerColour = 1;
    P.startSpeed = true;
    P.jumpSpeeds = true;
    P.jumpSpeedsColour = 1;
    P.timerFont = 2;
    P.timerSize = 170;
    P.showCrosshair = false;
    P.crosshairStyle = 2;
    P.crosshairSize = 240.0f;
    P.crosshairPlacement = 1;
    P.movementKeys = false;
    P.fov = 120.0f;
    P.strafeHelperDesign = 6;
    Press("HudDefaults");
    // The fields of the page are the defaults; the fov and helper of other pages stay.
    EXPECT_EQ(P.speedometerLayout, 0);
    EXPECT_EQ(P.speedometerSize, 100);
    EXPECT_EQ(P.speedometerFont, 10);
    EXPECT_EQ(P.speedometerColour, 0);
    EXPECT_FALSE(P.startSpeed);
    EXPECT_FALSE(P.jumpSpeeds);
    EXPECT_EQ(P.jumpSpeedsColour, 0);
    EXPECT_EQ(P.timerFont, 10);
    EXPECT_EQ(P.timerSize, 100);
    EXPECT_TRUE(P.showCrosshair);
    EXPECT_EQ(P.crosshairStyle, 0);
    EXPECT_FLOAT_EQ(P.crosshairSize, 100.0f);
    EXPECT_EQ(P.crosshairPlacement, 0);
    EXPECT_TRUE(P.movementKeys);
    EXPECT_FLOAT_EQ(P.fov, 120.0f);
    EXPECT_EQ(P.strafeHelperDesign, 6);
    // Restoring only edits the pending copy: nothing is applied, so unsaved changes remain.
    EXPECT_TRUE(Menu()->IsSettingsDirty());
    // Hold Tab was on when the test began, so finding it still off shows that the restore did not
    // reach it.
    EXPECT_FALSE(FZvkUiSettings::Get().Current().bScoreboardHold);

    Press("DiscardPreferences");
    EXPECT_FALSE(Menu()->IsSettingsDirty());
    EXPECT_FALSE(FZvkUiSettings::Get().Current().bScoreboardHold) << "Discard leaves ui.json alone";
}
