/*
 * Builds the demos page of the main menu by filling the browser's sources with callbacks and
 * handing them to SZvkDemoBrowser::Make. The callbacks that need the host hold it weakly and lock
 * it on each call, so the page does not keep the host alive. The list model comes from ListOf with
 * the menu as owner, so filters and selection carry over when the page is built again.
 */
#include "Game/RecordBook/Public/Slots/ZvkDemoBrowserPage.h"

#include "Game/Demos/Public/ZvkDemoDamaged.h"
#include "Game/MainMenu/Public/Slots/ZvkMainMenuHost.h"
#include "Game/MainMenu/Public/ZvkMainMenu.h"
#include "Game/MainMenu/Public/ZvkMenuCourses.h"
#include "Game/RecordBook/DemoBrowser/ZvkDemoBrowser.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

std::shared_ptr<hv::Widget> ZvkMakeDemoBrowserPage(std::weak_ptr<SZvkMainMenu> WeakMenu, std::weak_ptr<IZvkMainMenuHost> WeakHost)
{
    const std::shared_ptr<SZvkMainMenu> Menu = WeakMenu.lock();
    if (!Menu)
        return nullptr;
    // The display name callback below shares ownership of this object, so it lives as long as that
    // callback does. Once the host is gone its hooks answer with no pawn and not in a race.
    auto Courses = std::make_shared<FZvkMenuCourses>(Menu->GetPending(), FZvkMenuCoursesHooks{[WeakHost]() -> AZvkPawn* {
                                                                                                  const auto Host = WeakHost.lock();
                                                                                                  return Host ? Host->GetPawn() : nullptr;
                                                                                              },
                                                                                              [WeakHost] {
                                                                                                  const auto Host = WeakHost.lock();
                                                                                                  return Host && Host->IsInRace();
                                                                                              }});
    FZvkDemoBrowserSources Sources;
    Sources.ListBestDemos = [] { return ZvkListBestDemos(); };
    Sources.ListDamaged = [] { return ZvkListDamagedDemoFiles(); };
    Sources.DisplayName = [Courses](const std::string& Course) {
        for (const FZvkCourseInfo& Each : Courses->MenuCourseList())
            if (hv::ZvkEqualsIgnoreCase(Each.Id, Course))
                return Each.Title;
        // An id that is not in the menu's list gives an empty name, which BuildRows replaces with
        // the id itself.
        return std::string();
    };
    Sources.PlayDemo = [WeakHost](const FZvkDemoInfo& Info) {
        if (const std::shared_ptr<IZvkMainMenuHost> Host = WeakHost.lock())
            Host->PlayDemo(Info.Meta.Id);
    };
    return SZvkDemoBrowser::Make(std::move(Sources), SZvkDemoBrowser::ListOf(Menu));
}
