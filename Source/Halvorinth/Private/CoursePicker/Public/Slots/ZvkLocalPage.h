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

// The page names that place the course list of the Local page standing in
// Content: "local-first" shows its top, "local-selected" the picked course.
void ZvkFollowLocalPageName(const std::shared_ptr<hv::Widget>& Content, std::string_view Name);
