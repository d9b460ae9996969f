/*
 * Assembles the preview section: the weapon picture, a combo box for the weapon it shows, and a
 * note. The picture's attributes are bound to the window's pending preferences and scope, so edits
 * made elsewhere on the page reach it without a call from here. The combo writes
 * WeaponPreviewChoice, which comes back through the shared Slot lambda to both the picture and the
 * combo.
 */
#include "Game/Settings/WeaponPage/ZvkWeaponPreviewSection.h"

#include "Game/Desktop/Public/ZvkWindowManager.h"
#include "Game/Kit/Public/ZvkUiMenus.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Game/MainMenu/Public/Slots/ZvkMainMenuHost.h"
#include "Game/MainMenu/Public/ZvkMainMenu.h"
#include "Game/Settings/Public/ZvkSettingsWindow.h"
#include "Game/Settings/Rows/ZvkSettingRowsLook.h"
#include "Game/Settings/WeaponPage/ZvkWeaponPositionModel.h"
#include "Game/Settings/WeaponPage/ZvkWeaponPositionPreview.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <algorithm>

float ZvkMenuDesktopAspect(const SZvkMainMenu& Menu)
{
    const auto Host = Menu.GetHost().lock();
    const auto Manager = Host ? Host->GetWindowManager() : nullptr;
    if (!Manager)
        return 16.0f / 9.0f;
    const FZvkDesktopPoint Size = Manager->GetDesktopSize();
    // A 1920 x 1080 desktop gives about 1.78. The height test avoids a division by zero.
    return Size.Y > 0.0 ? static_cast<float>(Size.X / Size.Y) : 16.0f / 9.0f;
}

std::shared_ptr<hv::Widget> ZvkBuildWeaponPreviewSection(FZvkSettingsWindow& Window)
{
    SZvkMainMenu& Menu = Window.GetMenu();
    std::weak_ptr<FZvkSettingsWindow> Weak = Window.weak_from_this();
    // Used by both the picture and the combo box, so the two agree on the weapon. Slot 2, the
    // preview widget's own default, stands in once the window is gone.
    auto Slot = [Weak] {
        const auto Live = Weak.lock();
        return Live ? ZvkWeaponPreviewSlot(Live->WeaponPositionScope, Live->WeaponPreviewChoice) : 2;
    };

    auto Preview = hv::MakeWidget<SZvkWeaponPositionPreview>();
    Preview->Tag = "WeaponPositionPreviewImage";
    Preview->Preferences = hv::Attribute<FZvkPreferences>::Bind([Weak] {
        const auto Live = Weak.lock();
        return Live ? ZvkWeaponPreviewPreferences(Live->Pending(), Live->WeaponPositionScope) : FZvkPreferences{};
    });
    Preview->WeaponSlot = hv::Attribute<int32_t>::Bind(Slot);
    Preview->ViewAspect = hv::Attribute<float>::Bind([Weak] {
        const auto Live = Weak.lock();
        return Live ? ZvkMenuDesktopAspect(Live->GetMenu()) : 16.0f / 9.0f;
    });
    Preview->CaptionFont = ZvkUiWidgetFont(12.0f, false);
    // 199.125 is 354 x 9 / 16, so a 16:9 view fills the box without bars.
    auto Picture = ZvkSettingsBox(Preview, 354.0f, 199.125f);
    Picture->Tag = "WeaponPositionPreview";

    auto Names = std::make_shared<std::vector<std::string>>();
    // Starts at 1 to leave out All weapons, so an index in this list is a slot, not a scope.
    for (int32_t Scope = 1; Scope < ZvkWeaponScopeCount; ++Scope)
        Names->push_back(ZvkWeaponScopeLabel(Scope));
    auto Choice = ZvkMakeComboBox("WeaponPreviewChoice", Names, hv::Attribute<int32_t>::Bind(Slot), [Weak](int32_t At) {
        // The highest slot is two below the scope count: 7 scopes give slots 0..5.
        if (const auto Live = Weak.lock())
            Live->WeaponPreviewChoice = std::clamp(At, 0, ZvkWeaponScopeCount - 2);
    });
    auto ChoiceBox = ZvkSettingsBox(Choice);
    ChoiceBox->Tag = "WeaponPreviewChoiceRow";
    // With a single weapon chosen the scope decides the slot and this choice is ignored, so the
    // box is disabled but still shows that weapon.
    ChoiceBox->EnabledAttr = hv::Attribute<bool>::Bind([Weak] {
        const auto Live = Weak.lock();
        return Live && Live->WeaponPositionScope == 0;
    });

    auto Note = ZvkSettingsText(std::string("First-person view. Drag a slider or type a value. Apply saves; Discard restores."),
                                Menu.GetFont(13.0f, false, false), ZvkSettingsPalette("Muted"));
    Note->bAutoWrapText = true;

    auto Section = hv::MakeWidget<hv::VerticalBox>();
    Section->AddSlot(Picture);
    Section->AddSlot(ChoiceBox).Pad({0.0f, 6.0f, 0.0f, 0.0f});
    Section->AddSlot(Note).Pad({0.0f, 6.0f, 0.0f, 0.0f});
    return Section;
}
