/*
 * Makes the hint line at the foot of a menu window, telling what Escape will do there or showing
 * the settings status. BuildMenuHint binds text and colour to MenuHintText and MenuHintColor, so
 * the line follows page, race and settings state without being rebuilt. The wording must stay in
 * step with OnKeyDown, which carries out what it promises.
 */
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Game/MainMenu/Public/ZvkMainMenu.h"
#include "Game/Profile/Public/ZvkUiColorMath.h"
#include "Platform/Ui/Controls/ZvkTextBlock.h"

namespace
{
bool IsCoursePage(EZvkMenuPage Page)
{
    return Page == EZvkMenuPage::Local || Page == EZvkMenuPage::Servers || Page == EZvkMenuPage::Demos;
}
}

std::string SZvkMainMenu::MenuHintText(int32_t Slot) const
{
    // Guards the SlotPage index below.
    if (Slot < 0 || Slot >= ZvkMenuSlotCount)
        return {};
    const bool bOverRace = bOpenedOverRace && IsInRace();
    // The Play window holds no other page: its slot's page is never read.
    const EZvkMenuPage Page = Slot == 0 ? EZvkMenuPage::Play : SlotPage[static_cast<size_t>(Slot)];
    // Tested before the status text, so settings pages keep their Escape hint even while changes
    // are pending.
    if (Slot != 0 && ZvkIsSettingsPage(Page))
        return bOverRace ? "Esc Back to race" : "Esc Back to Play";
    // Status belongs to the window of the current page; other open windows go on showing their
    // Escape hint.
    if (Slot == ZvkMenuPageSlot(CurrentPage))
    {
        if (!Pending.SettingsStatusText.empty())
            return Pending.SettingsStatusText;
        if (Pending.bSettingsDirty)
            return "Changes are ready to apply";
    }
    if (bOverRace)
        return "Esc Back to race";
    // The map window goes back to whichever window opened it, so BackItemText supplies the words,
    // such as "Esc Back to desktop".
    if (Page == EZvkMenuPage::Local)
        return "Esc " + BackItemText(Slot);
    if (Page != EZvkMenuPage::Play)
        return "Esc Back to Play";
    return IsOnline() ? "Esc Back to the server" : "Esc Close";
}

hv::LinearColor SZvkMainMenu::MenuHintColor(int32_t Slot) const
{
    const EZvkMenuPage Page = Slot == 0 ? EZvkMenuPage::Play : GetSlotPage(Slot);
    // The error colour needs an error status, the current slot, and Play or a course page. The
    // bytes are sRGB, so each is scaled to 0..1 and made linear.
    if (Pending.bSettingsStatusIsError && Slot == ZvkMenuPageSlot(CurrentPage) && (Slot == 0 || IsCoursePage(Page)))
        return {ZvkUiSrgbToLinear(0xF1 / 255.0f), ZvkUiSrgbToLinear(0x9E / 255.0f), ZvkUiSrgbToLinear(0x9D / 255.0f), 1.0f};
    return FZvkUiStyle::GetColor("StatusText");
}

std::shared_ptr<hv::Widget> SZvkMainMenu::BuildMenuHint(int32_t Slot)
{
    const std::weak_ptr<SZvkMainMenu> Weak = std::static_pointer_cast<SZvkMainMenu>(shared_from_this());
    auto Hint = ZvkMakeText(hv::Attribute<std::string>::Bind([Weak, Slot] {
                                const std::shared_ptr<SZvkMainMenu> Menu = Weak.lock();
                                return Menu ? Menu->MenuHintText(Slot) : std::string();
                            }),
                            13.0f, false, "StatusText");
    ZvkBindTextColor(*Hint, [Weak, Slot] {
        const std::shared_ptr<SZvkMainMenu> Menu = Weak.lock();
        return Menu ? Menu->MenuHintColor(Slot) : FZvkUiStyle::GetColor("StatusText");
    });
    Hint->Tag = "MenuHint";
    Hint->bAutoWrapText = true;
    return Hint;
}
