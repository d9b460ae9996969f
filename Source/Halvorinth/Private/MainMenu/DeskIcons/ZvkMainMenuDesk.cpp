// The desk's icon column and its Quit icon, as the menu places them.
#include "Game/Desktop/Public/ZvkWindowManager.h"
#include "Game/MainMenu/Public/ZvkDeskIcons.h"
#include "Game/MainMenu/Public/ZvkMainMenu.h"

std::shared_ptr<hv::Widget> SZvkMainMenu::BuildDesktopIcons()
{
    const std::weak_ptr<SZvkMainMenu> Weak = std::static_pointer_cast<SZvkMainMenu>(shared_from_this());
    const std::shared_ptr<IZvkMainMenuHost> Live = PinHost();
    SZvkDeskIcons::FArguments Icons;
    Icons.OnOnlineRace = FZvkClick(OnMenuPage(EZvkMenuPage::Servers));
    Icons.OnLocalRace = FZvkClick([Weak] {
        if (const std::shared_ptr<SZvkMainMenu> Menu = Weak.lock())
        {
            Menu->SetPage(EZvkMenuPage::Local);
            // Closing the Maps window this opened focuses the topmost window.
            Menu->MapWindowReturnId.clear();
        }
    });
    Icons.OnPlayer = FZvkClick(OnMenuPage(EZvkMenuPage::Character));
    Icons.OnRecordBook = FZvkClick([Weak] {
        if (const std::shared_ptr<SZvkMainMenu> Menu = Weak.lock())
            if (Menu->PlaySources.OpenRecordBook && Menu->PinHost())
                Menu->PlaySources.OpenRecordBook();
    });
    Icons.OnSettings = FZvkClick([Weak] {
        if (const std::shared_ptr<SZvkMainMenu> Menu = Weak.lock())
            Menu->SetPage(Menu->LastSettingsPage);
    });
    // The column is built before the menu bar takes the manager in.
    Icons.WindowManager = Live ? Live->GetWindowManager() : nullptr;
    Icons.IconStyle = Styles->Bare;
    auto Column = SZvkDeskIcons::Make(std::move(Icons));
    Column->Tag = "DeskIcons";
    return Column;
}

std::shared_ptr<hv::Widget> SZvkMainMenu::BuildShortcutBadge(std::string Tag, std::string Label, std::string Icon, std::function<void()> Action)
{
    return SZvkDeskIcon::Make({std::move(Tag), std::move(Label), std::move(Icon), FZvkClick(std::move(Action)), false, Styles->Bare});
}
