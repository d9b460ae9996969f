// The pages' frames until the pages themselves are built: their title alone.
#include "Game/Desktop/Public/ZvkWindowManager.h"
#include "Game/CoursePicker/Public/Slots/ZvkLocalPage.h"
#include "Game/RecordBook/Public/Slots/ZvkDemoBrowserPage.h"
#include "Game/Kit/Public/ZvkUiButtons.h"
#include "Game/Kit/Public/Slots/ZvkUiImages.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Game/MainMenu/Public/ZvkMainMenu.h"
#include "Game/MainMenu/Public/ZvkMenuThemeColors.h"
#include "Game/MainMenu/Servers/ZvkServersPage.h"
#include "Game/Profile/Public/ZvkUiColorMath.h"
#include "Game/Settings/Public/Slots/ZvkSettingsWindow.h"
#include "Platform/Ui/Controls/ZvkTextBlock.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

namespace
{
constexpr float PagePadding = 24.0f;

// The page table has no title for pages with a window of their own, so theirs comes from the
// window row.
std::string TitleOf(EZvkMenuPage Page)
{
    if (ZvkIsSettingsPage(Page))
        return ZvkMenuPageTitle(ZvkMenuPageId(Page));
    return ZvkMenuWindowSpecOf(ZvkMenuPageSlot(Page)).Title;
}
}

// Tries the built pages first. What has no builder here, or whose builder returned null, ends in
// the frame with just a title.
std::shared_ptr<hv::Widget> SZvkMainMenu::BuildMenuPage(EZvkMenuPage Page)
{
    if (ZvkIsSettingsPage(Page))
        return ZvkBuildSettingsWindow(*this, Page);
    if (Page == EZvkMenuPage::Servers)
    {
        // The page keeps these callbacks, and a strong pointer in them would let the page hold the
        // menu alive. shared_from_this also means the menu must already be owned by a shared_ptr.
        const std::weak_ptr<SZvkMainMenu> Weak = std::static_pointer_cast<SZvkMainMenu>(shared_from_this());
        const std::string WindowId = ZvkMenuWindowSpecOf(ZvkMenuPageSlot(Page)).WindowId;
        auto Servers = SZvkServersPage::Make({Host,
                                              [Weak] {
                                                  // A menu that is gone counts as having no unsaved
                                                  // settings.
                                                  const auto Menu = Weak.lock();
                                                  return Menu && Menu->IsSettingsDirty();
                                              },
                                              JoinAddress, JoinPort, [Weak, WindowId] {
                                                  // Menu and window manager may each be gone by the
                                                  // time this is asked. 1480 is the width the Find
                                                  // servers window has in its table row.
                                                  const auto Menu = Weak.lock();
                                                  const auto Manager = Menu ? Menu->WindowManager.lock() : nullptr;
                                                  return Manager ? static_cast<float>(Manager->GetWindowSize(WindowId).X) : 1480.0f;
                                              }});
        // The status texts belong to this servers page but sit in panels of the menu, so both
        // panels must exist before the page is built, and each build hands them new texts.
        ServerStatusPanels[0]->SetContent(Servers->MakeStatusText(false));
        ServerStatusPanels[1]->SetContent(Servers->MakeStatusText(true));
        return Servers;
    }
    // Null from the maker is allowed and falls through to the title frame below.
    if (Page == EZvkMenuPage::Local)
        if (std::shared_ptr<hv::Widget> Made = ZvkMakeLocalPage(std::static_pointer_cast<SZvkMainMenu>(shared_from_this()), Host))
            return Made;
    if (Page == EZvkMenuPage::Demos)
        if (std::shared_ptr<hv::Widget> Made = ZvkMakeDemoBrowserPage(std::static_pointer_cast<SZvkMainMenu>(shared_from_this()), Host))
            return Made;
    auto Title = ZvkMakeText(TitleOf(Page), 20.0f, true, "MenuText");
    Title->Tag = "MenuPageTitle";
    auto Column = hv::MakeWidget<hv::VerticalBox>();
    // The id makes the tag unique per page, for instance "MenuPage_demos".
    Column->Tag = "MenuPage_" + ZvkMenuPageId(Page);
    Column->AddSlot(Title);
    auto Framed = hv::MakeWidget<hv::SizeBox>(Column);
    Framed->Padding = hv::UiMargin(PagePadding);
    return Framed;
}
