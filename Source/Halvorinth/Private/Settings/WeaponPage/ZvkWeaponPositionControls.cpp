/*
 * Builds the block of widgets that edits how the held weapon is drawn and where it sits, working
 * on the window's pending preferences. The combo box sets WeaponPositionScope on the window, and
 * the check box, the three sliders and the reset button read that scope to decide whose offset
 * they show and change. Their changes go through the weapon position model, and the window is
 * marked dirty afterwards. The callbacks read the window's state anew when they run, so a new
 * scope shows up without rebuilding the block.
 */
#include "Game/Settings/WeaponPage/ZvkWeaponPositionControls.h"

#include "Game/Kit/Public/ZvkUiButtons.h"
#include "Game/Kit/Public/ZvkUiFormControls.h"
#include "Game/Kit/Public/ZvkUiMenus.h"
#include "Game/MainMenu/Public/ZvkMainMenu.h"
#include "Game/Settings/Public/ZvkSettingsPageLayout.h"
#include "Game/Settings/Public/ZvkSettingsWindow.h"
#include "Game/Settings/Rows/ZvkSettingRowsLook.h"
#include "Game/Settings/WeaponPage/ZvkWeaponPositionModel.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <algorithm>
#include <array>

namespace
{
// Fills just these two fields and leaves the rest of the row arguments at their defaults, so a
// caller can still add to the result, as the override row does with AddChoice.
FZvkSettingRowArgs Args(std::string Command, std::string Keywords)
{
    FZvkSettingRowArgs Row;
    Row.Command = std::move(Command);
    Row.Keywords = std::move(Keywords);
    return Row;
}

struct FAxisRow
{
    const char* Title;
    const char* Hint;
};
// The position in this table is the axis number that ZvkSetWeaponPositionAxis takes: 0 is X, 1 is
// Y, 2 is Z. Reordering the rows would put the wrong title on a slider.
constexpr std::array<FAxisRow, 3> AxisRows = {{
    {"Forward / back (X)", "Positive moves forward; negative brings it closer."},
    {"Left / right (Y)", "Positive moves right; negative moves left."},
    {"Up / down (Z)", "Positive moves up; negative moves down."},
}};
}

std::shared_ptr<hv::Widget> ZvkBuildWeaponPositionControls(FZvkSettingsWindow& Window)
{
    SZvkMainMenu& Menu = Window.GetMenu();
    // The lambdas below outlive this call, so they hold the window weakly: they don't keep it
    // alive, and once it is gone they fall back to a neutral value or do nothing. The window must
    // already be owned by a shared_ptr here, or each lock would fail.
    std::weak_ptr<FZvkSettingsWindow> Weak = Window.weak_from_this();
    // Reads of the window's state while it lives.
    auto Scope = [Weak] {
        const auto Live = Weak.lock();
        return Live ? Live->WeaponPositionScope : 0;
    };
    // False for scope 0 as well, since the all-weapons offset is not an override. Code that should
    // also allow All weapons has to test the scope separately.
    auto Customised = [Weak] {
        const auto Live = Weak.lock();
        return Live && ZvkIsWeaponScopeCustomised(Live->Pending().weaponPosition, Live->WeaponPositionScope);
    };

    auto Block = hv::MakeWidget<hv::VerticalBox>();
    Block->Tag = "WeaponPositionControls";
    Block->AddSlot(Window.BuildSettingsGroup("Weapon position"));

    auto Display = Window.BuildSegmentChoiceRow(
        "WeaponDisplay", {"Solid", "Translucent", "Hidden"},
        [Weak]() -> int32_t {
            const auto Live = Weak.lock();
            if (!Live)
                return -1;
            const FZvkPreferences& P = Live->Pending();
            // Hidden wins over translucent: with showGun false the answer is 2, whatever
            // translucentGun holds.
            return !P.showGun ? 2 : P.translucentGun ? 1 : 0;
        },
        [Weak](int32_t At) {
            if (const auto Live = Weak.lock())
            {
                // One choice sets both flags: 0 gives shown and solid, 1 shown and translucent, 2
                // hidden with translucentGun cleared. Going from Hidden back to Solid therefore
                // leaves no stale translucency.
                Live->Pending().showGun = At != 2;
                Live->Pending().translucentGun = At == 1;
            }
        });
    Block->AddSlot(ZvkTaggedBox(
        "ShowGun",
        Window.BuildSettingRow("Weapon display", "Translucent fades the first-person model. Hidden also hides your third-person weapon.",
                               Display, Args("showgun", "gun viewmodel opacity visibility transparent"))));

    {
        auto Labels = std::make_shared<std::vector<std::string>>();
        // Labels are added in scope order, so the combo's index is the scope itself and needs no
        // conversion in either direction.
        for (int32_t At = 0; At < ZvkWeaponScopeCount; ++At)
            Labels->push_back(ZvkWeaponScopeLabel(At));
        auto Combo = ZvkMakeComboBox("WeaponPositionScope", Labels, ZvkBound(Scope), [Weak](int32_t At) {
            // The clamp keeps the scope within 0..6, so an index of -1 selects All weapons.
            if (const auto Live = Weak.lock())
                Live->WeaponPositionScope = std::clamp(At, 0, ZvkWeaponScopeCount - 1);
        });
        auto Box = ZvkSettingsBox(ZvkWrapDpiScaled(Combo), 333.33f, -1.0f);
        Box->Tag = "RowCombo";
        Block->AddSlot(
            ZvkTaggedBox("WeaponPositionScopeRow",
                         Window.BuildSettingRow("Position for", "All weapons is the default. Individual overrides keep their own position.",
                                                ZvkRightAligned(Box), Args("", "gun viewmodel weapon placement offset XYZ"))));
    }

    {
        auto Check = ZvkMakeCheckBox(
            "WeaponPositionOverride", ZvkBound(Customised),
            [Weak](bool bOn) {
                const auto Live = Weak.lock();
                // The model refuses scope 0 by returning false, and then nothing is marked dirty.
                if (Live && ZvkSetWeaponOverride(Live->Pending().weaponPosition, Live->WeaponPositionScope, bOn))
                    Live->MarkDirty();
            },
            ZvkBound([Customised] { return std::string(Customised() ? "On" : "Off"); }), 15.0f, 8.0f);
        // An override exists only for a single weapon, so under All weapons the box is disabled,
        // and the same test collapses its row further down.
        Check->EnabledAttr = ZvkBound([Scope] { return Scope() >= 1; });
        FZvkSettingRowArgs Row = Args("", "gun viewmodel inherit individual");
        Row.AddChoice([Scope] { return Scope() >= 1; }, "Choose a weapon under Position for", "Position for");
        auto OverrideRow =
            ZvkTaggedBox("WeaponPositionOverrideRow", Window.BuildSettingRow("Customize this weapon", "Off uses the all-weapons position.",
                                                                             ZvkRightAligned(ZvkWrapDpiScaled(Check)), std::move(Row)));
        OverrideRow->VisibilityAttr = ZvkBound([Scope] { return Scope() >= 1 ? hv::Visibility::Visible : hv::Visibility::Collapsed; });
        Block->AddSlot(OverrideRow);
    }

    for (int32_t Axis = 0; Axis < 3; ++Axis)
    {
        // The -20..20 range repeats the clamp in ZvkSetWeaponPositionAxis. Widen both together, or
        // a value beyond 20 set here would be stored as 20.
        auto Slider = Window.MakeSliderRow(
            -20.0, 20.0, 0.5,
            [Weak, Axis] {
                const auto Live = Weak.lock();
                if (!Live)
                    return 0.0;
                const hv::Vector3 At = ZvkScopedWeaponPosition(Live->Pending().weaponPosition, Live->WeaponPositionScope);
                return Axis == 0 ? At.X : Axis == 1 ? At.Y : At.Z;
            },
            [Weak, Axis](double Value) {
                const auto Live = Weak.lock();
                // The setter returns false for a value that is not finite or a weapon without its
                // own offset, so a refused edit does not mark the window dirty.
                if (Live && ZvkSetWeaponPositionAxis(Live->Pending().weaponPosition, Live->WeaponPositionScope, Axis, Value))
                    Live->MarkDirty();
            },
            1.0f, "", false);
        const FAxisRow& Text = AxisRows[static_cast<size_t>(Axis)];
        auto Row =
            ZvkTaggedBox("WeaponPositionAxis" + std::to_string(Axis),
                         Window.BuildSettingRow(Text.Title, Text.Hint, Slider, Args("", "gun weapon viewmodel position offset XYZ")));
        // Mirrors the setter's own condition. With scope 3 and no override the row is disabled;
        // once the box above is checked, Customised() turns true and it can be edited.
        Row->EnabledAttr = ZvkBound([Scope, Customised] { return Scope() == 0 || Customised(); });
        Block->AddSlot(Row);
    }

    auto Bottom = hv::MakeWidget<hv::HorizontalBox>();
    auto Reset = ZvkMakeTextButton(
        "WeaponPositionReset",
        ZvkBound([Scope] { return std::string(Scope() == 0 ? "Reset all-weapons position" : "Use all-weapons position"); }),
        [Weak] {
            if (const auto Live = Weak.lock())
            {
                // The reset reports no result, so the window is marked dirty even if there was
                // nothing to reset.
                ZvkResetWeaponPosition(Live->Pending().weaponPosition, Live->WeaponPositionScope);
                Live->MarkDirty();
            }
        },
        2);
    Bottom->AddSlot(ZvkWrapDpiScaled(Reset)).Align(hv::HAlign::Left, hv::VAlign::Center);
    auto Note = ZvkSettingsText(std::string("Visual only. Aim and projectile paths stay the same."), Menu.GetFont(13.0f, false, false),
                                ZvkSettingsPalette("Muted"));
    Note->bAutoWrapText = true;
    Bottom->AddSlot(Note).Fill().Align(hv::HAlign::Fill, hv::VAlign::Center).Pad({12.0f, 0.0f, 12.0f, 0.0f});
    Block->AddSlot(Bottom).Pad({8.0f, 8.0f, 8.0f, 8.0f});
    return Block;
}
