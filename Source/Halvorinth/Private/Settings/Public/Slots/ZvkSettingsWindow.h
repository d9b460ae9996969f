#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

class SZvkMainMenu;
enum class EZvkMenuPage : uint8_t;
namespace hv
{
class Widget;
}

// The settings window's content for a settings page: the frame with its
// search, rail and footer around the page. One settings window belongs to
// each menu and keeps its row registry and search between page builds.
std::shared_ptr<hv::Widget> ZvkBuildSettingsWindow(SZvkMainMenu& Menu, EZvkMenuPage Page);

// After a front-end page name has shown its settings page, the one step the
// name asks of it: a row or group scrolled into view and flashed, the page
// scrolled to its end, one pending value set, or a search run. A name that
// asks nothing of its page leaves it as shown.
void ZvkFollowSettingsPageName(SZvkMainMenu& Menu, std::string_view Name);
