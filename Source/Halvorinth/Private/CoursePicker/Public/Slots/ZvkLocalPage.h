#pragma once

#include <memory>

class IZvkMainMenuHost;
class SZvkMainMenu;
namespace hv
{
class Widget;
}

// The Local page of the main menu: the course picker over the menu's
// courses; Enter or a double click races the picked course through the host.
std::shared_ptr<hv::Widget> ZvkMakeLocalPage(std::weak_ptr<SZvkMainMenu> Menu, std::weak_ptr<IZvkMainMenuHost> Host);
