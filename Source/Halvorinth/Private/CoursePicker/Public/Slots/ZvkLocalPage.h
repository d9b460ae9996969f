#pragma once

#include <memory>
#include <string_view>

class IZvkMainMenuHost;
class SZvkMainMenu;
namespace hv
{
class Widget;
}

// The Local page of the main menu: the course picker over the menu's
// courses; Enter or a double click races the picked course through the host.
std::shared_ptr<hv::Widget> ZvkMakeLocalPage(std::weak_ptr<SZvkMainMenu> Menu, std::weak_ptr<IZvkMainMenuHost> Host);

// The Local page's way back to the course: the race behind the menu, the
// server, or (offline, with nothing pending) the loaded course.
void ZvkReturnFromLocalPage(const std::shared_ptr<SZvkMainMenu>& Menu, const std::shared_ptr<IZvkMainMenuHost>& Host);

// The page names that place the course list of the Local page standing in
// Content: "local-first" shows its top, "local-selected" the picked course.
void ZvkFollowLocalPageName(const std::shared_ptr<hv::Widget>& Content, std::string_view Name);
