// The weapon position block on the Camera page of the running game: the
// scope combo, the override check, the axis rows and the reset button over
// the pending copy, and the positions in loadout.json after Apply.
#include "Game/Settings/Public/Tests/ZvkSettingsGameFixture.h"
#include "Game/Settings/Public/ZvkSettingsWindow.h"
#include "Platform/Ui/Controls/ZvkComboBox.h"

namespace
{
// Reaches the controls by tag and looks them up afresh in each helper call, so no widget pointer
// outlives a rebuild of the page.
class FZvkWeaponPositionControlsTest : public FZvkSettingsGameTest
{
protected:
    // A failed ASSERT returns from this helper alone: the test is marked failed, but its body
    // carries on.
    void OpenCamera()
    {
        Type("frontendpage camera");
        ASSERT_TRUE(Menu());
        ASSERT_TRUE(Find("WeaponPositionControls"));
    }
    // Option counts as the scopes do: 0 is all weapons, then the weapons in slot order, so 2 is
    // the machinegun, 3 the rocket launcher and 5 the grenade launcher. The row is looked for in
    // the combo's MenuContent and clicked through its delegate, without opening the menu.
    void ChooseScope(int32_t Option)
    {
        const auto Box = std::dynamic_pointer_cast<hv::ComboButton>(Find("WeaponPositionScope"));
        ASSERT_TRUE(Box);
        ASSERT_TRUE(Box->MenuContent);
        const std::string Tag = "WeaponPositionScope_" + std::to_string(Option);
        const auto Row = std::dynamic_pointer_cast<hv::Button>(ZvkFirstWidget(Box->MenuContent, [&](const hv::Widget& Each) { return Each.Tag == Tag; }));
        ASSERT_TRUE(Row) << Tag;
        Row->OnClicked.Execute();
        // One frame passes before the caller reads the rows under the new scope.
        Game->Step(1, 0.016f);
    }
    // -999 lies far outside the 20 units an offset is held to, so a missing spin box fails the
    // comparison instead of passing for a position.
    double Shown(int32_t Axis) const
    {
        const auto Box = std::dynamic_pointer_cast<hv::SpinBox>(FindIn("WeaponPositionAxis" + std::to_string(Axis), "RowValue"));
        return Box ? Box->Value.Get() : -999.0;
    }
    bool AxisEnabled(int32_t Axis) const { return Find("WeaponPositionAxis" + std::to_string(Axis))->IsEnabled(); }
    // The label tells which of the two resets a press would do. The fallback text matches neither,
    // so a button without a text block fails the check.
    std::string ResetLabel() const
    {
        const auto Button = Find("WeaponPositionReset");
        const auto Text = ZvkFirstWidget(Button, [](const hv::Widget& Each) { return dynamic_cast<const hv::TextBlock*>(&Each) != nullptr; });
        return Text ? static_cast<const hv::TextBlock&>(*Text).Text.Get() : "<no label>";
    }
};
}

TEST_F(FZvkWeaponPositionControlsTest, AllWeaponsThenAWeaponOfItsOwnReachLoadoutJsonThroughApply)
{
    OpenCamera();
    EXPECT_FALSE(IsShown("WeaponPositionOverrideRow"));
    EXPECT_EQ(ResetLabel(), "Reset all-weapons position");
    for (int32_t Axis = 0; Axis < 3; ++Axis)
    {
        EXPECT_TRUE(AxisEnabled(Axis));
        EXPECT_DOUBLE_EQ(Shown(Axis), 0.0);
    }

    // Scope 0 is still chosen, so both edits land in the all-weapons offset, which becomes (4.5,
    // 0, -2).
    SetValue("WeaponPositionAxis0", 4.5);
    SetValue("WeaponPositionAxis2", -2.0);
    EXPECT_TRUE(Menu()->IsSettingsDirty());

    // Machinegun without its own: the all-weapons values, read only.
    ChooseScope(2);
    EXPECT_TRUE(IsShown("WeaponPositionOverrideRow"));
    EXPECT_EQ(ResetLabel(), "Use all-weapons position");
    EXPECT_DOUBLE_EQ(Shown(0), 4.5);
    EXPECT_DOUBLE_EQ(Shown(2), -2.0);
    EXPECT_FALSE(AxisEnabled(0));
    // The edit is tried although the row is disabled: it must neither create an override nor leak
    // into the shared Y, which stays 0.
    SetValue("WeaponPositionAxis1", 9.0);
    EXPECT_TRUE(Pending().weaponPosition.Overrides.empty()) << "a weapon that follows the all-weapons position takes no edit";
    EXPECT_DOUBLE_EQ(Pending().weaponPosition.All.Y, 0.0);

    // Checking the box copies the shared offset, so the machinegun starts at (4.5, 0, -2) and the
    // Y edit below makes it (4.5, 3.5, -2).
    Check("WeaponPositionOverrideRow", true, "WeaponPositionOverride");
    EXPECT_TRUE(AxisEnabled(1));
    SetValue("WeaponPositionAxis1", 3.5);
    ASSERT_EQ(Pending().weaponPosition.Overrides.count("machinegun"), 1u);
    EXPECT_EQ(Pending().weaponPosition.Overrides.at("machinegun"), (FZvkWeaponOffset{4.5, 3.5, -2.0}));
    EXPECT_EQ(Pending().weaponPosition.All, (FZvkWeaponOffset{4.5, 0.0, -2.0}));

    Press("ApplyPreferences");
    EXPECT_EQ(TextOf("SettingsStatus"), "Settings applied.");
    const hv::FZvkJson Loadout = StoredJson("loadout.json");
    ASSERT_TRUE(Loadout.contains("weaponPosition")) << StoredFile("loadout.json");
    const hv::FZvkJson& Block = Loadout["weaponPosition"];
    EXPECT_DOUBLE_EQ(Block["all"].value("x", 0.0), 4.5);
    // The fallback is 1.0 here because the expected value is 0: with a fallback of 0 a missing key
    // would pass unnoticed.
    EXPECT_DOUBLE_EQ(Block["all"].value("y", 1.0), 0.0);
    EXPECT_DOUBLE_EQ(Block["all"].value("z", 0.0), -2.0);
    ASSERT_TRUE(Block["overrides"].contains("machinegun"));
    EXPECT_DOUBLE_EQ(Block["overrides"]["machinegun"].value("y", 0.0), 3.5);
    EXPECT_FALSE(Block["overrides"].contains("rocket"));
}

TEST_F(FZvkWeaponPositionControlsTest, TheResetButtonDropsAWeaponsOwnOrZeroesTheSharedOneKeepingTheRest)
{
    OpenCamera();
    // The reference stays on the pending copy, so the test can plant positions without the
    // controls and then see what each press changed.
    FZvkPreferences& P = Pending();
    P.weaponPosition.All = {2.0, 2.0, 2.0};
    P.weaponPosition.Overrides["rocket"] = {-1.0, -1.0, -1.0};
    P.weaponPosition.Overrides["bfg"] = {5.0, 5.0, 5.0};

    ChooseScope(3);
    EXPECT_DOUBLE_EQ(Shown(0), -1.0);
    Press("WeaponPositionReset");
    // Only the chosen weapon's entry goes; the BFG's stays as proof that the map is not cleared
    // whole.
    EXPECT_EQ(P.weaponPosition.Overrides.count("rocket"), 0u);
    EXPECT_EQ(P.weaponPosition.Overrides.count("bfg"), 1u);
    EXPECT_DOUBLE_EQ(Shown(0), 2.0) << "the rocket follows the all-weapons position again";
    EXPECT_FALSE(AxisEnabled(0));

    ChooseScope(0);
    Press("WeaponPositionReset");
    EXPECT_EQ(P.weaponPosition.All, (FZvkWeaponOffset{}));
    EXPECT_EQ(P.weaponPosition.Overrides.at("bfg"), (FZvkWeaponOffset{5.0, 5.0, 5.0}));

    // Hidden clears the fade too; Translucent sets both.
    Press("WeaponDisplay_1");
    EXPECT_TRUE(P.showGun && P.translucentGun);
    // The press before left both flags true, so this one has to clear both to pass.
    Press("WeaponDisplay_2");
    EXPECT_FALSE(P.showGun);
    EXPECT_FALSE(P.translucentGun);
}

// The chosen scope lives on the settings window rather than in the combo, which is why it outlasts
// the widgets of the page.
TEST_F(FZvkWeaponPositionControlsTest, TheScopeSurvivesRebuildingThePageAndTheSearchExplainsTheHiddenCheck)
{
    OpenCamera();
    ChooseScope(5);
    Menu()->SetPage(EZvkMenuPage::Audio);
    Game->Step(1, 0.016f);
    Menu()->SetPage(EZvkMenuPage::Camera);
    Game->Step(1, 0.016f);
    EXPECT_TRUE(IsShown("WeaponPositionOverrideRow"));
    EXPECT_EQ(FZvkSettingsWindow::Of(*Menu())->WeaponPositionScope, 5);

    // All weapons hides the override row, yet the registry must still find it by its label and say
    // how to bring it back.
    ChooseScope(0);
    const std::shared_ptr<FZvkSettingsWindow> Window = FZvkSettingsWindow::Of(*Menu());
    const FZvkSettingRowInfo* Row = Window->GetRegistry().Find("camera", "Customize this weapon");
    ASSERT_TRUE(Row);
    EXPECT_EQ(Window->HiddenRowNote(*Row), "Choose a weapon under Position for");
}
