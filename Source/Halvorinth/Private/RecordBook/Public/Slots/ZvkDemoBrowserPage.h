#pragma once

#include <memory>

class IZvkMainMenuHost;
class SZvkMainMenu;
namespace hv
{
class Widget;
}

// The main menu's demos page: each board's best demo of the demo folder
// under a tree of styles and courses; Play plays the chosen one through the host.
std::shared_ptr<hv::Widget> ZvkMakeDemoBrowserPage(std::weak_ptr<SZvkMainMenu> Menu, std::weak_ptr<IZvkMainMenuHost> Host);
