#pragma once

#include <cstdint>
#include <memory>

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
